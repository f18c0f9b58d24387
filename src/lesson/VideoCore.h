#pragma once
// The video player's rules, shared by VideoGroup and its twin PVideoGroup: starting a video by
// its short local name (resumed from its stored position) or by its cloud path, the 500 ms
// tick that moves the bar and shows a stall, the stream's notices, play and pause, taps on the
// video, seeking, the end of the video, landscape and portrait with the 3000 ms auto-hide of
// the controls, keep-awake, and closing with the resume position written to the store.
//
// The player widget implements Host: what the rules show, hide and lay out. The twins differ
// only by Options.
#include "core/Event.h"

#include <QSize>
#include <QString>
#include <memory>

class VideoStream;

class VideoCore {
public:
    struct Options {
        /// Save the store right after writing the resume position on closing.
        bool saveOnClose = true;
    };

    class Host {
    public:
        virtual ~Host() = default;
        virtual void showBusy(bool visible) = 0;
        virtual void showPausePicture(bool visible) = 0;
        /// The control bar and the back button together.
        virtual void showControls(bool visible) = 0;
        virtual bool controlsShown() const = 0;
        /// The video cannot be played (a short name with no file, a stream not found).
        virtual void showUnavailable(bool visible) = 0;
        // The control bar.
        virtual void barTimeMessage(const QString& totalText, double totalSeconds) = 0;
        /// May come back as videoFinish() inside the call.
        virtual void barProgress(int seconds) = 0;
        virtual void barState(const QString& state) = 0;
        virtual bool barIsStop() const = 0;
        virtual bool barPlayShown() const = 0;
        // Layout.
        /// The app's top-level size now (the portrait size when a video starts).
        virtual QSize topSize() const = 0;
        /// Fits the video area to the video (videoMessage) in the player's current size.
        virtual void fitVideo() = 0;
        /// After a stage resize: the landscape or the portrait layout (sizes as the player's
        /// width and height, bar and back button placed), the video fitted again.
        virtual void layoutFor(bool landscape, QSize portraitSize) = 0;
        /// Shows the stream's frames in the video area / stops showing them.
        virtual void attachStream(VideoStream& stream) = 0;
        virtual void detachStream() = 0;
        /// Hides the player and dispatches "closeEvent" (the last step of closing).
        virtual void hidePlayer() = 0;
        virtual void dispatchClose() = 0;
    };

    struct Meta {
        double duration = 0; // seconds
        int width = 0;
        int height = 0;
    };

    static constexpr int kTickMs = 500;
    static constexpr int kControlHideMs = 3000;
    /// The buffer of a cloud stream, in seconds.
    static constexpr double kCloudBufferTime = 5;

    VideoCore(Host& host, Options options);
    ~VideoCore();
    VideoCore(const VideoCore&) = delete;
    VideoCore& operator=(const VideoCore&) = delete;

    // The player's operations.
    void PlayVideo(const QString& url);
    void backEvent();
    void grammerControl(const QString& command, const QString& url = {});
    void navigatorClean();
    void setVideoState(const QString& state);

    // From the control bar and the video area.
    void controlVideo();
    void turnVideo();
    void slideChangeStart();
    void slideChangeEnd(double value);
    void videoFinish();
    void barPointer(bool down);
    void videoTap();

    // State.
    QString videoUrl() const { return m_videoUrl; }
    double prePlayTime() const { return m_prePlayTime; }
    const Meta& videoMessage() const { return m_meta; }
    bool hasMeta() const { return m_hasMeta; }
    bool hasTurn() const { return m_hasTurn; }
    bool isEnd() const { return m_isEnd; }
    bool isFinish() const { return m_isFinish; }
    bool isTicking() const { return m_tick != 0; }
    bool isCountingDown() const { return m_countdown != 0; }
    bool isListeningToResize() const { return m_listeningResize; }
    VideoStream* stream() const { return m_stream.get(); }
    /// The address the stream was asked to play ("" when none or refused).
    QString playedAddress() const { return m_address; }
    QSize portraitSize() const { return m_top; }

private:
    void cleanAll();
    void openShortName();
    void openCloud();
    void openStream(const QString& address, bool cloud);
    void onStatus(const QString& code);
    void onMetaData(qint64 durationMs, int width, int height);
    void tick();
    void startTick();
    void stopTick();
    void startCountdown(bool afresh);
    void stopCountdown();
    void listenToResize(bool on);
    void onStageResized();
    void playFromStart();
    double positionSeconds() const;

    Host& m_host;
    Options m_options;
    std::unique_ptr<VideoStream> m_stream;
    QString m_videoUrl;
    QString m_address;
    double m_prePlayTime = 0;
    Meta m_meta;
    bool m_hasMeta = false;
    bool m_hasTurn = false;
    bool m_isEnd = false;
    bool m_isFinish = false;
    bool m_awake = false;
    bool m_listeningResize = false;
    double m_lastSecondUint = -1;
    int m_tick = 0;
    int m_countdown = 0;
    QSize m_top;
};
