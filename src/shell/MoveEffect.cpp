#include "shell/MoveEffect.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace {
bool s_instant = false;

QGraphicsOpacityEffect* opacityOf(QWidget* w) {
    auto* e = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!e) {
        e = new QGraphicsOpacityEffect(w);
        e->setOpacity(1.0);
        w->setGraphicsEffect(e);
    }
    return e;
}

// Starts an effect's animation held in `slot`. The effect is over when the animation stops:
// at its end (the effect then announces its end), or cut short by Qt when another animation
// of the same property starts (no end notice: it did not get there). Either way the slot is
// cleared, so the effect no longer counts as playing.
void run(QPropertyAnimation*& slot, EventDispatcher* effect) {
    QPropertyAnimation* anim = slot;
    QObject::connect(anim, &QAbstractAnimation::stateChanged, anim,
                     [&slot, anim, effect](QAbstractAnimation::State now, QAbstractAnimation::State) {
                         if (now != QAbstractAnimation::Stopped || slot != anim) return;
                         const bool ended = anim->currentLoopTime() >= anim->duration();
                         anim->disconnect();
                         anim->deleteLater();
                         slot = nullptr;
                         if (ended) effect->dispatchEvent(MoveEffect::EFFECT_END);
                     });
    anim->start();
}
} // namespace

void MoveEffect::setInstant(bool instant) {
    s_instant = instant;
}
bool MoveEffect::instant() {
    return s_instant;
}

MoveEffect::MoveEffect(QWidget* target, int durationMs) : m_target(target), m_duration(durationMs) {}

MoveEffect::~MoveEffect() {
    if (m_anim) m_anim->disconnect(); // a running animation says it stops as it goes
    delete m_anim;
}

QPoint MoveEffect::endPoint() const {
    const QPoint p = m_target ? m_target->pos() : QPoint();
    return {m_useX ? qRound(m_xTo) : p.x(), m_useY ? qRound(m_yTo) : p.y()};
}

void MoveEffect::play() {
    if (!m_target) return;
    stop();
    if (s_instant || m_duration <= 0) {
        finish();
        return;
    }
    m_anim = new QPropertyAnimation(m_target, "pos");
    m_anim->setDuration(m_duration);
    m_anim->setStartValue(m_target->pos());
    m_anim->setEndValue(endPoint());
    m_anim->setEasingCurve(QEasingCurve::OutCubic);
    run(m_anim, this);
}

void MoveEffect::stop() {
    if (!m_anim) return;
    m_anim->disconnect();
    m_anim->stop();
    m_anim->deleteLater();
    m_anim = nullptr;
}

void MoveEffect::finish() {
    stop();
    if (m_target) m_target->move(endPoint());
    dispatchEvent(EFFECT_END);
}

bool MoveEffect::isPlaying() const {
    return m_anim != nullptr;
}

FadeEffect::FadeEffect(QWidget* target, double from, double to, int durationMs)
    : m_target(target), m_from(from), m_to(to), m_duration(durationMs) {}

FadeEffect::~FadeEffect() {
    if (m_anim) m_anim->disconnect(); // a running animation says it stops as it goes
    delete m_anim;
}

void FadeEffect::setOpacity(QWidget* target, double value) {
    if (target) opacityOf(target)->setOpacity(value);
}

double FadeEffect::opacity(QWidget* target) {
    auto* e = target ? qobject_cast<QGraphicsOpacityEffect*>(target->graphicsEffect()) : nullptr;
    return e ? e->opacity() : 1.0;
}

void FadeEffect::play() {
    if (!m_target) return;
    stop();
    if (s_instant || m_duration <= 0) {
        finish();
        return;
    }
    QGraphicsOpacityEffect* e = opacityOf(m_target);
    e->setOpacity(m_from);
    m_anim = new QPropertyAnimation(e, "opacity");
    m_anim->setDuration(m_duration);
    m_anim->setStartValue(m_from);
    m_anim->setEndValue(m_to);
    run(m_anim, this);
}

void FadeEffect::stop() {
    if (!m_anim) return;
    m_anim->disconnect();
    m_anim->stop();
    m_anim->deleteLater();
    m_anim = nullptr;
}

void FadeEffect::finish() {
    stop();
    if (m_target) opacityOf(m_target)->setOpacity(m_to);
    dispatchEvent(EFFECT_END);
}

bool FadeEffect::isPlaying() const {
    return m_anim != nullptr;
}
