#pragma once
// The on/off slide switch: a track `slot` and a knob `slide` that slides between the track's
// ends. Drag the knob and release it: it settles on the side of the track's middle its own
// middle is on. Tap the knob: it settles, then flips. Each switch sends "on" or "off" (when
// anyone listens) and then STATE_CHANGE.
#include "shell/DispatcherWidget.h"
#include "shell/SlideRules.h"

#include <QColor>

class MoveEffect;

class CustomSlideButton : public DispatcherWidget {
public:
    static inline const QString STS_ON = SlideRules::STS_ON;
    static inline const QString STS_OFF = SlideRules::STS_OFF;
    static inline const QString STATE_CHANGE = QStringLiteral("stateChange");

    explicit CustomSlideButton(QWidget* parent = nullptr);
    ~CustomSlideButton() override;

    QString state() const { return m_state; }
    /// A different value switches; the same value does nothing.
    void setState(const QString& state);
    QColor backRectColor() const { return QColor::fromRgb(SlideRules::trackColor(m_state)); }
    int slideDuration = 200;

    QWidget* slot() const { return m_slot; }
    QWidget* slide() const { return m_slide; }
    /// Stops reacting to the pointer and drops the knob motion's end listener.
    void cleanEvent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void switchTo(const QString& state);
    void slideTo(bool on);
    double endX(bool on) const;

    QString m_state = STS_OFF;
    QWidget* m_slot;
    QWidget* m_slide;
    MoveEffect* m_moveEffect;
    bool m_following = false;
    bool m_tapArmed = false;
    bool m_cleaned = false;
    double m_grip = 0;
};
