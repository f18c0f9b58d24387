#pragma once
// Video playback over HTTP progressive streams or local files, shown on a surface widget.
#include <QString>
#include <functional>

class QWidget;

class VideoStream {
public:
    virtual ~VideoStream() = default;
    /// Status codes as the players expect them ("NetStream.Play.Start", "NetStream.Play.Stop",
    /// "NetStream.Buffer.Full", "NetStream.Play.StreamNotFound", ...).
    std::function<void(const QString& code)> onStatus;
    std::function<void(qint64 durationMs, int width, int height)> onMetaData;
    /// A seek that the stream cannot reach, with the nearest time it can ("NetStream.Seek.
    /// InvalidTime" and its details).
    std::function<void(qint64 validMs)> onSeekInvalid;
    /// The address is a URL: "file:" for local files, "http(s):" for streams.
    virtual void play(const QString& address) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void seek(qint64 ms) = 0;
    virtual void close() = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    /// How much of a network stream is buffered before it plays, in seconds (a hint).
    virtual void setBufferTime(double seconds) { (void)seconds; }
    /// The widget that shows the frames; owned by the caller once taken.
    virtual QWidget* createSurface(QWidget* parent) = 0;
};

class Camera {
public:
    virtual ~Camera() = default;
    virtual bool isSupported() const = 0;
    virtual QWidget* createMirror(QWidget* parent) = 0; // null when there is no camera
    virtual void stop() = 0;
};

/// The stage's orientation. A turn is followed by a resize of the stage, told by onResized
/// (at once or later, as the device does it).
class Orientation {
public:
    virtual ~Orientation() = default;
    /// False where the stage cannot change its orientation.
    virtual bool canTurn() const { return true; }
    virtual void setLandscape(bool landscape) = 0;
    virtual bool isLandscape() const = 0;
    std::function<void()> onResized;
};

class KeepAwake {
public:
    virtual ~KeepAwake() = default;
    virtual void setKeepAwake(bool on) = 0;
};

class SoftKeyboard {
public:
    virtual ~SoftKeyboard() = default;
    /// Top edge of the soft keyboard in screen pixels, or -1 when it is hidden.
    virtual int keyboardTop() const = 0;
    std::function<void(int top)> onChanged;
};
