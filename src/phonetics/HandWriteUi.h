#pragma once
// The drawing area of the hand-writing page: a press puts the pen down (width `pensize`,
// colour FEA700), moves over the area draw straight lines from the last point, and the release
// ends the stroke wherever it happens. Moves outside the area draw nothing; when the pointer
// comes back still down, the stroke goes on with a line from the last point inside. The whole
// area takes presses. clearAll() removes every stroke at once; there is no undo.
#include <QList>
#include <QPolygonF>
#include <QWidget>
#include <functional>

namespace PhoneticExam {

class HandWriteUi : public QWidget {
public:
    static constexpr quint32 kPenColour = 0xFEA700;

    explicit HandWriteUi(QWidget* parent = nullptr);

    /// The pen width: 0.02 of the screen width when the area is made.
    double pensize = 0;
    void clearAll();
    /// The strokes drawn so far, each as the points the pen went through.
    QList<QPolygonF> strokes() const { return m_strokes; }
    bool isPenDown() const { return m_down; }

    /// A press and its release (in global coordinates), after the stroke has ended.
    std::function<void(QPoint pressGlobal, QPoint releaseGlobal)> onStrokeEnded;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QList<QPolygonF> m_strokes;
    QList<double> m_widths;
    bool m_down = false;
    QPoint m_pressGlobal;
};

} // namespace PhoneticExam
