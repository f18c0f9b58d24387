/*
 * Draws the shadow first and without an outline, so the card covers all but the strip that the
 * drop moves out.
 */
#include "shell/CardPainter.h"

#include <QPainter>

void CardPainter::paint(QPainter& p, const QRectF& card, double radius, const QColor& fill,
                        const QColor& shadow, double drop, const QPen& border) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRoundedRect(card.translated(0, drop), radius, radius);
    p.setPen(border);
    p.setBrush(fill);
    p.drawRoundedRect(card, radius, radius);
}
