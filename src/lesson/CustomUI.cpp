/*
 * Builds a lesson page from its rows and slides, scales it to the page size and ties its audio bar
 * to the shared player. build() runs once: it creates the fixed parts, separates the whole-lesson
 * sound from the slides, picks the parts shown by uiType, then lets one PageRows turn the rows
 * into column elements. Sizes are fractions of m_W and m_H, so a resize hands the new size to the
 * elements and repeats layoutChildren(). Playback is followed by a timer and a "stopAudio"
 * listener, started and stopped together. backClean() ends that and drops the children; the
 * m_cleaned flag then blocks further layout.
 */
#include "lesson/CustomUI.h"

#include "core/Config.h"
#include "core/records/PageRow.h"
#include "lesson/AudioGroup.h"
#include "lesson/PageCloseArea.h"
#include "lesson/PageRows.h"
#include "lesson/TitleGroup.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "shell/CloseBtn.h"
#include "shell/CustomPlayMp3.h"
#include "shell/NewButton.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "textbook/BookControlData.h"
#include "textbook/TouchScrollArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

/// The page's background and the band under the column that holds the bar or the button.
class PageBackground : public QWidget {
public:
    explicit PageBackground(QWidget* parent) : QWidget(parent) {
        // The background covers the whole page, so it must let presses through to the page itself.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    int bandTop = -1; // -1: no band

protected:
    // The divider is painted after the band because it covers the band's top pixel row.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Style::background);
        if (bandTop >= 0) {
            p.fillRect(QRect(0, bandTop, width(), height() - bandTop), Style::card);
            p.fillRect(QRect(0, bandTop, width(), 1), Style::divider);
        }
    }
};

bool isAudioLine(const LessonLine& line) {
    return !line.isNull() && line.type() == QLatin1String("audio");
}

/// A text row type and its style.
struct RowTypeStyle {
    // Holds only a pointer to the characters, so it must be given a literal or other text that
    // outlives the search.
    QLatin1String type;
    PageTextStyle style;
};

// Compares the whole type name and returns the first match. The result is a copy, so the temporary
// list and fallback may end with the call.
PageTextStyle styleOfType(const QString& type, std::initializer_list<RowTypeStyle> styles,
                          const PageTextStyle& other) {
    for (const RowTypeStyle& s : styles)
        if (type == s.type) return s.style;
    return other;
}

} // namespace

// ---- PageTextStyle / PageTextRow ------------------------------------------------------------

PageTextStyle PageTextStyle::ofRowType(const QString& type) {
    // Fields left out keep the struct's defaults, and those given must follow its declaration
    // order. On a page 1000 high, "txtTitle" gets a 25 pixel font with a 34 pixel line step, while
    // "txtTip" gets 16 pixels and, with lineHeight 0, the font's own step.
    return styleOfType(
        type,
        {
            {QLatin1String("txtTitle"),
             {.lessonFont = true,
              .size = 0.025,
              .lineHeight = 0.034,
              .color = Style::pageTitle,
              .bold = true}},
            {QLatin1String("txt"), {.size = 0.02, .lineHeight = 0.034, .color = Style::pageText}},
            {QLatin1String("txtTip"), {.size = 0.016, .color = Style::pageText, .italic = true}},
            {QLatin1String("txtTitleSmall"), {.size = 0.02, .color = Style::pageSubtitle, .bold = true}},
        },
        // Unstyled: the app font at the text size, the default colour.
        {.size = 0.02, .color = Style::text});
}

PageTextStyle PageTextStyle::ofGrammarRowType(const QString& type) {
    // The fallback is computed on each call but used only for a type outside this list.
    // ofRowType() names the same four types, so such a type ends up with its unstyled result.
    return styleOfType(
        type,
        {
            {QLatin1String("txtTitle"),
             {.lessonFont = true, .size = 0.027, .lineHeight = 0.034, .color = Style::pageTitle}},
            {QLatin1String("txt"),
             {.lessonFont = true, .size = 0.02, .lineHeight = 0.034, .color = Style::pageText}},
            {QLatin1String("txtTip"), {.size = 0.016, .color = Style::pageText}},
            {QLatin1String("txtTitleSmall"),
             {.lessonFont = true, .size = 0.02, .color = Style::pageSubtitle}},
        },
        ofRowType(type));
}

