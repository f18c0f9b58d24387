#include "shell/Effect.h"

#include <QPropertyAnimation>

namespace {
bool s_instant = false;
} // namespace

void Effect::setInstant(bool instant) {
    s_instant = instant;
}
bool Effect::instant() {
    return s_instant;
}

Effect::Effect(QWidget* target, int durationMs) : m_target(target), m_duration(durationMs) {}

Effect::~Effect() {
    if (m_anim) m_anim->disconnect(); // a running animation says it stops as it goes
    delete m_anim;
}

void Effect::play() {
    if (!m_target) return;
    stop();
    if (s_instant || m_duration <= 0) {
        finish();
        return;
    }
    QPropertyAnimation* anim = makeAnimation();
    anim->setDuration(m_duration);
    m_anim = anim;
    // The effect is over when the animation stops: at its end (the effect then announces its
    // end), or cut short by Qt when another animation of the same property starts (no end
    // notice: it did not get there). Either way it no longer counts as playing.
    QObject::connect(anim, &QAbstractAnimation::stateChanged, anim,
                     [this, anim](QAbstractAnimation::State now, QAbstractAnimation::State) {
                         if (now != QAbstractAnimation::Stopped || m_anim != anim) return;
                         const bool ended = anim->currentLoopTime() >= anim->duration();
                         anim->disconnect();
                         anim->deleteLater();
                         m_anim = nullptr;
                         if (ended) dispatchEvent(EFFECT_END);
                     });
    anim->start();
}

void Effect::stop() {
    if (!m_anim) return;
    m_anim->disconnect();
    m_anim->stop();
    m_anim->deleteLater();
    m_anim = nullptr;
}

void Effect::finish() {
    stop();
    if (m_target) jumpToEnd();
    dispatchEvent(EFFECT_END);
}

bool Effect::isPlaying() const {
    return m_anim != nullptr;
}
