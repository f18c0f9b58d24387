#pragma once
// The base of the move and fade effects: one animation of a target widget with an end notice
// ("effectEnd"). Tests switch effects to instant, so an effect jumps to its end and announces
// it inside play().
#include "core/Event.h"

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

class Effect : public EventDispatcher {
public:
    static inline const QString EFFECT_END = QStringLiteral("effectEnd");

    ~Effect() override;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    QWidget* target() const { return m_target; }
    void setDuration(int ms) { m_duration = ms; }
    /// Runs from where the target stands (again, when it runs).
    void play();
    void stop();
    /// Jumps to the end now and announces it.
    void finish();
    bool isPlaying() const;

    static void setInstant(bool instant);
    static bool instant();

protected:
    Effect(QWidget* target, int durationMs);
    /// The animation of one run of the (present) target, its values set.
    virtual QPropertyAnimation* makeAnimation() = 0;
    /// Puts the (present) target where the effect ends.
    virtual void jumpToEnd() = 0;

    QPointer<QWidget> m_target;
    int m_duration;

private:
    QPropertyAnimation* m_anim = nullptr;
};
