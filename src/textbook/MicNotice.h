#pragma once
// The notice that covers a course screen while the system asks for the microphone.
#include <QWidget>

class QLabel;

class MicNotice : public QWidget {
public:
    explicit MicNotice(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override; // covers the screen while it shows

private:
    QLabel* m_title;
    QLabel* m_text;
    QRect m_card;
};
