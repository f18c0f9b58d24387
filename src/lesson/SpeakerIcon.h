#pragma once
// The speaker icon of the lesson pages' sounding cards and cells.
#include <QColor>
#include <QWidget>

/// A speaker with two sound waves, painted in one colour.
class SpeakerIcon : public QWidget {
public:
    explicit SpeakerIcon(QWidget* parent = nullptr);
    void setColor(const QColor& c);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
