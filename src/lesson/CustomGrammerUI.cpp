/*
 * Builds the page once and then toggles the video by sliding the text pane between two rest
 * positions. The pane's y is itself the open or closed state: between the two positions neither
 * isVideoClosed() nor isVideoOpen() holds, so a tap during a slide does nothing. A toggle starts
 * the slide, and the end handlers set in createChildren() finish the work. The creator's fields
 * must be filled before build(), since the rows are made from them there. After backClean() the
 * widget pointers are null and m_cleaned turns late calls away.
 */
#include "lesson/CustomGrammerUI.h"

#include "core/Config.h"
#include "lesson/CustomUI.h"
#include "lesson/PageCloseArea.h"
#include "lesson/PageRows.h"
#include "lesson/PageSized.h"
#include "lesson/VideoGroup.h"
#include "shell/CustomPlayMp3.h"
#include "shell/MoveEffect.h"
#include "shell/NewButton.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "textbook/BookControlData.h"
#include "textbook/TouchScrollArea.h"

#include <QPainter>

namespace {

/// The group that holds the first row's label, centred vertically, across the page.
class FirstRowGroup : public QWidget, public PageSized {
public:
    FirstRowGroup(PageTextRow* label, QWidget* parent) : QWidget(parent), m_label(label) {
        // The group takes the label over as its child, so the page's column holds the group
        // instead.
        label->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // At page height 1000 the pad is 15, so a label 60 high makes a group 90 high.
    // updateGeometry() makes the parent layout ask for the height again.
    void setPageSize(double, double H) override {
        m_pad = qRound(0.015 * H);
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_label->heightForWidth(width) + 2 * m_pad; }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }

protected:
    // The label gets its own height, not the group's, and so stays centred when the group is given
    // more room than it asked for.
    void resizeEvent(QResizeEvent*) override {
        const int h = m_label->heightForWidth(width());
        m_label->setGeometry(0, (height() - h) / 2, width(), h);
    }

private:
    PageTextRow* m_label;
    int m_pad = 0;
};

constexpr int kSlideMs = 400;

} // namespace

CustomGrammerUI::CustomGrammerUI(QWidget* parent) : LessonPanel(parent) {
    setObjectName(QStringLiteral("CustomGrammerUI"));
}

CustomGrammerUI::~CustomGrammerUI() = default;

LessonPanel* CustomGrammerUI::create(const LessonPanelRequest& request, QWidget* parent) {
    // The lambda refers to the caller's request and must not outlive it.
    return PageScroll::makePage<CustomGrammerUI>(
        request, parent, [&request](CustomGrammerUI& page) { page.videoUrl = request.videoUrl; });
}

QWidget* CustomGrammerUI::closeArea() const {
    return m_closeArea;
}

void CustomGrammerUI::createChildren() {
    // Drawing order: (background, painted) the close area, then the video frame, the text pane
    // and the buttons; the close area is raised over them once they exist.
    m_closeArea = new PageCloseArea(this, [this] { backClose(); });

    m_video = new VideoGroup(this);
    m_video->setObjectName(QStringLiteral("video"));

    // The column's scroller has to exist before the two slide effects below, which move it.
    m_column.create(this, QStringLiteral("grammTxt"));

    m_videoBtn = new QWidget(this);
    m_videoBtn->setObjectName(QStringLiteral("videoBtn"));
    m_videoButton = new NewButton(m_videoBtn);
    m_videoButton->setButtonText(QStringLiteral("观看语法视频"));
    m_videoButton->addEventListener(NewButton::CLICK_NEW_BUTTON, this, &CustomGrammerUI::toggleByButton);

    m_practiseBtn = new NewButton(this);
    m_practiseBtn->setObjectName(QStringLiteral("practiseBtn"));
    QString caption = Config::language().text(QStringLiteral("tip"), QStringLiteral("k"));
    m_practiseBtn->setButtonText(caption.isEmpty() ? QStringLiteral("开始练习") : caption);
    m_practiseBtn->setColors(Style::right, Style::right.darker(125));
    m_practiseBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, this, &CustomGrammerUI::onPractise);

    // Two effects drive the same scroller, one for each direction, so each has its own end
    // handler.
    m_yDown = std::make_unique<MoveEffect>(m_column.scroller, kSlideMs);
    m_yUp = std::make_unique<MoveEffect>(m_column.scroller, kSlideMs);
    // The pane is shortened when it has arrived, not while it moves. With W 600 and H 1000 it
    // rests at y 510, right under the video's 510 pixels, and gets 930 - 570 - 10 = 350. The video
    // is told to play after that, so it does not start during the slide.
    m_yDown->addEventListener(MoveEffect::EFFECT_END, [this](Event&) {
        if (m_cleaned) return;
        setPaneHeight(0.93 * m_H - 0.95 * m_W - 10);
        m_videoButton->setButtonText(QStringLiteral("收起视频"));
        m_video->grammerControl(QStringLiteral("play"), videoUrl);
    });
    // The video stays visible until the pane is back at its closed position.
    m_yUp->addEventListener(MoveEffect::EFFECT_END, [this](Event&) {
        if (m_cleaned) return;
        m_video->hide();
        m_videoButton->setButtonText(QStringLiteral("观看语法视频"));
    });
    m_closeArea->raise();
}

