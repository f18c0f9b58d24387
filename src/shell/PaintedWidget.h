#pragma once
// A part of a widget drawn by a function (antialiased), that takes no taps.
#include <QWidget>
#include <functional>

class QPainter;

class PaintedWidget : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QWidget&)>;
    PaintedWidget(QWidget* parent, Paint paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint m_paint;
};
