#pragma once
// The seek slider of the video control bar: a horizontal slider whose value and range are in
// seconds (with fraction), drawn as a thin track with the played part and a round thumb.
// While the learner drags the thumb it shows a data tip with the time above the thumb.
#include <QSlider>
#include <functional>

class QLabel;

class HSlider : public QSlider {
public:
    explicit HSlider(QWidget* parent = nullptr);
    ~HSlider() override;

    void setMaximumSeconds(double seconds);
    double maximumSeconds() const { return m_maxSeconds; }
    /// Sets the value without telling the drag handlers (the player's tick).
    void setSeconds(double seconds);
    double seconds() const;

    /// The learner presses the thumb / moves it / lets it go.
    std::function<void()> onDragStart;
    std::function<void(double seconds)> onDragged;
    std::function<void()> onDragEnd;

    /// The data tip (a child of the window, shown while dragging), or null.
    QLabel* dataTip() const { return m_tip; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press anywhere on the slider takes the thumb there and drags it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeTip();
    int valueAt(double x) const;
    static constexpr int kScale = 1000; // steps per second

    double m_maxSeconds = 0;
    QLabel* m_tip = nullptr;
};
