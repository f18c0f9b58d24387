/*
 * Draws the player's button pictures as plain vector shapes measured from the widget's own
 * rectangle, so a picture scales with whatever size the layout gives its button. The functions
 * share one painting signature and keep no state; VideoGroup hands two of them to its
 * PaintedWidget children as callbacks. Each sets the pen and brush it needs but neither sets
 * render hints nor restores the painter, so both are the caller's affair.
 */
#include "lesson/VideoGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace VideoGlyphs {

void pause(QPainter& p, const QWidget& w) {
    const QRectF r = w.rect();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // On a button 100 wide the bars cover 12 to 40 and 60 to 88, leaving a gap of 20.
    const double bar = r.width() * 0.28;
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.12, r.top(), bar, r.height()), 2, 2);
    p.drawRoundedRect(QRectF(r.right() - r.width() * 0.12 - bar, r.top(), bar, r.height()), 2, 2);
}

void play(QPainter& p, const QWidget& w) {
    const QRectF r = w.rect();
    QPainterPath tri;
    tri.moveTo(r.left() + r.width() * 0.15, r.top());
    tri.lineTo(r.right(), r.center().y());
    tri.lineTo(r.left() + r.width() * 0.15, r.bottom());
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(tri);
}

void rotate(QPainter& p, const QWidget& w) {
    const QRectF r = w.rect().adjusted(2, 2, -2, -2);
    QPen pen(Qt::white, qMax(2.0, r.width() * 0.1));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A phone on its side inside a turning arrow.
    const QRectF phone(r.left() + r.width() * 0.18, r.top() + r.height() * 0.32, r.width() * 0.64,
                       r.height() * 0.36);
    p.drawRoundedRect(phone, 2, 2);
    // QPainter counts angles in sixteenths of a degree, counterclockwise from three o'clock: the
    // arc runs from 30 to 150 degrees, over the top.
    p.drawArc(r, 30 * 16, 120 * 16);
    // 0.43 and 0.25 are half of cos 30 and sin 30, so on a square button the arrowhead sits where
    // the arc starts.
    const QPointF tip(r.center().x() + r.width() * 0.43, r.center().y() - r.height() * 0.25);
    p.drawLine(tip, tip + QPointF(-r.width() * 0.16, 0));
    p.drawLine(tip, tip + QPointF(0, -r.height() * 0.16));
}

void back(QPainter& p, const QWidget& w) {
    const QRectF r = w.rect();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(r);
    QPen pen(Qt::white, qMax(2.0, r.width() * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const QPointF c = r.center();
    const double s = r.width() * 0.2;
    p.drawPolyline(
        QList<QPointF>{c + QPointF(s * 0.6, -s), c + QPointF(-s * 0.5, 0), c + QPointF(s * 0.6, s)});
}

void bigPlay(QPainter& p, const QWidget& w) {
    const QRectF r = w.rect().adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(255, 255, 255, 220), qMax(2.0, r.width() * 0.04)));
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(r);
    QPainterPath tri;
    const QPointF c = r.center();
    const double s = r.width() * 0.22;
    tri.moveTo(c + QPointF(-s * 0.7, -s));
    tri.lineTo(c + QPointF(s, 0));
    tri.lineTo(c + QPointF(-s * 0.7, s));
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(tri);
}

} // namespace VideoGlyphs
