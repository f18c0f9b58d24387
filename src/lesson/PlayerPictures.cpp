/*
 * Draws the players' toggle pictures and speaker mark with QPainter, all as fractions of the side
 * px, so they keep their shape at any size. Each public function builds a name from its arguments
 * and hands kept() a drawing function, which runs only when the cache has no picture under that
 * name. The two loop pictures share loopPicture() and differ in the digit in the middle.
 */
#include "lesson/PlayerPictures.h"

#include "shell/Style.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QtMath>
#include <functional>

namespace {
const QColor kOffDisc{0xe9, 0xee, 0xf6};
const QColor kOffMark{0x8a, 0x95, 0xa8};
const QColor kOnDisc{0xdc, 0xe9, 0xfe};

// Every player that opens asks for the same few pictures: each is drawn once and kept in Qt's
// pixmap cache under its name and size (should the cache let one go, it is drawn again).
QPixmap kept(const QString& name, int px, const std::function<QPixmap()>& draw) {
    // An example is "PlayerPictures/playOn/128". Whatever an argument changes in the picture must
    // be part of the key, or a caller gets a picture drawn for another argument.
    const QString key = QStringLiteral("PlayerPictures/") + name + QLatin1Char('/') + QString::number(px);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) return pm;
    pm = draw();
    // The picture is returned from pm, so the caller has it even if the cache does not take it.
    QPixmapCache::insert(key, pm);
    return pm;
}

QPixmap canvas(int px) {
    QPixmap pm(px, px);
    // A new pixmap's content is undefined, so it must be filled before anything is drawn on it.
    pm.fill(Qt::transparent);
    return pm;
}

void disc(QPainter& p, int px, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Drawn in by one pixel on each side, which keeps the smoothed edge inside the pixmap.
    p.drawEllipse(QRectF(0, 0, px, px).adjusted(1, 1, -1, -1));
}

// An arc of the circle around `c` with radius r from angle a0 to a1 (degrees, counter-clockwise
// as on screen), ending in an arrowhead at a1.
void arrowArc(QPainter& p, QPointF c, double r, double a0, double a1, const QColor& color, double w) {
    QPen pen(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Angles are in sixteenths of a degree and the second one is a span, not an end: 100 to 235
    // becomes 1600 and 2160.
    p.drawArc(box, qRound(a0 * 16), qRound((a1 - a0) * 16));
    // The arrowhead points along the arc's direction at its end.
    const double t = qDegreesToRadians(a1);
    // The sine is subtracted because y grows downwards on the screen while the angle runs
    // counter-clockwise.
    const QPointF end(c.x() + r * qCos(t), c.y() - r * qSin(t));
    const double dir = (a1 > a0 ? 1.0 : -1.0);
    // At 90 degrees, the top of the circle, a counter-clockwise arc gets (-1, 0) and so points
    // left; dir turns that round for a clockwise arc.
    const QPointF tangent(-qSin(t) * dir, -qCos(t) * dir); // screen coordinates
    const QPointF normal(qCos(t), -qSin(t));
    const double h = w * 2.1;
    QPainterPath head;
    head.moveTo(end + tangent * h);
    head.lineTo(end - normal * h * 0.9);
    head.lineTo(end + normal * h * 0.9);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
}

QPixmap loopPicture(bool on, int px, bool single) {
    QPixmap pm = canvas(px);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    disc(p, px, on ? kOnDisc : kOffDisc);
    const QColor mark = on ? Style::primary : kOffMark;
    const QPointF c(px / 2.0, px / 2.0);
    const double r = px * 0.25, w = px * 0.065;
    // Two arcs of 135 degrees, half a turn apart. 415 is 55 degrees past a full turn: the end must
    // stay above the start for the arrow to point counter-clockwise. Gaps of 45 degrees leave room
    // for the arrowheads.
    arrowArc(p, c, r, 100, 235, mark, w);
    arrowArc(p, c, r, 280, 415, mark, w);
    if (single) {
        QFont f = Style::font(px * 0.3, true);
        p.setFont(f);
        p.setPen(mark);
        p.drawText(QRectF(0, 0, px, px), Qt::AlignCenter, QStringLiteral("1"));
    }
    return pm;
}

QPixmap drawPlay(bool on, int px) {
    QPixmap pm = canvas(px);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    disc(p, px, Style::primary);
    p.setBrush(Qt::white);
    if (!on) {
        QPainterPath tri;
        // The triangle's middle lies at 0.56 of the width, a little right of the centre. The pen
        // of its own colour rounds the corners.
        tri.moveTo(px * 0.40, px * 0.30);
        tri.lineTo(px * 0.72, px * 0.50);
        tri.lineTo(px * 0.40, px * 0.70);
        tri.closeSubpath();
        p.setPen(QPen(Qt::white, px * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tri);
    } else {
        // With px at 100 the bars run from 35.5 to 45.5 and from 54.5 to 64.5.
        const double bw = px * 0.10, bh = px * 0.38, gap = px * 0.09;
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(px / 2.0 - gap / 2 - bw, (px - bh) / 2, bw, bh), bw * 0.3, bw * 0.3);
        p.drawRoundedRect(QRectF(px / 2.0 + gap / 2, (px - bh) / 2, bw, bh), bw * 0.3, bw * 0.3);
    }
    return pm;
}

QPixmap drawSpeaker(int px, const QColor& color) {
    QPixmap pm = canvas(px);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath body;
    body.moveTo(px * 0.10, px * 0.38);
    body.lineTo(px * 0.26, px * 0.38);
    body.lineTo(px * 0.48, px * 0.18);
    body.lineTo(px * 0.48, px * 0.82);
    body.lineTo(px * 0.26, px * 0.62);
    body.lineTo(px * 0.10, px * 0.62);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, px * 0.075, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(px * 0.48, px * 0.5);
    // Two sound waves around the middle of the cone's front edge, each from 45 degrees below to 45
    // above, open to the right.
    for (double r : {px * 0.18, px * 0.34}) {
        const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
        p.drawArc(box, -45 * 16, 90 * 16);
    }
    return pm;
}
} // namespace

QPixmap PlayerPictures::play(bool on, int px) {
    return kept(on ? QStringLiteral("playOn") : QStringLiteral("playOff"), px,
                [=] { return drawPlay(on, px); });
}

QPixmap PlayerPictures::loopAll(bool on, int px) {
    return kept(on ? QStringLiteral("loopAllOn") : QStringLiteral("loopAllOff"), px,
                [=] { return loopPicture(on, px, false); });
}

QPixmap PlayerPictures::loopOne(bool on, int px) {
    return kept(on ? QStringLiteral("loopOneOn") : QStringLiteral("loopOneOff"), px,
                [=] { return loopPicture(on, px, true); });
}

QPixmap PlayerPictures::speaker(int px, const QColor& color) {
    // The name holds the colour with its alpha, so two colours of one size stay two pictures.
    // Capturing by reference is enough, since kept() calls the function before it returns.
    return kept(QStringLiteral("speaker/") + color.name(QColor::HexArgb), px,
                [&] { return drawSpeaker(px, color); });
}
