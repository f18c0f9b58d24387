#pragma once
// A turning white ring on a faint track, moving only while it shows (the video players' busy
// indicator). It takes no taps.
#include <QTimer>
#include <QWidget>

class BusyIndicator : public QWidget {
public:
    /// intervalMs: the time between two steps of the turn.
    explicit BusyIndicator(QWidget* parent, int intervalMs = 80);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_angle = 0;
};
