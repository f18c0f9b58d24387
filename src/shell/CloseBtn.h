#pragma once
// The close cross of the lesson panels and overlays: an X of two crossing lines. It has no
// behaviour of its own and lets taps through to the area its owner puts it in.
#include <QColor>
#include <QWidget>

class CloseBtn : public QWidget {
public:
    explicit CloseBtn(QWidget* parent = nullptr);
    void setLineColor(const QColor& c);
    void setLineWidth(double w);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    double m_lineWidth = 2.5;
};
