/*
 * Leaves the drawing to a function given at construction and lets m_taps decide what becomes of
 * presses and releases.
 */
#include "shell/PaintedWidget.h"

#include <QMouseEvent>
#include <QPainter>

PaintedWidget::PaintedWidget(QWidget* parent, Paint paint, Taps taps)
    : QWidget(parent), m_paint(std::move(paint)), m_taps(taps) {
    // With this attribute Qt skips the widget when it looks for the one under the pointer.
    if (taps == Taps::PassThrough) setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The radius is asked for at every paint, so the corners follow a resize without a new Paint.
PaintedWidget::Paint PaintedWidget::roundedFill(const QColor& colour,
                                                std::function<double(const QWidget&)> radius) {
    return [colour, radius = std::move(radius)](QPainter& p, const QWidget& w) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const double r = radius(w);
        p.drawRoundedRect(QRectF(w.rect()), r, r);
    };
}

void PaintedWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_paint(p, *this);
}

// An accepted event stops here, while QWidget's own handler ignores it and so passes it on to the
// parent.
void PaintedWidget::mousePressEvent(QMouseEvent* e) {
    if (m_taps == Taps::Swallow)
        e->accept();
    else
        QWidget::mousePressEvent(e);
}

void PaintedWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (m_taps == Taps::Swallow)
        e->accept();
    else
        QWidget::mouseReleaseEvent(e);
}
