#pragma once
// Follows a left-button press and its release inside a widget as an application-wide event
// filter sees them, on the screen's coordinates: the release of a press made inside yields the
// move between the two. The same release reaches every widget it propagates to; it counts once.
#include <QPoint>
#include <optional>

class QEvent;
class QObject;
class QWidget;

class SwipeWatch {
public:
    /// An event that reached watched: at the release of a press made inside root (root or a
    /// widget in it), the move from the press to the release.
    std::optional<QPoint> feed(QObject* watched, QEvent* event, const QWidget* root);

private:
    bool m_tracking = false;
    QPoint m_pressAt;
};
