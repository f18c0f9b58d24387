/*
 * Builds and places the common pieces of a full-screen panel. closeArea() makes the tappable
 * square once, and placeCloseArea() is meant for each layout pass, since it works from the panel's
 * current size.
 */
#include "shell/PanelParts.h"

#include "shell/CloseBtn.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>

namespace PanelParts {

QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(colour)));
    return l;
}

QWidget* closeArea(QWidget* parent, std::function<void()> onTap) {
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("closeArea"));
    area->setCursor(Qt::PointingHandCursor);
    new TapTracker(area, std::move(onTap));
    auto* cross = new CloseBtn(area);
    // The cross lies on top of the area, so it must let the mouse through for the area to get the
    // taps.
    cross->setAttribute(Qt::WA_TransparentForMouseEvents);
    return area;
}

// With H = 1000 and a bar height of 60, the area is 60 x 60 at y = 20, its cross is 24 wide with a
// margin of 18, and the result is 80.
int placeCloseArea(QWidget* area, int W, int H) {
    const int barH = Style::topBarHeight(W);
    area->setGeometry(W - barH, qRound(0.02 * H), barH, barH);
    if (auto* cross = area->findChild<CloseBtn*>()) {
        const int c = qRound(0.4 * barH);
        cross->setGeometry((barH - c) / 2, (barH - c) / 2, c, c);
    }
    return qRound(0.02 * H) + barH;
}

} // namespace PanelParts
