#pragma once
// The play button of the lesson page's audio bar (AudioGroup).
#include "lesson/PageTap.h"

/// The bar's button. States: "stop" (the start state; shows the play triangle), "play" (shows
/// the pause bars) and "busy" (shows a spinner until the sound starts).
class PlayButton : public PageTap {
public:
    static inline const QString STOP = QStringLiteral("stop");
    static inline const QString PLAY = QStringLiteral("play");
    static inline const QString BUSY = QStringLiteral("busy");
    /// After a tap has changed the state.
    static inline const QString CONTROL_AUDIO = QStringLiteral("controlAudio");
    /// After changeCurrentState().
    static inline const QString HAND_CONTROL_AUDIO = QStringLiteral("handControlAudio");

    explicit PlayButton(QWidget* parent = nullptr);
    ~PlayButton() override;

    QString currentState() const { return m_state; }
    /// Sets the state; dispatches nothing.
    void setCurrentState(const QString& state);
    /// Sets the state and dispatches "handControlAudio" (the owner stops the bar from outside).
    void changeCurrentState(const QString& state);
    /// Whether a tap from "stop" goes straight to "play" (else to "busy").
    bool isCanPlay() const { return m_isCanPlay; }
    void setIsCanPlay(bool on) { m_isCanPlay = on; }

    /// The faces; exactly one is visible.
    QWidget* play() const { return m_play; }
    QWidget* stop() const { return m_stop; }
    QWidget* busy() const { return m_busy; }
    /// The play triangle's path data, made from the button's width.
    QString trianglePath() const { return m_trianglePath; }

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFace();
    QString m_state = STOP;
    bool m_isCanPlay = false;
    QString m_trianglePath;
    QWidget* m_play;
    QWidget* m_stop;
    QWidget* m_busy;
    int m_spinTimer = 0;
    double m_spinAngle = 0;
    friend class BusyFace;
};
