#pragma once
// Video playback over HTTP progressive streams or local files, shown on a surface widget.
#include <QString>
#include <functional>

class QImage;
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

/// The device camera. One camera is taken by name and then held; its frames go to onFrame
/// while it is attached. A host without a camera takes none, and then nothing is captured.
class Camera {
public:
    enum class Permission { Granted, Denied, NotAsked };
    virtual ~Camera() = default;
    /// The host has at least one camera.
    virtual bool isSupported() const = 0;
    /// Takes the camera of that name, else a front-facing one, else the host's default camera;
    /// false (and none held) when the host has no camera.
    virtual bool select(const QString& name) = 0;
    virtual bool isSelected() const = 0;
    virtual Permission permission() const = 0;
    /// Asks the learner for the camera; the answer comes to `answer` (possibly inside the call).
    virtual void requestPermission(std::function<void(bool granted)> answer) = 0;
    /// The capture size and rate asked for (the nearest the camera offers is taken).
    virtual void setMode(int width, int height, int fps) = 0;
    /// 0 bandwidth: no limit; quality 0 to 100.
    virtual void setQuality(int bandwidth, int quality) = 0;
    /// Starts capturing: frames go to onFrame, and onActivity is told once, at the first frame.
    virtual void attach() = 0;
    /// Stops capturing; no frame comes until the next attach().
    virtual void detach() = 0;
    virtual bool isAttached() const = 0;
    std::function<void(const QImage& frame)> onFrame;
    std::function<void()> onActivity;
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
