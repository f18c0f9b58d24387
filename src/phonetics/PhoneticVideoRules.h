#pragma once
// The rules of a sound lesson's teaching video: no control bar; a tap starts the video, a tap
// while it plays stops it (its stream is closed), a tap after it has ended or paused plays it
// once more from the start. After each start the video plays twice in a row and then pauses at
// its end with the stop overlay shown. A name of up to 20 characters is a video packaged under
// "Asset/newVideo/", a longer one a path below the cloud video base.
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class VideoStream;

class PhoneticVideoRules {
public:
    /// What the rules show.
    struct Host {
        std::function<void(bool shown)> showOverlay;
        /// The stream's frames go to the picture surface / no longer.
        std::function<void(VideoStream& stream)> attach;
        std::function<void()> detach;
        /// The video's size is known: fit the picture (fitSize()).
        std::function<void(QSize videoSize)> videoSize;
    };
    /// Names up to this length are packaged videos.
    static constexpr int kLocalNameLength = 20;

    explicit PhoneticVideoRules(Host host);
    ~PhoneticVideoRules();
    PhoneticVideoRules(const PhoneticVideoRules&) = delete;
    PhoneticVideoRules& operator=(const PhoneticVideoRules&) = delete;

    /// The video's name or path (the lesson's `video`).
    QString videoUrl;

    /// The address a name or path plays from ("" when a packaged video is missing).
    static QString sourceOf(const QString& videoUrl);
    /// The picture's size in an area: the full height when the area is relatively wider than
    /// the video, else the full width, keeping the video's proportions.
    static QSize fitSize(QSize area, QSize video);

    /// Starts the video from the beginning, with the automatic second run.
    void PlayVideo();
    /// A tap on the picture or on the overlay.
    void tap();
    /// Stops the video and closes its stream; the overlay shows.
    void cleanAll();
    /// "play" resumes the stream, "pause" pauses it.
    void controlVideoState(const QString& command);
    /// The final release: the stream and the surface go.
    void navigatorClean();

    bool overlayShown() const { return m_overlay; }
    bool hasStream() const { return bool(m_stream); }
    /// 1 once the automatic second run has begun.
    int playNum() const { return m_playNum; }
    /// The address of the last start.
    QString localVideoUrl() const { return m_localVideoUrl; }

private:
    void status(const QString& code);
    void setOverlay(bool shown);
    void closeStream();

    Host m_host;
    std::unique_ptr<VideoStream> m_stream;
    bool m_overlay = true;
    int m_playNum = 0;
    QString m_localVideoUrl;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
