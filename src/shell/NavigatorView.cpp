/*
 * Fills the view's rectangle itself, as a plain QWidget subclass paints no background.
 */
#include "shell/NavigatorView.h"

#include "shell/Style.h"

#include <QPainter>

void NavigatorView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Style::background);
}
