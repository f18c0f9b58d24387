#pragma once
// The pictures both players give their toggles (ControlBtn), and their speaker mark.
#include <QColor>
#include <QPixmap>

namespace PlayerPictures {
/// Square pictures of side px. Off: a light disc with a grey mark; on: the app's blue.
/// The play toggle shows a play triangle when off and pause bars when on.
QPixmap play(bool on, int px);
QPixmap loopAll(bool on, int px);
QPixmap loopOne(bool on, int px);
/// The speaker mark of the line that plays.
QPixmap speaker(int px, const QColor& color);
} // namespace PlayerPictures
