#pragma once
// What makes a tap: a press, then a release inside the widget pressed, with the pointer never
// farther from where it went down than the drag allowance. Past the allowance the gesture is
// a drag (of a scroller, a swipe) for good: coming back before the release makes no tap. The
// rule knows no widget: the caller gives it the pointer's positions (on the screen, so that
// content scrolling under the finger does not count as a move) and says whether the release
// fell inside.
#include <QPoint>

class TapGesture {
public:
    enum class State {
        Idle,     // no press being followed
        Pressed,  // pressed, still within the allowance
        Dragging, // moved past the allowance: no tap at the release
    };

    /// allowance: the largest move, in pixels (Manhattan length), that still makes a tap.
    explicit TapGesture(int allowance) : m_allowance(allowance) {}

    int allowance() const { return m_allowance; }
    State state() const { return m_state; }
    /// Between a press and its release (also while dragging).
    bool isDown() const { return m_state != State::Idle; }
    /// Down and within the allowance: a release inside now would tap.
    bool isPressed() const { return m_state == State::Pressed; }

    /// A press at a point: follows a new gesture (an unfinished one is dropped).
    void press(QPoint at) {
        m_state = State::Pressed;
        m_pressAt = at;
    }
    /// A move with the pointer down; true when it made the gesture a drag.
    bool move(QPoint at) {
        if (m_state != State::Pressed || !beyond(at)) return false;
        m_state = State::Dragging;
        return true;
    }
    /// The release: true when the gesture is a tap.
    bool release(QPoint at, bool inside) {
        const bool tap = m_state == State::Pressed && inside && !beyond(at);
        m_state = State::Idle;
        return tap;
    }
    /// Drops the gesture (the widget lost the pointer): its release makes no tap.
    void cancel() { m_state = State::Idle; }

private:
    bool beyond(QPoint at) const { return (at - m_pressAt).manhattanLength() > m_allowance; }

    int m_allowance;
    State m_state = State::Idle;
    QPoint m_pressAt;
};
