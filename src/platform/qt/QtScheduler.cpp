/*
 * Runs each task from the event loop on its own QTimer, kept in a map by id until a single shot
 * fires or the id is cancelled.
 */
#include "platform/qt/QtScheduler.h"

#include <QTimer>

QtScheduler::QtScheduler() {
    m_clock.start();
}

QtScheduler::~QtScheduler() {
    qDeleteAll(m_timers);
}

int QtScheduler::start(int ms, Task task, bool repeating) {
    const int id = m_nextId++;
    auto* timer = new QTimer(this);
    timer->setSingleShot(!repeating);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, id, timer, task = std::move(task), repeating]() {
        // Forgotten before the task runs, so cancelling this id from inside the task finds
        // nothing.
        if (!repeating) {
            m_timers.remove(id);
            timer->deleteLater();
        }
        task();
    });
    m_timers.insert(id, timer);
    timer->start(qMax(0, ms));
    return id;
}

int QtScheduler::singleShot(int ms, Task task) {
    return start(ms, std::move(task), false);
}
int QtScheduler::repeat(int ms, Task task) {
    return start(ms, std::move(task), true);
}

void QtScheduler::cancel(int id) {
    if (QTimer* t = m_timers.take(id)) {
        t->stop();
        // Deferred, since a repeating task may cancel itself while its timer's signal is still
        // running.
        t->deleteLater();
    }
}