PageTextRow::PageTextRow(const QString& text, const PageTextStyle& style, QWidget* parent)
    : PageLabel(text, parent), m_style(style) {
    // An invalid colour is not passed on, which leaves the label with its default one.
    if (style.color.isValid()) setTextColor(style.color);
}

// Works from the stored fractions each time, so repeated resizes add up no rounding error. With W
// = 600 the default margin of 0.05 gives 30 pixels on the left and on the right.
void PageTextRow::setPageSize(double W, double H) {
    QFont f = m_style.lessonFont ? Style::lessonFont(m_style.size * H, m_style.bold)
                                 : Style::font(m_style.size * H, m_style.bold);
    f.setItalic(m_style.italic);
    setFont(f);
    setLineHeight(m_style.lineHeight * H);
    const int m = qRound(m_style.margin * W);
    setContentsMargins(m, 0, m, 0);
}

// ---- PagePicture ----------------------------------------------------------------------------

PagePicture::PagePicture(const QString& source, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("img"));
    m_picture = new PictureBox(this);
    m_picture->setSource(source);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString PagePicture::source() const {
    return m_picture->source();
}
bool PagePicture::hasPicture() const {
    return m_picture->hasPicture();
}

// The width is stored before updateGeometry(), because the parent layout then asks again for a
// height that is computed from m_W.
void PagePicture::setPageSize(double W, double) {
    m_W = W;
    updateGeometry();
}

// Ignores the offered width and uses the page's. With W = 600, an 800 x 400 picture is drawn 510
// wide and so needs a height of 255. An empty picture takes no height, which also avoids dividing
// by zero.
int PagePicture::heightForWidth(int) const {
    const QSize own = m_picture->pictureSize();
    if (own.isEmpty()) return 0;
    return qRound(0.85 * m_W * own.height() / own.width());
}

QSize PagePicture::sizeHint() const {
    return {qRound(m_W), heightForWidth(qRound(m_W))};
}

// At W = 600 the picture starts at 45 and is 510 wide, leaving 45 on the right, so it is centred.
void PagePicture::resizeEvent(QResizeEvent*) {
    m_picture->setGeometry(qRound(0.075 * m_W), 0, qRound(0.85 * m_W), height());
}

// ---- PageColumn -----------------------------------------------------------------------------

PageColumn::PageColumn(double gap, QWidget* parent) : QWidget(parent), m_gap(gap) {
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
}

QList<QWidget*> PageColumn::items() const {
    QList<QWidget*> out;
    // Spacers and nested layouts have no widget and are skipped, so an index in the result can
    // differ from the one in the layout.
    for (int i = 0; i < m_column->count(); ++i)
        if (QWidget* w = m_column->itemAt(i)->widget()) out << w;
    return out;
}

// Until this is called the layout keeps its default spacing. A gap of 0.01 on a page 1000 high
// becomes 10 pixels.
void PageColumn::setPageSize(double, double H) {
    m_column->setSpacing(qRound(m_gap * H));
}

// ---- CustomUI -------------------------------------------------------------------------------

CustomUI::CustomUI(QWidget* parent) : LessonPanel(parent) {
    setObjectName(QStringLiteral("CustomUI"));
}

CustomUI::~CustomUI() {
    // The timer's callback holds this page and the shared player may hold its listener, so both
    // must go even if backClean() was never called.
    stopFollowing();
}

LessonPanel* CustomUI::create(const LessonPanelRequest& request, QWidget* parent) {
    return PageScroll::makePage<CustomUI>(request, parent);
}

