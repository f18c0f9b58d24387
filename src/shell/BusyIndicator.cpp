/*
 * Steps an angle by 30 degrees at each timer tick and repaints; showing starts the timer and
 * hiding stops it, so a hidden ring causes no work.
 */
#include "shell/BusyIndicator.h"

#include <QPainter>

BusyIndicator::BusyIndicator(QWidget* parent, int intervalMs) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void BusyIndicator::showEvent(QShowEvent*) {
    m_timer.start();
}

void BusyIndicator::hideEvent(QHideEvent*) {
    m_timer.stop();
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double d = qMin(width(), height()) - 6;
    const QRectF r((width() - d) / 2, (height() - d) / 2, d, d);
    p.setPen(QPen(QColor(255, 255, 255, 60), qMax(3.0, d * 0.1)));
    p.drawEllipse(r);
    p.setPen(QPen(Qt::white, qMax(3.0, d * 0.1), Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the minus sign makes the
    // ring turn clockwise: an angle of 30 starts at -480.
    p.drawArc(r, -m_angle * 16, 100 * 16);
}
