#include "shell/TapLabel.h"

#include <QMouseEvent>

TapLabel::TapLabel(const QString& text, QWidget* parent, std::function<void()> onTap)
    : QLabel(parent), m_onTap(std::move(onTap)) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setCursor(Qt::PointingHandCursor);
}

void TapLabel::mousePressEvent(QMouseEvent* e) {
    m_down = e->button() == Qt::LeftButton;
    e->accept();
}

void TapLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool tap = m_down && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_down = false;
    e->accept();
    if (tap && m_onTap) m_onTap();
}