int CustomUI::slideCount() const {
    // Gives 0 before build(), when the list does not exist yet. backClean() keeps the list, so the
    // count stays available afterwards.
    return m_contentSlides ? m_contentSlides->size() : 0;
}

QWidget* CustomUI::closeArea() const {
    return m_closeArea;
}

QList<QWidget*> CustomUI::elements() const {
    return m_column.elements;
}

void CustomUI::createChildren() {
    // Drawing order: background, close area, scroller, audio bar, practise group. The close
    // area is raised over the scroller once everything exists, so the cross stays on top.
    m_background = new PageBackground(this);
    m_closeArea = new PageCloseArea(this, [this] { backClose(); });
    m_closeBtn = m_closeArea->cross();

    m_column.create(this, QStringLiteral("uiScroller"));

    m_audio = new AudioGroup(this);
    m_audio->addEventListener(AudioGroup::CONTROL_AUDIO, this, &CustomUI::onControlAudio);

    m_practiseGroup = new QWidget(this);
    m_practiseGroup->setObjectName(QStringLiteral("practiseGroup"));
    m_practiseBtn = new NewButton(m_practiseGroup);
    QString caption = Config::language().text(QStringLiteral("tip"), QStringLiteral("k"));
    // An empty text from the language table is replaced by the Chinese caption, so the button is
    // not left blank.
    m_practiseBtn->setButtonText(caption.isEmpty() ? QStringLiteral("开始练习") : caption);
    m_practiseBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, this, &CustomUI::onPractise);

    m_closeArea->raise();
}

void CustomUI::build() {
    if (m_built) return;
    m_built = true;
    // Each side falls back to the screen's on its own when it is zero. Both must be set before the
    // rows are made, since PageRows takes m_H.
    m_W = width() > 0 ? width() : Config::screenWidth();
    m_H = height() > 0 ? height() : Config::screenHeight();
    createChildren();

    // The slides. A loader ends a lesson that carries a whole-lesson sound with one more
    // slide holding only that line (or an empty one when the file lacked it); that slide is
    // the audio bar's, never a row's.
    m_contentSlides = Array::create();
    LessonLine lastFirst;
    if (msArray && !msArray->isEmpty()) {
        const ArrayPtr last = msArray->at(msArray->size() - 1).toArray();
        if (last && !last->isEmpty()) lastFirst = LessonLine(last->at(0));
        // An entry that is no list, or an empty one, counts as the audio slide too, but leaves
        // lastFirst null. With five slides of which the last begins with an "audio" line, n is 4
        // and slides 0 to 3 go to the rows; with an ordinary last slide all five do. msArray
        // itself is not changed.
        const bool audioSlide = !last || last->isEmpty() || isAudioLine(lastFirst);
        const int n = msArray->size() - (audioSlide ? 1 : 0);
        for (int i = 0; i < n; ++i)
            m_contentSlides->append(msArray->at(i));
    }

    const TextTable t = Config::language();
    QString title, describe;
    if (uiType == PHONETIC_UI || uiType == CULTURE) {
        title = uiType == PHONETIC_UI ? t.text(QStringLiteral("home"), QStringLiteral("f"))
                                      : t.text(QStringLiteral("home"), QStringLiteral("h"));
        describe = uiType == PHONETIC_UI ? t.text(QStringLiteral("home"), QStringLiteral("g"))
                                         : t.text(QStringLiteral("home"), QStringLiteral("j"));
        // The bar shows only for a real whole-lesson sound: an audio line that has an address.
        if (isAudioLine(lastFirst) && !(lastFirst.mp3().isEmpty() && lastFirst.mp3Server().isEmpty()))
            m_audioObJ = lastFirst;
        // The foreign setting hides the bar even when a sound exists; audioObJ() still returns
        // that line. Without the bar these pages use the taller scroller instead of the band.
        m_showAudio = !m_audioObJ.isNull() && !Config::isForeign;
        m_tallScroller = !m_showAudio;
    } else if (uiType == VERBS) {
        // These are the same two text entries the culture page uses, so changing them affects both
        // pages.
        title = t.text(QStringLiteral("home"), QStringLiteral("h"));
        describe = t.text(QStringLiteral("home"), QStringLiteral("j"));
        m_showPractise = true;
    } else if (uiType == PDF) {
        title = QStringLiteral("领取APP配套教材");
        describe = QStringLiteral("教材书本、语法书和练习手册");
    }
    m_audio->setVisible(m_showAudio);
    m_practiseGroup->setVisible(m_showPractise);

    m_heading = new TitleGroup(m_column.list);
    m_heading->setTitle(title);
    m_heading->setDescribe(describe);
    m_column.append({m_heading});

    // One PageRows serves the whole loop because it carries the slide cursor from row to row. A
    // "wordSound" row followed by a table whose titles span 2 and 1 slides leaves the cursor at 1
    // + 3 = 4.
    PageRows rows(m_column.list, m_contentSlides, m_H, PageRows::Options{});
    for (const PageRow& row : recordsOf<PageRow>(uiArray))
        m_column.append(rows.add(row));
    m_cursor = rows.cursor();
    m_column.finish(m_W, m_H);
    layoutChildren();
}

