/*
 * Runs an eased value from 0 to 1 by reading the scheduler's clock at each step, so a late step
 * skips ahead instead of lengthening the run.
 */
#include "lesson/PageTween.h"

#include "platform/Platform.h"
#include "platform/Scheduler.h"

#include <QEasingCurve>

PageTween::~PageTween() {
    stop();
}

void PageTween::play() {
    stop();
    m_startedAt = Platform::scheduler().now();
    if (onStep) onStep(0);
    m_timer = Platform::scheduler().repeat(kFrameMs, [this] { step(); });
}

void PageTween::stop() {
    if (m_timer) Platform::scheduler().cancel(m_timer);
    m_timer = 0;
}

void PageTween::step() {
    const qint64 elapsed = Platform::scheduler().now() - m_startedAt;
    const double linear = m_duration > 0 ? qBound(0.0, double(elapsed) / m_duration, 1.0) : 1.0;
    const double t = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(linear);
    if (linear >= 1.0) {
        // Stopped before the callbacks, so isPlaying() is already false in them and onEnd may call
        // play() again.
        stop();
        if (onStep) onStep(1.0);
        if (onEnd) onEnd();
        return;
    }
    if (onStep) onStep(t);
}
