/*
 * Shows the verdict on an answer with its explanation, above the confirm button. setCurrentState()
 * turns a state name into a look, setExplain() stores the text or picture path, and both end in
 * layoutParts(), which reads what they stored and sets fonts, places and the mask. After
 * usePhoneticForm() three labels share the explanation's area, and setExplain() fills at most one
 * of them.
 */
#include "exam/ExamStateGroup.h"

#include "exam/EngineSettings.h"
#include "platform/Platform.h"
#include "shell/Style.h"

#include <QLabel>
#include <QPainter>

namespace Exam {

ExamStateGroup::ExamStateGroup(SettingValues& settings, QWidget* parent)
    : ExamStateGroup(settings, new SureButton(settings.language), Headings(), parent) {}

ExamStateGroup::ExamStateGroup(SettingValues& settings, SureButton* button, Headings headings,
                               QWidget* parent)
    : QWidget(parent), m_settings(settings), m_heading(new QLabel(this)), m_explain(new QLabel(this)),
      m_sureBtn(button), m_headings(std::move(headings)) {
    // The bar becomes the button's parent and deletes it, so the button passed in must be made
    // with new.
    m_sureBtn->setParent(this);
    m_heading->setTextFormat(Qt::PlainText);
    m_explain->setTextFormat(Qt::PlainText);
    m_explain->setWordWrap(true);
    m_explain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCurrentState(QStringLiteral("disable"));
}

// 0 means not worked out yet. Once set, the size is kept, even if the screen size in the settings
// changes later.
double ExamStateGroup::getTitleSize() {
    if (m_titleSize == 0)
        m_titleSize = titleSizeFor(m_settings.isPhonType, m_settings.screenWidth, m_settings.screenHeight);
    return m_titleSize;
}

double ExamStateGroup::getRTitleSize() {
    if (m_rTitleSize == 0)
        m_rTitleSize = rTitleSizeFor(m_settings.isPhonType, m_settings.screenWidth, m_settings.screenHeight);
    return m_rTitleSize;
}

void ExamStateGroup::usePhoneticForm() {
    // m_pExplain also serves as the sign of the phonetic form, which the other methods test; a
    // second call changes nothing.
    if (m_pExplain) return;
    m_explainImg = new QLabel(this);
    m_explainImg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pExplain = new QLabel(this);
    m_pExplain->setTextFormat(Qt::RichText);
    m_pExplain->setWordWrap(true);
    m_pExplain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sureBtn->allowWriteType();
    // The new labels follow the current look, so the form can be switched on in any state.
    const bool shown = m_look.explanation;
    m_explainImg->setVisible(shown);
    m_pExplain->setVisible(shown);
    layoutParts();
}

void ExamStateGroup::setCurrentState(const QString& state) {
    BarLook look;
    // The same state again, or a name barLook() does not accept, leaves the bar as it is.
    if (state == m_state || !barLook(state, m_settings.language, look)) return;
    m_state = state;
    m_look = look;
    m_banner = look.banner;
    m_heading->setVisible(look.heading);
    // A wrong heading given to the constructor takes precedence over the one from the look.
    const QString wrongHeading = m_headings.wrong.isEmpty() ? look.headingText : m_headings.wrong;
    m_heading->setText(look.explanation ? wrongHeading : m_headings.right);
    m_explain->setVisible(look.explanation);
    // The answer area shows in "wrong" only, whatever form its explanation has.
    if (m_pExplain) {
        m_explainImg->setVisible(look.explanation);
        m_pExplain->setVisible(look.explanation);
    }
    m_sureBtn->setButtonType(look.buttonType);
    layoutParts();
    update();
}

void ExamStateGroup::setExplain(const QString& text) {
    if (!m_pExplain) return m_explain->setText(text);
    // The labels lie over each other, so the two forms not in use are emptied; an old text would
    // show through otherwise. A picture is only noted by its path here and is loaded in
    // layoutParts().
    const ExplainForm form = explainForm(text, m_settings.localExamType);
    m_explain->setText(form == ExplainForm::Plain ? text : QString());
    m_pExplain->setText(form == ExplainForm::Marked ? markedRuns(text) : QString());
    m_picture = form == ExplainForm::Picture ? text : QString();
    layoutParts();
}

// Empty in the phonetic form while the explanation is marked text or a picture.
QString ExamStateGroup::explainText() const {
    return m_explain->text();
}

void ExamStateGroup::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void ExamStateGroup::layoutParts() {
    const int w = width(), h = height();
    const int bh = qRound(0.3 * h);
    // With h 160 the button is 48 high and ends 13 above the bottom edge, so its top is at 99.
    m_sureBtn->setGeometry(qRound(0.05 * w), h - bh - qRound(0.08 * h), qRound(0.9 * w), bh);
    m_sureBtn->setFontSize(0.4 * bh);
    const double title = getTitleSize();
    const QColor ink =
        m_state == QLatin1String("wrong") ? QColor(0xE2, 0x3C, 0x30) : QColor(0x4C, 0x9A, 0x1E);
    QFont hf = Style::font(1.1 * title, true);
    m_heading->setFont(hf);
    m_heading->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(ink)));
    m_heading->setGeometry(qRound(0.05 * w), qRound(0.06 * h), qRound(0.9 * w), qRound(1.8 * title));
    // The explanation takes the bar's text size in "wrong" and none otherwise.
    m_explain->setFont(Style::font(m_look.explanation ? title : 1));
    m_explain->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::text)));
    // QRect::bottom() is the last row inside the rectangle, so adding 2 leaves one free row below
    // the heading.
    const int ey = m_heading->geometry().bottom() + 2;
    m_explain->setGeometry(qRound(0.05 * w), ey, qRound(0.9 * w), qMax(0, m_sureBtn->y() - ey - 4));
    // Replaces the heading's font and place set above, and the explanation's area with them, since
    // that area starts below the heading.
    if (m_pExplain) {
        // The verdict heading takes the second size; the marked word the bar's text size.
        m_heading->setFont(Style::font(getRTitleSize(), true));
        m_heading->setGeometry(qRound(0.05 * w), qRound(0.04 * h), qRound(0.9 * w),
                               qRound(1.5 * getRTitleSize()));
        const int py = m_heading->geometry().bottom() + 2;
        const QRect area(qRound(0.05 * w), py, qRound(0.9 * w), qMax(0, m_sureBtn->y() - py - 4));
        m_explain->setGeometry(area);
        m_pExplain->setFont(Style::font(m_look.explanation ? title : 1));
        m_pExplain->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::text)));
        m_pExplain->setGeometry(area);
        // Stays null without a picture, or when the file can't be read or decoded; the label is
        // then cleared. The picture is read again on each layout and scaled from its full size, so
        // repeated resizing does not blur it.
        QPixmap pm;
        if (!m_picture.isEmpty())
            if (const auto bytes = Platform::package().read(m_picture)) pm.loadFromData(*bytes);
        m_explainImg->setPixmap(pm.isNull() || area.isEmpty()
                                    ? QPixmap()
                                    : pm.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_explainImg->setGeometry(area);
    }
    // Without a banner only the button takes taps; the page under the rest stays reachable.
    if (m_banner)
        clearMask();
    else
        setMask(QRegion(m_sureBtn->geometry().adjusted(0, -4, 0, 4)));
}

void ExamStateGroup::paintEvent(QPaintEvent*) {
    // Without a banner nothing is filled, and the mask leaves only the button's strip of the bar.
    if (!m_banner) return;
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(m_look.bannerFill));
}

} // namespace Exam
