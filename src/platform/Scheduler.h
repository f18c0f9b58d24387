#pragma once
// Timers of the app's one thread. The real one runs on QTimer; the test double advances a
// virtual clock, so tests never sleep.
#include <QtGlobal>
#include <functional>

class Scheduler {
public:
    using Task = std::function<void()>;
    virtual ~Scheduler() = default;
    /// Runs task once after ms milliseconds; returns an id for cancel().
    virtual int singleShot(int ms, Task task) = 0;
    /// Runs task every ms milliseconds until cancelled.
    virtual int repeat(int ms, Task task) = 0;
    /// Cancels a pending timer; unknown or finished ids are ignored.
    virtual void cancel(int id) = 0;
    /// Milliseconds on this scheduler's clock.
    virtual qint64 now() const = 0;
};
