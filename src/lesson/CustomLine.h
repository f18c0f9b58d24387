#pragma once
// A rule of the lesson tables: in state "toX" (the start state) a horizontal line from its
// origin to x = lineWidth, in state "toY" a vertical line from its origin to y = lineHeight.
#include <QColor>
#include <QWidget>

class CustomLine : public QWidget {
public:
    static inline const QString TO_X = QStringLiteral("toX");
    static inline const QString TO_Y = QStringLiteral("toY");

    explicit CustomLine(QWidget* parent = nullptr);

    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double w);
    double lineHeight() const { return m_lineHeight; }
    void setLineHeight(double h);
    QColor lineColor() const { return m_color; }
    void setLineColor(const QColor& c);
    /// Places the rule's origin.
    void setOrigin(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();
    QString m_state = TO_X;
    double m_lineWidth = 0;
    double m_lineHeight = 0;
    QColor m_color;
};