void CustomGrammerUI::build() {
    if (m_built) return;
    m_built = true;
    // The size is taken once. A later resize lays the page out again with these same values.
    m_W = width() > 0 ? width() : Config::screenWidth();
    m_H = height() > 0 ? height() : Config::screenHeight();
    createChildren();

    PageRows::Options options;
    options.textStyle = &PageTextStyle::ofGrammarRowType;
    options.pictures = false;
    options.plainWordSound = true;
    PageRows rows(m_column.list, msArray, m_H, options);
    const QList<PageRow> all = recordsOf<PageRow>(uiArray);
    for (int i = 0; i < all.size(); ++i) {
        QList<QWidget*> made = rows.add(all[i]);
        // Applies when the first record made exactly one widget and that widget is a text row.
        // With Config::isForeign set the toggles do nothing, so the row stays plain.
        if (i == 0 && made.size() == 1 && !Config::isForeign) {
            if (auto* label = dynamic_cast<PageTextRow*>(made.first())) {
                // The first text row: across the page, centred, a tap works the video.
                if (all[i].contentText() == QStringLiteral("语法")) label->setText(FIRST_ROW_GRAMMAR);
                m_firstRow = label;
                auto* group = new FirstRowGroup(label, m_column.list);
                group->setObjectName(QStringLiteral("firstRow"));
                new TapTracker(label, [this] { toggleByFirstRow(); });
                // The group takes the label's place in the list, so the column lays out the group
                // and the group lays out the label.
                made = {group};
            }
        }
        m_column.append(made);
    }
    m_cursor = rows.cursor();
    m_column.finish(m_W, m_H);
    if (m_firstRow) {
        // Its right inner margin goes; the left one stays.
        const QMargins m = m_firstRow->contentsMargins();
        m_firstRow->setContentsMargins(m.left(), m.top(), 0, m.bottom());
    }

    m_video->hide();
    m_video->setBackButtonHidden(true);
    m_showPractise = BookControlData::getInstance().bookNum <= 11;
    m_practiseBtn->setVisible(m_showPractise);
    // With Config::isForeign set the pane rests at y 0, which matches neither toggle position, and
    // is taller: at W 600 and H 1000 it gets 910 pixels instead of 840.
    if (Config::isForeign) {
        m_videoBtn->hide();
        m_column.scroller->move(0, 0);
        m_paneHeight = m_H - 0.15 * m_W;
    } else {
        m_column.scroller->move(0, kClosedY);
        m_paneHeight = 0.93 * m_H - 0.15 * m_W;
    }
    // Needs m_built to be set already, or it would return without placing anything.
    layoutChildren();
}

// ---- the video toggle -----------------------------------------------------------------------

bool CustomGrammerUI::isVideoClosed() const {
    return m_column.scroller && m_column.scroller->y() == kClosedY;
}

bool CustomGrammerUI::isVideoOpen() const {
    // Must round as the target in openVideo() does; otherwise an open pane would not be recognised
    // and could not be closed.
    return m_column.scroller && m_column.scroller->y() == qRound(0.85 * m_W);
}

void CustomGrammerUI::toggleByButton() {
    if (m_cleaned || Config::isForeign) return;
    if (isVideoClosed()) {
        openVideo(true);
    } else if (isVideoOpen()) {
        CustomPlayMp3::getStance().stopMp3Sound();
        closeVideo(0.93 * m_H - 0.15 * m_W - 10);
    }
}

// Unlike the button, a tap on the row leaves a running sound alone, and it closes to a taller
// pane: at W 600 and H 1000, 910 pixels against 830.
void CustomGrammerUI::toggleByFirstRow() {
    if (m_cleaned || Config::isForeign) return;
    if (isVideoClosed())
        openVideo(false);
    else if (isVideoOpen())
        closeVideo(m_H - 0.15 * m_W);
}