void CustomUI::resizeEvent(QResizeEvent*) {
    // A resize can arrive before build(), when there are no children, or after backClean(), when
    // the pointers are null.
    if (!m_built || m_cleaned) return;
    // The stored size may be fractional: 411.4 against a width of 411 is no change, while a real
    // change of one pixel is. Only a change rescales the elements, but the layout below runs
    // either way.
    if (qAbs(width() - m_W) > 0.5 || qAbs(height() - m_H) > 0.5) {
        m_W = width();
        m_H = height();
        m_column.setPageSize(m_W, m_H);
    }
    layoutChildren();
}

void CustomUI::layoutChildren() {
    if (!m_built || m_cleaned) return;
    const double W = m_W, H = m_H;
    // With W = 500 and H = 1000, a page with a band gets a scroller 900 high above a band of 100.
    // The tall scroller is 980 - 55 = 925 high, and a page with neither uses the full 1000.
    const bool band = m_showAudio || m_showPractise;
    const double bandH = 0.1 * H;
    double scrollerH = H;
    if (band)
        scrollerH = H - bandH;
    else if (m_tallScroller)
        scrollerH = 0.98 * H - 0.11 * W;
    m_background->setGeometry(rect());
    // Rounds the same value as the scroller's height, so the two meet without a gap. The cast
    // relies on createChildren() storing a PageBackground here. The update() is needed because
    // setting bandTop does not repaint by itself.
    static_cast<PageBackground*>(m_background)->bandTop = band ? qRound(H - bandH) : -1;
    m_background->update();
    m_column.scroller->setGeometry(0, 0, qRound(W), qRound(scrollerH));

    // Must come before the inset, which is read from the resulting geometry. QRect::bottom() is
    // the last row inside the rectangle, hence the + 1: an area 55 high at the top gives an inset
    // of 55.
    m_closeArea->place(W, H);
    // The content scrolls below the cross, never under it: a table's header stays clear.
    m_column.scroller->setTopInset(m_closeArea->geometry().bottom() + 1);

    // The bar and the button are centred in the band. With H = 1000 the bar is 64 high and starts
    // at 900 + 18 = 918. Both are placed even while hidden.
    const double barH = 0.064 * H;
    m_audio->setGeometry(qRound(0.05 * W), qRound(H - bandH + (bandH - barH) / 2), qRound(0.9 * W),
                         qRound(barH));
    const double btnH = 0.062 * H;
    m_practiseGroup->setGeometry(qRound(0.2 * W), qRound(H - bandH + (bandH - btnH) / 2), qRound(0.6 * W),
                                 qRound(btnH));
    // Coordinates are relative to the practise group, which already carries the offset within the
    // page.
    m_practiseBtn->setGeometry(0, 0, qRound(0.6 * W), qRound(btnH));
    m_practiseBtn->setButtonWidth(0.6 * W);
    m_closeArea->raise();

    m_column.layout(H);
}

