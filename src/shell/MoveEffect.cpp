/*
 * Slides a widget to an end point over time or puts it there at once, both through endPoint().
 */
#include "shell/MoveEffect.h"

#include <QPropertyAnimation>

MoveEffect::MoveEffect(QWidget* target, int durationMs) : Effect(target, durationMs) {}

// An axis that was not set keeps the target's present coordinate: with only setYTo(40), a widget
// at (10, 200) ends at (10, 40).
QPoint MoveEffect::endPoint() const {
    const QPoint p = m_target ? m_target->pos() : QPoint();
    return {m_useX ? qRound(m_xTo) : p.x(), m_useY ? qRound(m_yTo) : p.y()};
}

QPropertyAnimation* MoveEffect::makeAnimation() {
    auto* anim = new QPropertyAnimation(m_target, "pos");
    anim->setStartValue(m_target->pos());
    anim->setEndValue(endPoint());
    anim->setEasingCurve(QEasingCurve::OutCubic);
    return anim;
}

void MoveEffect::jumpToEnd() {
    m_target->move(endPoint());
}
