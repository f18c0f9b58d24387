/*
 * Draws a table rule as a thin widget filled with its colour. Changes of state or length go
 * through fit(), which turns them into the widget's size; the place is set apart from that by
 * setOrigin().
 */
#include "lesson/CustomLine.h"

#include "shell/Style.h"

#include <QPainter>

CustomLine::CustomLine(QWidget* parent) : QWidget(parent), m_color(Style::tableRule) {
    setObjectName(QStringLiteral("CustomLine"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fit();
}

void CustomLine::setCurrentState(const QString& state) {
    // An unknown state leaves the rule as it was.
    if (state != TO_X && state != TO_Y) return;
    m_state = state;
    fit();
}

void CustomLine::setLineWidth(double w) {
    m_lineWidth = qMax(0.0, w);
    fit();
}

void CustomLine::setLineHeight(double h) {
    m_lineHeight = qMax(0.0, h);
    fit();
}

void CustomLine::setLineColor(const QColor& c) {
    m_color = c;
    update();
}

void CustomLine::setOrigin(double x, double y) {
    move(qRound(x), qRound(y));
}

// The widget is one pixel thick along the line.
void CustomLine::fit() {
    // A length of 0 still leaves one pixel.
    if (m_state == TO_X)
        resize(qMax(1, qRound(m_lineWidth)), 1);
    else
        resize(1, qMax(1, qRound(m_lineHeight)));
    update();
}

void CustomLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_color);
}