void CustomGrammerUI::openVideo(bool stopSound) {
    if (stopSound) CustomPlayMp3::getStance().stopMp3Sound();
    m_video->show();
    // The video is raised over the pane, which then slides out from behind it; the close area must
    // go back on top of both.
    m_video->raise();
    m_closeArea->raise();
    m_yDown->setYTo(qRound(0.85 * m_W));
    m_yDown->play();
}

void CustomGrammerUI::closeVideo(double paneHeight) {
    m_video->grammerControl(QStringLiteral("stop"));
    m_yUp->setYTo(kClosedY);
    m_yUp->play();
    // The pane gets its closed height as the slide starts, so it is already full length on its way
    // up; opening changes the height at the end instead.
    setPaneHeight(paneHeight);
}

void CustomGrammerUI::setPaneHeight(double height) {
    // The height is kept in a field because each later layout, such as one after a resize, applies
    // it again.
    m_paneHeight = height;
    layoutChildren();
}

void CustomGrammerUI::onPractise() {
    CustomPlayMp3::getStance().stopMp3Sound();
    // Stops a playing video before the practice run opens.
    if (isVideoOpen()) m_video->grammerControl(QStringLiteral("stop"));
    BookControlData::getInstance().openPractiseGroup();
}

// ---- layout ---------------------------------------------------------------------------------

void CustomGrammerUI::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void CustomGrammerUI::layoutChildren() {
    if (!m_built || m_cleaned) return;
    const double W = m_W, H = m_H;
    m_closeArea->place(W, H);
    // A turned video keeps the geometry it has; placing it here would squeeze it back into the
    // portrait frame.
    if (!m_video->hasTurn()) m_video->setGeometry(0, 0, qRound(W), qRound(0.85 * W));
    m_column.scroller->resize(qRound(W), qMax(1, qRound(m_paneHeight)));

    // The buttons in the band under the closed pane.
    const double bandTop = kClosedY + 0.93 * H - 0.15 * W;
    const double btnH = 0.062 * H;
    const double btnW = 0.4 * W;
    const int y = qRound(bandTop + (H - bandTop - btnH) / 2);
    const double gap = 0.05 * W;
    // At W 600 two buttons of 240 with a gap of 30 start at x 45 and 315; a single one is centred
    // at 180.
    const double left = m_showPractise ? (W - 2 * btnW - gap) / 2 : (W - btnW) / 2;
    m_videoBtn->setGeometry(qRound(left), y, qRound(btnW), qRound(btnH));
    m_videoButton->setGeometry(0, 0, qRound(btnW), qRound(btnH));
    m_videoButton->setButtonWidth(btnW);
    m_practiseBtn->setGeometry(qRound(left + btnW + gap), y, qRound(btnW), qRound(btnH));
    m_practiseBtn->setButtonWidth(btnW);

    // The first rows scroll clear of the close cross.
    m_column.scroller->setTopInset(isVideoClosed() ? m_closeArea->geometry().bottom() + 1 - kClosedY : 0);
    m_column.layout(H);
    m_closeArea->raise();
}

void CustomGrammerUI::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Style::background);
}

// ---- closing --------------------------------------------------------------------------------

void CustomGrammerUI::backClean() {
    if (m_cleaned) return;
    CustomPlayMp3::getStance().stopMp3Sound();
    if (m_video) {
        // A video turned to landscape comes back to portrait first, then closes as on its own
        // back control, storing its position.
        if (m_video->hasTurn()) m_video->backEvent();
        if (!m_video->videoUrl().isEmpty()) m_video->backEvent();
    }
    // Set before the effects are stopped, so that an end handler which still runs returns before
    // it touches the video. The effects move the scroller and must be stopped before the children
    // are dropped.
    m_cleaned = true;
    if (m_yDown) m_yDown->stop();
    if (m_yUp) m_yUp->stop();
    if (m_videoButton) m_videoButton->removeListenersOf(this);
    if (m_practiseBtn) m_practiseBtn->removeListenersOf(this);
    PageScroll::dropChildren(this);
    m_column.clear();
    // Cleared so that the accessors return null instead of pointers to dropped widgets.
    m_closeArea = nullptr;
    m_video = nullptr;
    m_videoBtn = nullptr;
    m_videoButton = nullptr;
    m_practiseBtn = nullptr;
    m_firstRow = nullptr;
}
