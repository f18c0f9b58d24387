/*
 * Reduces a stream of mouse events to one displacement per left press and release, holding just a
 * tracking flag and the press point between calls.
 */
#include "shell/SwipeWatch.h"

#include <QMouseEvent>
#include <QWidget>

std::optional<QPoint> SwipeWatch::feed(QObject* watched, QEvent* event, const QWidget* root) {
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease) return std::nullopt;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !(w == root || root->isAncestorOf(w))) return std::nullopt;
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() != Qt::LeftButton) return std::nullopt;
    const QPoint at = me->globalPosition().toPoint();
    if (t == QEvent::MouseButtonPress) {
        m_tracking = true;
        m_pressAt = at;
        return std::nullopt;
    }
    if (!m_tracking) return std::nullopt;
    // Cleared at the first release, so the same one arriving again at a parent yields nothing.
    m_tracking = false;
    return at - m_pressAt;
}
