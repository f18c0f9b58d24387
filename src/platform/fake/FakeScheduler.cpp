/*
 * Keeps timers in a map by id and moves a virtual clock from one due time to the next, running
 * tasks inside advance().
 */
#include "platform/fake/FakeScheduler.h"

int FakeScheduler::singleShot(int ms, Task task) {
    const int id = m_nextId++;
    m_timers.insert(id, {m_now + qMax(0, ms), 0, std::move(task)});
    return id;
}

int FakeScheduler::repeat(int ms, Task task) {
    const int id = m_nextId++;
    // At least 1 ms, because interval 0 marks a single shot.
    m_timers.insert(id, {m_now + qMax(1, ms), qMax(1, ms), std::move(task)});
    return id;
}

void FakeScheduler::cancel(int id) {
    m_timers.remove(id);
}

void FakeScheduler::advance(qint64 ms) {
    const qint64 end = m_now + ms;
    for (;;) {
        int next = -1;
        qint64 due = end + 1;
        // The strict comparison gives equal due times to the lowest id.
        for (auto it = m_timers.cbegin(); it != m_timers.cend(); ++it)
            if (it->due < due) due = it->due, next = it.key();
        if (next < 0) break;
        m_now = due;
        // Copied, then rearmed or removed before the call, so the task may cancel itself or add
        // timers.
        Timer t = m_timers.value(next);
        if (t.interval > 0)
            m_timers[next].due = due + t.interval;
        else
            m_timers.remove(next);
        t.task();
    }
    m_now = end;
}

void FakeScheduler::runAll(qint64 maxMs) {
    const qint64 limit = m_now + maxMs;
    for (;;) {
        qint64 due = -1;
        // Repeating timers never extend the run, but fire on the way.
        for (const Timer& t : std::as_const(m_timers))
            if (t.interval == 0 && (due < 0 || t.due < due)) due = t.due;
        if (due < 0 || due > limit) break;
        advance(due - m_now);
    }
}
