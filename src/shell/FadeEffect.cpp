/*
 * Fades a widget by driving the opacity of a graphics effect attached to it on first need.
 * Animated runs, instant jumps and direct setting share that one effect, so each continues on the
 * same value.
 */
#include "shell/FadeEffect.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace {
QGraphicsOpacityEffect* opacityOf(QWidget* w) {
    auto* e = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!e) {
        // A widget holds one graphics effect at a time: installing this one deletes an effect of
        // another kind.
        e = new QGraphicsOpacityEffect(w);
        e->setOpacity(1.0);
        w->setGraphicsEffect(e);
    }
    return e;
}
} // namespace

FadeEffect::FadeEffect(QWidget* target, double from, double to, int durationMs)
    : Effect(target, durationMs), m_from(from), m_to(to) {}

void FadeEffect::setOpacity(QWidget* target, double value) {
    if (target) opacityOf(target)->setOpacity(value);
}

double FadeEffect::opacity(QWidget* target) {
    // Reading installs nothing; a widget without an opacity effect counts as fully opaque.
    auto* e = target ? qobject_cast<QGraphicsOpacityEffect*>(target->graphicsEffect()) : nullptr;
    return e ? e->opacity() : 1.0;
}

QPropertyAnimation* FadeEffect::makeAnimation() {
    QGraphicsOpacityEffect* e = opacityOf(m_target);
    e->setOpacity(m_from);
    auto* anim = new QPropertyAnimation(e, "opacity");
    anim->setStartValue(m_from);
    anim->setEndValue(m_to);
    return anim;
}

void FadeEffect::jumpToEnd() {
    opacityOf(m_target)->setOpacity(m_to);
}
