#pragma once
// A fade of a widget's opacity from one value to another (through its QGraphicsOpacityEffect).
#include "shell/Effect.h"

class FadeEffect : public Effect {
public:
    FadeEffect(QWidget* target, double from, double to, int durationMs = 300);
    void setRange(double from, double to) { m_from = from, m_to = to; }
    /// Sets the target's opacity at once.
    static void setOpacity(QWidget* target, double opacity);
    static double opacity(QWidget* target);

protected:
    QPropertyAnimation* makeAnimation() override;
    void jumpToEnd() override;

private:
    double m_from, m_to;
};
