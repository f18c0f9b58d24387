#pragma once
// The control bar of the video player: a play/pause button, the seek slider, the time text
// (position, a slash, total) and a rotate button. It keeps its own play/pause state and the
// end rule (VideoBarState) and tells the player by events; it never touches the stream.
//
// Events (plain, without data): "controlVideoEvent" (bubbling) after a tap on the play/pause
// button has switched the state; "turnVideoEvent" at a tap on the rotate button or its wider
// tap area; "slideChangeStarEvent" and "slideChangeEndEvent" when the learner presses and lets
// go the slider's thumb; "videoFinish" when the end rule holds after setProgress().
#include "lesson/VideoBarState.h"
#include "shell/DispatcherWidget.h"

#include <functional>

class HSlider;
class QLabel;

class ControlVideoGroup : public DispatcherWidget {
public:
    static inline const QString CONTROL_VIDEO_EVENT = QStringLiteral("controlVideoEvent");
    static inline const QString TURN_VIDEO_EVENT = QStringLiteral("turnVideoEvent");
    static inline const QString SLIDE_CHANGE_STAR_EVENT = QStringLiteral("slideChangeStarEvent");
    static inline const QString SLIDE_CHANGE_END_EVENT = QStringLiteral("slideChangeEndEvent");
    static inline const QString VIDEO_FINISH = QStringLiteral("videoFinish");

    explicit ControlVideoGroup(QWidget* parent = nullptr);

    void setTimeMessage(const QString& totalText, double totalSeconds);
    void setProgress(int seconds);
    void setState(const QString& state);

    const VideoBarState& state() const { return m_state; }
    bool isStop() const { return m_state.isStop(); }
    QString allTime() const { return m_state.allTime(); }
    QString localTime() const { return m_state.localTime(); }

    // Parts.
    QWidget* playGroup() const { return m_playGroup; }
    QWidget* playBtn() const { return m_playBtn; }
    QWidget* stopBtn() const { return m_stopBtn; }
    HSlider* slide() const { return m_slide; }
    QWidget* turnArea() const { return m_turnArea; }
    QWidget* turnBtn() const { return m_turnBtn; }
    QLabel* videoTime() const { return m_videoTime; }

    /// A press / a release of the pointer anywhere on the bar.
    std::function<void(bool down)> onPointer;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();
    void watch(QWidget* w);

    VideoBarState m_state;
    QWidget* m_playGroup = nullptr;
    QWidget* m_playBtn = nullptr;
    QWidget* m_stopBtn = nullptr;
    HSlider* m_slide = nullptr;
    QWidget* m_turnArea = nullptr;
    QWidget* m_turnBtn = nullptr;
    QLabel* m_videoTime = nullptr;
};
