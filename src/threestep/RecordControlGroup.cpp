/*
 * Lays out three picture buttons and turns mouse gestures into requests. The face decides what a
 * gesture means and returns a request string; send() redraws from the face and then dispatches the
 * string. m_held remembers which button the press began on, so moves and releases are read against
 * it.
 */
#include "threestep/RecordControlGroup.h"

#include "shell/PictureBox.h"
#include "threestep/CustomEvent.h"

#include <QMouseEvent>

namespace ThreeStep {

RecordControlGroup::RecordControlGroup(RecordStep::Control& face, QWidget* parent)
    : DispatcherWidget(parent), m_face(face), m_record(new PictureBox(this)), m_pre(new PictureBox(this)),
      m_next(new PictureBox(this)) {
    // The pictures let the mouse through, so presses reach this widget and are tested against the
    // rectangles.
    for (PictureBox* b : {m_record, m_pre, m_next})
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pre->setSource(PRE_PNG);
    m_next->setSource(NEXT_PNG);
    refresh();
}

RecordControlGroup::~RecordControlGroup() = default;

QRect RecordControlGroup::recordRect() const {
    // At 700 by 300 the side is min(300, 200) = 200, which puts the button at x 250, y 50.
    const int side = qMin(height(), width() * 2 / 7);
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

QRect RecordControlGroup::preRect() const {
    // Continuing with a side of 200: 200 * 9 / 20 = 90, and the button starts at 700 / 6 - 45 =
    // 71, centred on a sixth of the width.
    const int side = recordRect().width() * 9 / 20;
    return {width() / 6 - side / 2, (height() - side) / 2, side, side};
}

QRect RecordControlGroup::nextRect() const {
    // Mirrors the previous button about the middle: a centre at 115 in a width of 700 shifts by
    // 470.
    const QRect pre = preRect();
    return pre.translated(width() - 2 * pre.center().x(), 0);
}

void RecordControlGroup::resizeEvent(QResizeEvent*) {
    m_record->setGeometry(recordRect());
    m_pre->setGeometry(preRect());
    m_next->setGeometry(nextRect());
}

void RecordControlGroup::refresh() {
    if (m_record->source() != m_face.picturePath()) m_record->setSource(m_face.picturePath());
    m_pre->setVisible(m_face.preVisible());
    m_next->setVisible(m_face.nextVisible());
}

void RecordControlGroup::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    m_held = Held::Nothing;
    if (recordRect().contains(at)) {
        m_held = Held::Record;
        send(m_face.press());
    } else if (m_face.preVisible() && preRect().contains(at)) {
        m_held = Held::Pre;
    } else if (m_face.nextVisible() && nextRect().contains(at)) {
        m_held = Held::Next;
    }
    event->accept();
}

void RecordControlGroup::mouseMoveEvent(QMouseEvent* event) {
    // Dragging off the held record button ends the recording.
    if (m_held == Held::Record && !recordRect().contains(event->position().toPoint())) {
        // Letting go of the hold here means the later mouse release sends no second request.
        m_held = Held::Nothing;
        send(m_face.leave());
    }
    event->accept();
}

void RecordControlGroup::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    const Held held = m_held;
    // Cleared before sending, so a listener runs with no button held. The two side buttons count
    // as tapped only if the release is over the same button and it is still visible.
    m_held = Held::Nothing;
    if (held == Held::Record)
        send(m_face.release());
    else if (held == Held::Pre && preRect().contains(at) && m_face.preVisible())
        send(m_face.tapPre());
    else if (held == Held::Next && nextRect().contains(at) && m_face.nextVisible())
        send(m_face.tapNext());
    event->accept();
}

void RecordControlGroup::send(const QString& request) {
    // The face has already changed, so it is redrawn even when there is no request to send.
    refresh();
    if (request.isEmpty()) return; // a gesture the face ignores
    if (!m_event) m_event = std::make_unique<CustomEvent>(CustomEvent::RECORD_CONTROL, true);
    m_event->recordControlWhat = request;
    dispatchEvent(*m_event);
}

} // namespace ThreeStep
