#pragma once
// The animations of the lesson pages, stepped on the app's scheduler.
#include <QtGlobal>
#include <functional>

/// An animation of a value from 0 to 1 over a duration, stepped on the app's scheduler (one
/// step per frame), so tests drive it with the virtual clock.
class PageTween {
public:
    static constexpr int kFrameMs = 16;
    explicit PageTween(int durationMs) : m_duration(durationMs) {}
    ~PageTween();
    PageTween(const PageTween&) = delete;
    PageTween& operator=(const PageTween&) = delete;

    /// Called with the eased progress, 0 at the start and 1 at the end.
    std::function<void(double t)> onStep;
    /// Called once the last step has run.
    std::function<void()> onEnd;

    /// Starts from 0 (again, when it runs).
    void play();
    /// Stops where it stands; onEnd is not called.
    void stop();
    bool isPlaying() const { return m_timer != 0; }
    int duration() const { return m_duration; }

private:
    void step();
    int m_duration;
    int m_timer = 0;
    qint64 m_startedAt = 0;
};
