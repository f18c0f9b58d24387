#include "shell/PaintedWidget.h"

#include <QPainter>

PaintedWidget::PaintedWidget(QWidget* parent, Paint paint) : QWidget(parent), m_paint(std::move(paint)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaintedWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_paint(p, *this);
}
