/*
 * Paints a speaker symbol from vector shapes, so it stays sharp at whatever size the widget is
 * given.
 */
#include "lesson/SpeakerIcon.h"

#include <QPainter>
#include <QPainterPath>

SpeakerIcon::SpeakerIcon(QWidget* parent) : QWidget(parent), m_color(0x4e, 0xa6, 0xe9) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SpeakerIcon::setColor(const QColor& c) {
    m_color = c;
    update();
}

void SpeakerIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in a 24 x 24 box, scaled to fit and centred.
    const double s = qMin(width(), height()) / 24.0;
    // The shorter side sets the scale: a 48 x 30 widget gives s = 1.25, a box 30 wide, moved 9 to
    // the right.
    p.translate((width() - 24 * s) / 2, (height() - 24 * s) / 2);
    p.scale(s, s);
    QPainterPath body;
    body.moveTo(3, 9);
    body.lineTo(7, 9);
    body.lineTo(12, 4.5);
    body.lineTo(12, 19.5);
    body.lineTo(7, 15);
    body.lineTo(3, 15);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawPath(body);
    QPen wave(m_color, 2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(wave);
    p.setBrush(Qt::NoBrush);
    // QPainter counts angles in sixteenths of a degree: from -55 to +55, around three o'clock.
    p.drawArc(QRectF(10, 8, 8, 8), -55 * 16, 110 * 16);
    p.drawArc(QRectF(8, 4, 16, 16), -55 * 16, 110 * 16);
}