// ---- closing --------------------------------------------------------------------------------

void CustomUI::androidBack() {
    // Only announces the wish to close; the cleanup itself is left to backClean().
    dispatchEvent(CLOSE_EVENT);
}

void CustomUI::backClean() {
    if (m_cleaned) return;
    // Cleaning the player while the page's line plays sends "stopAudio", which turns the
    // bar's button to "stop" before the children go.
    CustomPlayMp3::getStance().cleanMp3();
    stopFollowing();
    // Set before the children go, so a resize during the teardown returns early instead of
    // reaching them.
    m_cleaned = true;
    if (m_audio) m_audio->removeListenersOf(this);
    if (m_practiseBtn) m_practiseBtn->removeListenersOf(this);
    PageScroll::dropChildren(this);
    m_column.clear();
    m_background = m_practiseGroup = nullptr;
    m_closeArea = nullptr;
    m_closeBtn = nullptr;
    m_heading = nullptr;
    m_audio = nullptr;
    m_practiseBtn = nullptr;
}

// ---- practise -------------------------------------------------------------------------------

void CustomUI::onPractise() {
    // Stops a sound that is still playing before the practise group opens.
    CustomPlayMp3::getStance().stopMp3Sound();
    BookControlData::getInstance().openPractiseGroup();
}

// ---- the audio line -------------------------------------------------------------------------

void CustomUI::onControlAudio() {
    if (!m_audio) return;
    CustomPlayMp3& player = CustomPlayMp3::getStance();
    if (m_audio->btn()->currentState() == PlayButton::STOP) {
        // Following ends first here, so the "stopAudio" sent by the cleaning does not come back to
        // onStopAudio(). backClean() uses the opposite order because it wants that event.
        stopFollowing();
        player.cleanMp3();
        return;
    }
    // playMp3 cleans first, and the cleaning sends "stopAudio" to whoever listens: start
    // following only after the call.
    player.playMp3(m_audioObJ);
    startFollowing();
}

// The timer and the listener are checked separately, so a second call adds neither a second timer
// nor a second listener.
void CustomUI::startFollowing() {
    if (!m_pollTimer) m_pollTimer = Platform::scheduler().repeat(kFrameMs, [this] { poll(); });
    if (!m_listening) {
        CustomPlayMp3::getStance().addEventListener(CustomPlayMp3::STOP_AUDIO, this, &CustomUI::onStopAudio);
        m_listening = true;
    }
}

// May be called repeatedly: a timer id of 0 means no timer, and the listener is removed only if it
// was added.
void CustomUI::stopFollowing() {
    if (m_pollTimer) Platform::scheduler().cancel(m_pollTimer);
    m_pollTimer = 0;
    if (m_listening) {
        CustomPlayMp3::getStance().removeEventListener(CustomPlayMp3::STOP_AUDIO, this,
                                                       &CustomUI::onStopAudio);
        m_listening = false;
    }
}

void CustomUI::poll() {
    if (!m_audio) return;
    const double rate = CustomPlayMp3::getStance().mp3ProgressRate();
    PlayButton* btn = m_audio->btn();
    // The first progress above zero shows that the sound has started. Only then does the button
    // become playable and switch to PLAY, and later reads skip this step.
    if (!btn->isCanPlay() && rate > 0) {
        btn->setIsCanPlay(true);
        btn->setCurrentState(PlayButton::PLAY);
    }
    // At the end the timer cancels itself from its own callback. The rate is still passed on
    // below, so the bar reaches its full length.
    if (rate >= 1) stopFollowing();
    m_audio->setProgress(rate);
}

// Runs inside the player's dispatch and removes its own listener there. A later playback is
// followed only after startFollowing() is called again.
void CustomUI::onStopAudio() {
    stopFollowing();
    if (m_audio) m_audio->btn()->changeCurrentState(PlayButton::STOP);
}
