/*
 * Animates a widget's drawn size through a ScaleGraphics effect installed on it. ScaleEffect sets
 * the centre and start factor and hands a property animation to its base class; each step calls
 * setScale(), which asks for a repaint, and draw() paints the scaled picture.
 */
#include "shell/ScaleEffect.h"

#include <QPainter>
#include <QPropertyAnimation>

namespace {
// A widget holds one graphics effect at a time: an existing ScaleGraphics is reused, and an effect
// of another kind is deleted when the new one is set.
ScaleGraphics* scaleGraphicsOf(QWidget* w) {
    auto* e = qobject_cast<ScaleGraphics*>(w->graphicsEffect());
    if (!e) {
        e = new ScaleGraphics(w);
        w->setGraphicsEffect(e);
    }
    return e;
}
} // namespace

void ScaleGraphics::setScale(qreal s) {
    m_scale = s;
    update();
}

void ScaleGraphics::setCentre(QPointF c) {
    m_centre = c;
    update();
}

void ScaleGraphics::draw(QPainter* painter) {
    if (qFuzzyCompare(m_scale, 1.0)) {
        drawSource(painter);
        return;
    }
    // At a factor this close to zero the picture has vanished, so nothing is painted.
    if (m_scale <= 0.001) return;
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The last transform applies first: a point is moved relative to the centre, scaled, then
    // moved back. With centre (100, 50) and factor 0.5, (140, 50) lands on (120, 50).
    painter->translate(m_centre);
    painter->scale(m_scale, m_scale);
    painter->translate(-m_centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

ScaleEffect::ScaleEffect(QWidget* target, double from, double to, int durationMs)
    : Effect(target, durationMs), m_from(from), m_to(to) {}

void ScaleEffect::setCentre(QPointF centre) {
    m_centre = centre;
    if (m_target) scaleGraphicsOf(m_target)->setCentre(centre);
}

double ScaleEffect::scaleOf(QWidget* target) {
    auto* e = target ? qobject_cast<ScaleGraphics*>(target->graphicsEffect()) : nullptr;
    return e ? e->scale() : 1.0;
}

void ScaleEffect::setScale(QWidget* target, double scale) {
    if (target) scaleGraphicsOf(target)->setScale(scale);
}

QPropertyAnimation* ScaleEffect::makeAnimation() {
    ScaleGraphics* e = scaleGraphicsOf(m_target);
    e->setCentre(m_centre);
    e->setScale(m_from);
    auto* anim = new QPropertyAnimation(e, "scale");
    anim->setStartValue(m_from);
    anim->setEndValue(m_to);
    // Growing overshoots the end factor a little and settles back; shrinking starts slowly and
    // speeds up.
    anim->setEasingCurve(m_to > m_from ? QEasingCurve::OutBack : QEasingCurve::InCubic);
    return anim;
}

void ScaleEffect::jumpToEnd() {
    ScaleGraphics* e = scaleGraphicsOf(m_target);
    e->setCentre(m_centre);
    e->setScale(m_to);
}
