/*
 * Hands out ids counting up from 1 for delayed and repeating tasks, and tells time in milliseconds
 * since construction.
 */
#pragma once
#include "platform/Scheduler.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>

class QTimer;

class QtScheduler : public QObject, public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;
    int singleShot(int ms, Task task) override;
    int repeat(int ms, Task task) override;
    void cancel(int id) override;
    qint64 now() const override { return m_clock.elapsed(); }

private:
    int start(int ms, Task task, bool repeating);
    /* Pending timers only; a single shot leaves before its task runs. */
    QHash<int, QTimer*> m_timers;
    QElapsedTimer m_clock;
    int m_nextId = 1;
};
