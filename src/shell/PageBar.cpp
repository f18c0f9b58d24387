/*
 * Configures the navigator bar for a single page and divides the page's area between bar and body.
 */
#include "shell/PageBar.h"

#include "shell/Style.h"

#include <QLabel>

PageBar::PageBar(QWidget* owner, std::function<void()> back) : TopNavigatorGroup(owner) {
    setObjectName(QStringLiteral("PageBar"));
    setBackVisible(true);
    setMenuVisible(false);
    titleLabel()->show();
    // Propagation is stopped before back() runs, so the bar's parents do not handle the same event
    // too.
    addEventListener(BACK_EVENT, [back = std::move(back)](Event& e) {
        e.stopPropagation();
        back();
    });
}

// With a bar height of 50, an owner of 400 x 700 leaves the body 400 x 650 at y = 50.
void PageBar::layoutUnder(QWidget* owner, PageBar* bar, QWidget* body) {
    const int W = owner->width(), H = owner->height();
    const int barH = Style::topBarHeight(W);
    bar->setGeometry(0, 0, W, barH);
    if (body) body->setGeometry(0, barH, W, H - barH);
}
