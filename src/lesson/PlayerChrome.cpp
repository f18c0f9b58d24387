/*
 * Builds a title bar and a control bar as children of the owner and places them along its top and
 * bottom edges. The constructor makes the widgets, their names, pictures and captions; layout()
 * gives them their places and fonts, so it must run before they show properly and again at each
 * new size. This object is no widget itself and keeps plain pointers, which are valid only as long
 * as the owner keeps its children.
 */
#include "lesson/PlayerChrome.h"

#include "lesson/ControlBtn.h"
#include "lesson/PlayerPictures.h"
#include "shell/CloseBtn.h"
#include "shell/NewButton.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "shell/TextMeasure.h"

#include <QLabel>
#include <QPainter>

namespace {
// A bar of the player: a white band with a soft shadow on its inner edge.
class Bar : public QWidget {
public:
    Bar(QWidget* parent, bool top) : QWidget(parent), m_top(top) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Style::card);
        // The inner edge is the last pixel row of the top bar and the first of the bottom bar.
        p.fillRect(m_top ? QRect(0, height() - 1, width(), 1) : QRect(0, 0, width(), 1), Style::divider);
    }

private:
    bool m_top;
};
} // namespace

PlayerChrome::PlayerChrome(QWidget* owner, std::function<void()> onCloseTap) {
    topBar = new Bar(owner, true);
    topBar->setObjectName(QStringLiteral("titleGroup"));
    titleStr = new QLabel(topBar);
    titleStr->setObjectName(QStringLiteral("titleStr"));
    titleStr->setTextFormat(Qt::PlainText);
    titleStr->setAlignment(Qt::AlignCenter);
    Style::setTextColor(titleStr, Style::text);
    closeArea = new QWidget(topBar);
    closeArea->setObjectName(QStringLiteral("closeArea"));
    closeArea->setCursor(Qt::PointingHandCursor);
    new TapTracker(closeArea, std::move(onCloseTap));
    closeBtn = new CloseBtn(closeArea);

    bottomBar = new Bar(owner, false);
    bottomBar->setObjectName(QStringLiteral("controlGroup"));
    playBtn = new ControlBtn(bottomBar);
    playBtn->setObjectName(QStringLiteral("playBtn"));
    loopBtn = new ControlBtn(bottomBar);
    loopBtn->setObjectName(QStringLiteral("loopBtn"));
    loopSingleBtn = new ControlBtn(bottomBar);
    loopSingleBtn->setObjectName(QStringLiteral("loopSingleBtn"));
    const int px = 128;
    // The off picture goes first, the on picture second.
    playBtn->setBtnArray(PlayerPictures::play(false, px), PlayerPictures::play(true, px));
    loopBtn->setBtnArray(PlayerPictures::loopAll(false, px), PlayerPictures::loopAll(true, px));
    loopSingleBtn->setBtnArray(PlayerPictures::loopOne(false, px), PlayerPictures::loopOne(true, px));

    practiseBtn = new NewButton(bottomBar);
    practiseBtn->setObjectName(QStringLiteral("practiseBtn"));
    practiseBtn->setButtonText(QStringLiteral("课后练习"));
    recordBtn = new NewButton(bottomBar);
    recordBtn->setObjectName(QStringLiteral("recordBtn"));
    recordBtn->setButtonText(QStringLiteral("跟读录音"));
    recordBtn->setColors(Style::accent, Style::accent.darker(125));
}

QRect PlayerChrome::layout(QSize size, double titleSize, const QString& title) const {
    const int W = size.width(), H = size.height();
    // Nearly every measure below is a fraction of u. With u at 400 the title bar is 56 high and
    // the cross 17 wide, set in 19 from the left and the top.
    const double u = Style::phoneUnit(W, H);

    const int barH = qRound(0.14 * u);
    topBar->setGeometry(0, 0, W, barH);
    closeArea->setGeometry(0, 0, barH, barH);
    const int cross = qRound(0.042 * u);
    closeBtn->setLineWidth(qMax(2.0, 0.006 * u));
    closeBtn->setGeometry((barH - cross) / 2, (barH - cross) / 2, cross, cross);
    titleStr->setFont(Style::lessonFont(titleSize > 0 ? titleSize : qMax(16.0, 0.048 * u), true));
    // The close area's width is kept free on both sides, so the title stays centred in the whole
    // bar. A very narrow owner leaves it no width rather than a negative one.
    const int titleW = qMax(0, W - 2 * barH);
    titleStr->setGeometry(barH, 0, titleW, barH);
    // The font is set first, because the cut is measured with it.
    titleStr->setText(TextMeasure::elided(titleStr->font(), title, Qt::ElideRight, titleW));

    // The three toggles, and under them the two caption buttons.
    const int pad = qRound(0.03 * u);
    const int small = qRound(0.115 * u), big = qRound(0.15 * u);
    const int btnH = qRound(0.115 * u);
    // With u at 400 this is 12 + 60 + 12 + 46 + 18 = 148; the last part is free space under the
    // caption buttons.
    const int bottomH = pad + big + pad + btnH + qRound(0.045 * u);
    bottomBar->setGeometry(0, H - bottomH, W, bottomH);
    const int cx = W / 2, cy = pad + big / 2;
    const int spread = qRound(0.2 * u);
    playBtn->setGeometry(cx - big / 2, cy - big / 2, big, big);
    loopBtn->setGeometry(cx - spread - small / 2, cy - small / 2, small, small);
    loopSingleBtn->setGeometry(cx + spread - small / 2, cy - small / 2, small, small);
    const int margin = qRound(0.05 * u);
    const int gap = qRound(0.04 * u);
    // The second value is what fits beside the margins and the gap. With u at 400 the buttons are
    // 168 wide, and would shrink only if W fell below 392.
    const int btnW = qMin(qRound(0.42 * u), (W - 2 * margin - gap) / 2);
    const int btnY = pad + big + pad;
    practiseBtn->setGeometry(cx - gap / 2 - btnW, btnY, btnW, btnH);
    recordBtn->setGeometry(cx + gap / 2, btnY, btnW, btnH);
    for (NewButton* b : {practiseBtn, recordBtn}) {
        b->setButtonWidth(btnW);
        b->buttonLabel()->setFont(Style::font(qMax(14.0, 0.04 * u), true));
    }
    // When the two bars need more than H, the space between them has height 0.
    return QRect(0, barH, W, qMax(0, H - barH - bottomH));
}
