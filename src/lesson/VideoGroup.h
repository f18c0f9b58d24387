#pragma once
// The app's video player: a component that a screen places in its layout, hidden, and shows
// over its content to play one video with its control bar. A video is a short local name
// (at most 20 characters: a file of the app's own video folder, resumed where the learner last
// stopped) or a cloud path streamed from the video base address. While open it keeps the
// device awake; its rotate button turns the screen to landscape, where the controls hide 3000
// ms after the last touch; Back in landscape first turns back to portrait. Closing stores the
// position reached under the video's name (0 once it was watched to its end) and dispatches
// "closeEvent".
//
// The rules are VideoCore's; this widget lays out and shows what they decide. PVideoGroup, the
// twin for the phonetics road, differs only in not saving the store after writing the
// position.
#include "lesson/VideoCore.h"
#include "shell/ChromeInterfaces.h"
#include "shell/DispatcherWidget.h"

#include <QPointer>

class ControlVideoGroup;
class QLabel;

class VideoGroup : public DispatcherWidget, public ScreenChrome::VideoPlayer, private VideoCore::Host {
public:
    static inline const QString CLOSE_EVENT = QStringLiteral("closeEvent");

    explicit VideoGroup(QWidget* parent = nullptr);
    ~VideoGroup() override;

    // ScreenChrome::VideoPlayer
    void PlayVideo(const QString& url) override;
    void backEvent() override;

    void grammerControl(const QString& command, const QString& url = {});
    /// A host that hides the back button keeps it hidden whenever the controls show.
    void setBackButtonHidden(bool hidden);
    void navigatorClean();
    void setVideoState(const QString& state);

    VideoCore& core() { return m_core; }
    const VideoCore& core() const { return m_core; }
    bool hasTurn() const { return m_core.hasTurn(); }
    bool isFinish() const { return m_core.isFinish(); }
    QString videoUrl() const { return m_core.videoUrl(); }

    // Parts.
    QWidget* videoUi() const { return m_videoUi; }
    QWidget* backBtn() const { return m_backBtn; }
    ControlVideoGroup* controlVideo() const { return m_control; }
    QWidget* busyLoading() const { return m_busy; }
    QWidget* videoStopState() const { return m_stopState; }
    QLabel* unavailableNotice() const { return m_unavailable; }
    /// The surface the stream draws on (null without one).
    QWidget* display() const { return m_display; }

protected:
    VideoGroup(QWidget* parent, VideoCore::Options options);
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // VideoCore::Host
    void showBusy(bool visible) override;
    void showPausePicture(bool visible) override;
    void showControls(bool visible) override;
    bool controlsShown() const override;
    void showUnavailable(bool visible) override;
    void barTimeMessage(const QString& totalText, double totalSeconds) override;
    void barProgress(int seconds) override;
    void barState(const QString& state) override;
    bool barIsStop() const override;
    bool barPlayShown() const override;
    QSize topSize() const override;
    void fitVideo() override;
    void layoutFor(bool landscape, QSize portraitSize) override;
    void attachStream(VideoStream& stream) override;
    void detachStream() override;
    void hidePlayer() override;
    void dispatchClose() override;

    void createChildren();
    void layoutChildren();
    void placeBar();

    VideoCore m_core;
    QWidget* m_videoUi = nullptr;
    QPointer<QWidget> m_display;
    QWidget* m_backBtn = nullptr;
    ControlVideoGroup* m_control = nullptr;
    QWidget* m_busy = nullptr;
    QWidget* m_stopState = nullptr;
    QLabel* m_unavailable = nullptr;
    /// Where the player stands in portrait: its host, and its place there.
    QPointer<QWidget> m_home;
    bool m_landscapeLayout = false;
    bool m_backHidden = false;
};

/// The twin of VideoGroup that serves the phonetics road: the resume position written on
/// closing reaches storage with the store's next save by anyone.
class PVideoGroup : public VideoGroup {
public:
    explicit PVideoGroup(QWidget* parent = nullptr);
};
