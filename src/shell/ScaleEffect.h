#pragma once
// A scale of a widget's drawing about a point, from one factor to another (a balloon that
// grows out of the button it points at). The widget keeps its geometry; only its picture is
// drawn scaled, through a graphics effect, so that its children are not laid out again at
// every frame.
#include "shell/Effect.h"

#include <QGraphicsEffect>
#include <QPointF>

/// The graphics effect that draws its widget scaled about a centre (widget coordinates).
class ScaleGraphics : public QGraphicsEffect {
    Q_OBJECT
    Q_PROPERTY(qreal scale READ scale WRITE setScale)
public:
    explicit ScaleGraphics(QObject* parent = nullptr) : QGraphicsEffect(parent) {}
    qreal scale() const { return m_scale; }
    void setScale(qreal s);
    QPointF centre() const { return m_centre; }
    void setCentre(QPointF c);

protected:
    void draw(QPainter* painter) override;

private:
    qreal m_scale = 1;
    QPointF m_centre;
};

class ScaleEffect : public Effect {
public:
    ScaleEffect(QWidget* target, double from, double to, int durationMs = 250);
    void setRange(double from, double to) { m_from = from, m_to = to; }
    /// The transform centre, in the target's coordinates.
    void setCentre(QPointF centre);
    /// The target's present scale (1 without the effect).
    static double scaleOf(QWidget* target);
    /// Sets the target's scale at once.
    static void setScale(QWidget* target, double scale);

protected:
    QPropertyAnimation* makeAnimation() override;
    void jumpToEnd() override;

private:
    double m_from, m_to;
    QPointF m_centre;
};
