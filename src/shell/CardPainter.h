#pragma once
// The cards of the lists and players: a rounded card over its shadow, the card's shape moved
// down by a few pixels.
#include <QPen>

class QColor;
class QPainter;
class QRectF;

namespace CardPainter {
/// Paints the shadow, then the card (with `border`, none by default). The painter keeps the
/// card's pen and brush afterwards, for what goes on drawing in the card's colours.
void paint(QPainter& p, const QRectF& card, double radius, const QColor& fill, const QColor& shadow,
           double drop, const QPen& border = QPen(Qt::NoPen));
} // namespace CardPainter
