/*
 * Fills its area with the background colour behind a title bar; it starts hidden, and the bar's
 * callback hides it again.
 */
#include "shell/WebViewGroup.h"

#include "shell/PageBar.h"
#include "shell/Style.h"

#include <QMouseEvent>
#include <QPainter>

WebViewGroup::WebViewGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("WebViewGroup"));
    bar = new PageBar(this, [this] { hide(); });
    hide();
}

QLabel* WebViewGroup::titleLabel() const {
    return bar->titleLabel();
}

void WebViewGroup::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Style::background);
}

void WebViewGroup::resizeEvent(QResizeEvent*) {
    PageBar::layoutUnder(this, bar, nullptr);
}

void WebViewGroup::mousePressEvent(QMouseEvent* e) {
    // An accepted press does not travel on to the parent widget.
    e->accept();
}
