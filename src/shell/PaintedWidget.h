#pragma once
// A part of a widget drawn by a function (antialiased). It lets taps through to what lies
// under it, or (a panel's own background) takes them so that they reach nothing.
#include <QWidget>
#include <functional>

class QPainter;

class PaintedWidget : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QWidget&)>;
    enum class Taps { PassThrough, Swallow };
    PaintedWidget(QWidget* parent, Paint paint, Taps taps = Taps::PassThrough);

    /// Fills the whole widget with colour, its corners rounded by radius(widget).
    static Paint roundedFill(const QColor& colour, std::function<double(const QWidget&)> radius);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Paint m_paint;
    Taps m_taps;
};
