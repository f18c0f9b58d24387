#include "exam/AnswerRowGroup.h"

#include "shell/Style.h"

#include <QPainter>

namespace Exam {

AnswerRowGroup::AnswerRowGroup(QWidget* parent) : QWidget(parent), m_hAnswer(new QWidget(this)) {}

void AnswerRowGroup::resizeEvent(QResizeEvent*) {
    // The copies sit between the rules, a little below the upper one.
    const int pad = qRound(0.1 * height());
    m_hAnswer->setGeometry(0, pad, width(), qMax(0, height() - pad));
}

void AnswerRowGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(Style::divider, 1));
    p.drawLine(0, 0, width(), 0);
    p.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace Exam
