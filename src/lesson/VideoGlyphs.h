#pragma once
// The drawn pictures of the video player: pause, play, rotate, back, the big pause picture.
class QPainter;
class QWidget;

namespace VideoGlyphs {
void pause(QPainter& p, const QWidget& w);
void play(QPainter& p, const QWidget& w);
void rotate(QPainter& p, const QWidget& w);
void back(QPainter& p, const QWidget& w);
/// A round button with a play triangle (shown over a paused video).
void bigPlay(QPainter& p, const QWidget& w);
} // namespace VideoGlyphs
