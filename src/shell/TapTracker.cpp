/*
 * Feeds the target's mouse events into a TapGesture and reports its progress through callbacks. A
 * left press runs onPress, then onChange; a release runs onChange, then onTap if it made a tap.
 */
#include "shell/TapTracker.h"

#include "shell/Style.h"

#include <QMouseEvent>
#include <QWidget>

TapTracker::TapTracker(QWidget* target, std::function<void()> onTapped)
    : QObject(target), onTap(std::move(onTapped)), m_target(target), m_gesture(Style::tapAllowance) {
    target->installEventFilter(this);
}

void TapTracker::cancel() {
    if (!m_gesture.isDown()) return;
    m_gesture.cancel();
    changed();
}

void TapTracker::changed() {
    if (onChange) onChange();
}

bool TapTracker::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_target) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: { // the second press of a quick double tap
        auto* e = static_cast<QMouseEvent*>(event);
        e->accept();
        if (e->button() == Qt::LeftButton) {
            // Global positions keep the distance true even if the widget moves under the finger,
            // as in a scroller.
            m_gesture.press(e->globalPosition().toPoint());
            if (onPress) onPress();
            changed();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_gesture.move(e->globalPosition().toPoint())) changed();
        return false; // moves go on to the widget and its scroller
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        e->accept();
        // With no left press under way there is no gesture to finish, but the release is still
        // consumed.
        if (e->button() != Qt::LeftButton || !m_gesture.isDown()) return true;
        const bool inside = m_target->rect().contains(e->position().toPoint());
        const bool tap = m_gesture.release(e->globalPosition().toPoint(), inside);
        // Comes before the tap, because the tracker may be gone afterwards.
        changed();
        if (tap && onTap) {
            // The copy outlives the member it came from, so the function is not destroyed while
            // running.
            const std::function<void()> call = onTap; // the call may delete the tracker
            call();
        }
        return true;
    }
    default:
        return false;
    }
}
