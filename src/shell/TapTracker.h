#pragma once
// Taps on a widget, by the app's tap rule (TapGesture, with Style's drag allowance): a left
// press, a release inside the widget, and no move past the allowance in between. Made on any
// widget, it takes the widget's presses and releases (they go no further, as a widget's own
// handlers would keep them), lets its moves through, and calls onTap at every tap.
#include "core/TapGesture.h"

#include <QObject>
#include <functional>

class QWidget;

class TapTracker : public QObject {
public:
    /// Follows taps on target; the tracker is a child of target.
    explicit TapTracker(QWidget* target, std::function<void()> onTap = {});

    /// Called at a tap. It may delete the target (and so the tracker).
    std::function<void()> onTap;
    /// Called at a press of the left button (before onChange).
    std::function<void()> onPress;
    /// Called when the gesture's state changes (press, drag, release), for a pressed look.
    std::function<void()> onChange;

    QWidget* target() const { return m_target; }
    const TapGesture& gesture() const { return m_gesture; }
    /// Between a press and its release.
    bool isDown() const { return m_gesture.isDown(); }
    /// Down and not dragged: a release inside now taps.
    bool isPressed() const { return m_gesture.isPressed(); }
    /// Drops the gesture under way: its release makes no tap.
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();

    QWidget* m_target;
    TapGesture m_gesture;
};
