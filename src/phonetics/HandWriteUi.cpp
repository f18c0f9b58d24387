/*
 * Records pen strokes from left-button presses and repaints them all on each paint. Every press
 * adds one entry to m_strokes and one to m_widths, and the two lists must stay the same length,
 * because painting pairs them by index. Keeping the width per stroke means that a new pensize
 * affects later strokes only.
 */
#include "phonetics/HandWriteUi.h"

#include "core/Config.h"

#include <QMouseEvent>
#include <QPainter>

namespace PhoneticExam {

HandWriteUi::HandWriteUi(QWidget* parent) : QWidget(parent) {
    const double w = Config::screenWidth() > 0 ? Config::screenWidth() : 414;
    pensize = 0.02 * w;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void HandWriteUi::clearAll() {
    m_strokes.clear();
    m_widths.clear();
    update();
}

void HandWriteUi::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return e->ignore();
    m_down = true;
    m_pressGlobal = e->globalPosition().toPoint();
    m_strokes.append(QPolygonF{e->position()});
    m_widths.append(pensize);
    update();
}

void HandWriteUi::mouseMoveEvent(QMouseEvent* e) {
    // The emptiness test matters when clearAll() runs in mid-press: the pen is still down, but
    // there is no last stroke to extend.
    if (!m_down || m_strokes.isEmpty()) return;
    if (!rect().contains(e->position().toPoint())) return; // off the area: nothing drawn
    m_strokes.last().append(e->position());
    update();
}

void HandWriteUi::mouseReleaseEvent(QMouseEvent* e) {
    if (!m_down || e->button() != Qt::LeftButton) return;
    // Lifted before the callback, so isPenDown() is already false inside it.
    m_down = false;
    if (onStrokeEnded) onStrokeEnded(m_pressGlobal, e->globalPosition().toPoint());
}

void HandWriteUi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgb(kPenColour);
    for (int i = 0; i < m_strokes.size(); ++i) {
        const QPolygonF& s = m_strokes.at(i);
        const double width = m_widths.value(i, pensize);
        // A polyline of one point paints nothing, so a press without a move is drawn as a circle
        // as wide as the pen: a width of 8 gives radii of 4.
        if (s.size() == 1) { // a dot
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(s.first(), width / 2, width / 2);
            continue;
        }
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(s);
    }
}

} // namespace PhoneticExam
