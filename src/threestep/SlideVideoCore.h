#pragma once
// The rules of the slide video player with its camera mirror (VideoCustomUi). A path of at
// most 20 characters is a short name, played from the app's own video folder; a longer one is
// a path on the cloud video service, buffered 5 s. A 1000 ms tick, running while the player
// shows, shows the busy indicator while the video does not move and the replay button once it
// is within 0.2 s of its end. The first metadata lay the player out: the video in the lower
// part, the camera area with its button above it; the layout is kept while the player's height
// stays. The camera button takes the front camera ("1", else one facing the learner) once and
// shows its picture while the permission is granted; the first picture after a granted request
// stores "OpenCamera". Closing detaches the stream and the camera, drops the stream and the
// metadata and stops the tick.
//
// The widget implements Host: what the rules show, hide and place.
#include <QRectF>
#include <QString>
#include <memory>

class VideoStream;

namespace ThreeStep {

class SlideVideoCore {
public:
    static constexpr int kTickMs = 1000;
    static constexpr double kCloudBufferTime = 5;
    static constexpr int kCameraFps = 20;
    static inline const QString OPEN_CAMERA = QStringLiteral("OpenCamera");
    /// The name of the front camera.
    static inline const QString FRONT_CAMERA = QStringLiteral("1");

    static inline const QString VIDEO_WIDTH = QStringLiteral("videoWidth");
    static inline const QString VIDEO_HEIGHT = QStringLiteral("videoHeight");
    static inline const QString VIDEO_ALL_TIME = QStringLiteral("videoAllTime");
    static inline const QString VIDEO_TIME = QStringLiteral("videoTime");
    static inline const QString VIDEO_PLAY_RATE = QStringLiteral("videoPlayRate");
    static inline const QString VIDEO_X = QStringLiteral("videoX");
    static inline const QString VIDEO_Y = QStringLiteral("videoY");

    enum class Part { Video, Busy, Close, Replay, ReplayBack, CameraBack, CameraBtn, CameraPicture };

    class Host {
    public:
        virtual ~Host() = default;
        virtual void attachStream(VideoStream& stream) = 0;
        virtual void detachStream() = 0;
        virtual void showBusy(bool visible) = 0;
        /// The replay button and its background.
        virtual void showReplay(bool visible) = 0;
        /// The camera area's background and button.
        virtual void showCameraArea(bool visible) = 0;
        /// The camera's pictures go to the mirror (true) / the mirror is cleared (false).
        virtual void showCamera(bool on) = 0;
        virtual void place(Part part, const QRectF& rect) = 0;
        /// The metadata have come: a layout pass for the player's size.
        virtual void requestLayout() = 0;
        /// The player has closed (cleanVideo() has done its steps).
        virtual void closed() = 0;
        /// A short name could not be opened (after closed()).
        virtual void ncWrong() = 0;
    };

    struct Meta {
        double width = 0;
        double height = 0;
        double duration = 0; // seconds
    };

    explicit SlideVideoCore(Host& host);
    ~SlideVideoCore();
    SlideVideoCore(const SlideVideoCore&) = delete;
    SlideVideoCore& operator=(const SlideVideoCore&) = delete;

    /// The player shows (the tick runs, the camera and replay buttons answer) or hides.
    void setShown(bool shown);
    void startPlayVideo(const QString& path);
    /// The layout pass for the player's width and height.
    void layout(double width, double height);
    void cleanVideo();
    void replayTap();
    void cameraTap();
    /// A number about the video (0 without metadata, or for an unknown key).
    double getVideoMessage(const QString& key) const;

    QString videoUrl() const { return m_videoUrl; }
    /// The address the stream was asked to play.
    QString playedAddress() const { return m_address; }
    bool hasMeta() const { return m_hasMeta; }
    const Meta& videoMessage() const { return m_meta; }
    bool hasLayOut() const { return m_hasLayOut; }
    bool hasSetPosition() const { return m_hasSetPosition; }
    bool isTicking() const { return m_tick != 0; }
    bool buttonsActive() const { return m_active; }
    bool holdsCamera() const { return m_camHeld; }
    VideoStream* stream() const { return m_stream.get(); }
    double displayWidth() const { return m_w; }
    double displayHeight() const { return m_h; }

private:
    void openStream(const QString& address, bool cloud);
    void listen(VideoStream& stream);
    void onMetaData(qint64 durationMs, int width, int height);
    void layoutContents(double width, double height);
    void tick();
    void stopTick();
    void connectCamera(bool watchActivity);
    double streamTime() const;

    Host& m_host;
    std::unique_ptr<VideoStream> m_stream;
    QString m_videoUrl;
    QString m_address;
    Meta m_meta;
    bool m_hasMeta = false;
    double m_lastSecondUint = 0;
    double m_h = 0, m_w = 0;
    double m_videoX = 0, m_videoY = 0;
    double m_preHeight = 0;
    bool m_hasLayOut = false;
    bool m_hasSetPosition = false;
    bool m_active = false;
    bool m_camHeld = false;
    int m_tick = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ThreeStep
