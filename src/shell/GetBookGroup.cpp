/*
 * Shows a full-size information page with two book pictures, three texts and two ways out. The
 * close area only announces the wish to close and leaves the rest to a listener, while the button
 * hides the page itself. All positions are worked out on resize, top to bottom, with each row
 * starting where the one above ended.
 */
#include "shell/GetBookGroup.h"

#include "shell/PanelParts.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapLabel.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using PanelParts::textLabel;

GetBookGroup::GetBookGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("GetBookGroup"));
    img = new PictureBox(this);
    img->setObjectName(QStringLiteral("img"));
    img->setSource(QStringLiteral("Picture/home/book1.jpg"));
    img->setCornerShare(0.06);
    secondImg = new PictureBox(this);
    secondImg->setObjectName(QStringLiteral("secondImg"));
    secondImg->setSource(QStringLiteral("Picture/home/book2.jpg"));
    secondImg->setCornerShare(0.06);
    titleLabel = textLabel(this, QStringLiteral("titleLabel"), QStringLiteral("课本都在应用里"), Style::text);
    bookLabel =
        textLabel(this, QStringLiteral("bookLabel"),
                  QStringLiteral("每一册的课程都在它的课程列表里，直接在应用里学就可以。"), Style::text);
    tipLabel = textLabel(this, QStringLiteral("tipLabel"),
                         QStringLiteral("点一下课程就能开始学习，学过的课程会标上星星。"), Style::textMuted);
    closeArea = PanelParts::closeArea(this, [this] { backClose(); });
    hideArea = new TapLabel(QStringLiteral("知道了"), this, [this] { hide(); });
    hideArea->setObjectName(QStringLiteral("hideArea"));
    hideArea->setAlignment(Qt::AlignCenter);
}

// This is a dispatcher event with a plain string name, not Qt's closeEvent() handler. The page
// stays visible unless a listener does something about it.
void GetBookGroup::backClose() {
    dispatchEvent(QStringLiteral("closeEvent"));
}

void GetBookGroup::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Style::background);
}

void GetBookGroup::resizeEvent(QResizeEvent*) {
    const int W = width(), H = height();
    // Without a real size there is nothing to divide up; a later resize does the layout.
    if (W <= 0 || H <= 0) return;
    const double unit = Style::phoneUnit(W, H);
    const int pad = qRound(0.06 * W);
    // The first row starts at the y handed back from placing the close area.
    int y = PanelParts::placeCloseArea(closeArea, W, H);
    titleLabel->setFont(Style::font(0.06 * unit, true));
    titleLabel->setGeometry(pad, y, W - 2 * pad, qRound(0.1 * unit));
    y += titleLabel->height() + pad / 2;
    // The two books side by side, in the pictures' 4:3 shape.
    const int pw = (W - 3 * pad) / 2, ph = pw * 3 / 4;
    // Three margins and two pictures fill the width. For W = 400, pad is 24, so each picture is
    // 164 wide and 123 high; the second starts at x 212 and ends at 376, leaving 24 on the right.
    img->setGeometry(pad, y, pw, ph);
    secondImg->setGeometry(2 * pad + pw, y, pw, ph);
    y += ph + pad;
    bookLabel->setFont(Style::font(0.044 * unit));
    // The font is set first because the wrapped height depends on it. Asking for the height at the
    // final width lets a long text push the rows below it down.
    bookLabel->setGeometry(pad, y, W - 2 * pad, bookLabel->heightForWidth(W - 2 * pad));
    y += bookLabel->height() + pad / 2;
    tipLabel->setFont(Style::font(0.038 * unit));
    tipLabel->setGeometry(pad, y, W - 2 * pad, tipLabel->heightForWidth(W - 2 * pad));
    y += tipLabel->height() + pad;
    const int bw = qRound(0.5 * W), bh = qRound(0.11 * unit);
    hideArea->setFont(Style::font(0.045 * unit, true));
    hideArea->setGeometry((W - bw) / 2, y, bw, bh);
    // The style is set here rather than in the constructor because the radius, half the button's
    // height for fully rounded ends, changes with the size.
    hideArea->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: %2px;")
                                .arg(Style::css(Style::primary))
                                .arg(bh / 2));
}

void GetBookGroup::mousePressEvent(QMouseEvent* e) {
    e->accept(); // the panel covers the list under it
}
