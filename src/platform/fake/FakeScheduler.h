#pragma once
#include "platform/Scheduler.h"

#include <QMap>

/// A virtual clock: timers fire only inside advance(), in time order.
class FakeScheduler : public Scheduler {
public:
    int singleShot(int ms, Task task) override;
    int repeat(int ms, Task task) override;
    void cancel(int id) override;
    qint64 now() const override { return m_now; }

    /// Moves the clock forward by ms, running every timer that falls due on the way.
    void advance(qint64 ms);
    /// Runs timers until none is pending (repeating timers excepted), at most maxMs ahead.
    void runAll(qint64 maxMs = 3600 * 1000);
    int pendingCount() const { return int(m_timers.size()); }
    bool isPending(int id) const { return m_timers.contains(id); }

private:
    struct Timer {
        qint64 due;
        int interval; // 0 for single shots
        Task task;
    };
    QMap<int, Timer> m_timers;
    qint64 m_now = 0;
    int m_nextId = 1;
};
