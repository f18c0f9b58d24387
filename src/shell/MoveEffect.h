#pragma once
// Move and fade effects with an end notice ("effectEnd"). Tests switch effects to instant,
// so an effect jumps to its end and announces it inside play().
#include "core/Event.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class QGraphicsOpacityEffect;

class MoveEffect : public EventDispatcher {
public:
    static inline const QString EFFECT_END = QStringLiteral("effectEnd");

    MoveEffect(QWidget* target, int durationMs = 300);
    ~MoveEffect() override;
    void setTarget(QWidget* target) { m_target = target; }
    QWidget* target() const { return m_target; }
    void setYTo(double y) { m_yTo = y, m_useY = true; }
    void setXTo(double x) { m_xTo = x, m_useX = true; }
    void setDuration(int ms) { m_duration = ms; }
    void play();
    void stop();
    /// Jumps to the end now and announces it.
    void finish();
    bool isPlaying() const;

    static void setInstant(bool instant);
    static bool instant();

private:
    QPoint endPoint() const;
    QPointer<QWidget> m_target;
    QPropertyAnimation* m_anim = nullptr;
    int m_duration;
    double m_xTo = 0, m_yTo = 0;
    bool m_useX = false, m_useY = false;
};

class FadeEffect : public EventDispatcher {
public:
    static inline const QString EFFECT_END = QStringLiteral("effectEnd");
    FadeEffect(QWidget* target, double from, double to, int durationMs = 300);
    ~FadeEffect() override;
    void setRange(double from, double to) { m_from = from, m_to = to; }
    void play();
    void stop();
    void finish();
    bool isPlaying() const;
    /// Sets the target's opacity at once.
    static void setOpacity(QWidget* target, double opacity);
    static double opacity(QWidget* target);

private:
    QPointer<QWidget> m_target;
    QPropertyAnimation* m_anim = nullptr;
    double m_from, m_to;
    int m_duration;
};
