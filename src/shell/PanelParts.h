#pragma once
// Parts that the full-screen panels of the chrome share (the get-the-book panel, the
// wrong-answer book): a centred wrapping text label, and the close area in the top right
// corner with its cross.
#include <QString>
#include <functional>

class QColor;
class QLabel;
class QWidget;

namespace PanelParts {
/// A plain-text label that wraps, centred, in the colour.
QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour);
/// The tappable close area (named "closeArea") with a close cross in it.
QWidget* closeArea(QWidget* parent, std::function<void()> onTap);
/// Puts the close area in the top right corner of a panel of W x H, one bar high, its cross
/// centred; returns the height below it.
int placeCloseArea(QWidget* area, int W, int H);
} // namespace PanelParts
