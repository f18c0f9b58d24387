/*
 * Paints two antialiased diagonals across whatever size the widget has; each setter stores its
 * value and schedules a repaint.
 */
#include "shell/CloseBtn.h"

#include "shell/Style.h"

#include <QPainter>

CloseBtn::CloseBtn(QWidget* parent) : QWidget(parent), m_color(Style::textMuted) {
    setObjectName(QStringLiteral("CloseBtn"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(24, 24);
}

void CloseBtn::setLineColor(const QColor& c) {
    m_color = c;
    update();
}

void CloseBtn::setLineWidth(double w) {
    m_lineWidth = w;
    update();
}

void CloseBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const double m = m_lineWidth;
    // Round caps reach half a line width past each end point, so the inset keeps them inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(m, m, -m, -m);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}
