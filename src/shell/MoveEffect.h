#pragma once
// A move of a widget to an x and/or a y, easing out.
#include "shell/Effect.h"

#include <QPoint>

class MoveEffect : public Effect {
public:
    MoveEffect(QWidget* target, int durationMs = 300);
    void setTarget(QWidget* target) { m_target = target; }
    void setYTo(double y) { m_yTo = y, m_useY = true; }
    void setXTo(double x) { m_xTo = x, m_useX = true; }

protected:
    QPropertyAnimation* makeAnimation() override;
    void jumpToEnd() override;

private:
    QPoint endPoint() const;
    double m_xTo = 0, m_yTo = 0;
    bool m_useX = false, m_useY = false;
};
