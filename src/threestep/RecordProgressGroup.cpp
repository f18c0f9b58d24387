/*
 * Draws two play buttons with a progress bar under each and reports presses. Everything shown is
 * read from the face: refresh() updates the pictures and asks for a repaint, and paintEvent()
 * takes the shares from the same face. A press changes the face first, then send() redraws and
 * dispatches the resulting request.
 */
#include "threestep/RecordProgressGroup.h"

#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "threestep/CustomEvent.h"

#include <QMouseEvent>
#include <QPainter>

namespace ThreeStep {

RecordProgressGroup::RecordProgressGroup(RecordStep::Progress& face, QWidget* parent)
    : DispatcherWidget(parent), m_face(face), m_musicPlay(new PictureBox(this)),
      m_recordPlay(new PictureBox(this)) {
    // Mouse events pass through the pictures to this widget, which does the hit testing.
    m_musicPlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_recordPlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

RecordProgressGroup::~RecordProgressGroup() = default;

// Each half holds a round button with its bar beside it: the button at the half's left, the
// bar from the half's left edge, as long as the share played times the half's width.
QRect RecordProgressGroup::musicRect() const {
    // Leaves three bar heights free below the button and centres it in the left half. At 800 by
    // 140 the bar is 10 high, so the side is min(110, 200) = 110 and x is (400 - 110) / 2 = 145.
    // In a very low widget the side stops at 0 instead of going negative.
    const int side = qMax(0, qMin(height() - 3 * barRect(0).height(), width() / 4));
    return {(width() / 2 - side) / 2, 0, side, side};
}

QRect RecordProgressGroup::recordRect() const {
    return musicRect().translated(width() / 2, 0);
}

QRect RecordProgressGroup::barRect(int half) const {
    // At least 4 pixels, so the bar stays visible in a low widget.
    const int h = qMax(4, height() / 14);
    return {half * (width() / 2), height() - h, width() / 2, h};
}

void RecordProgressGroup::resizeEvent(QResizeEvent*) {
    m_musicPlay->setGeometry(musicRect());
    m_recordPlay->setGeometry(recordRect());
}

void RecordProgressGroup::refresh() {
    if (m_musicPlay->source() != m_face.musicPicture()) m_musicPlay->setSource(m_face.musicPicture());
    if (m_recordPlay->source() != m_face.recordPicture()) m_recordPlay->setSource(m_face.recordPicture());
    m_recordPlay->setVisible(m_face.recordVisible());
    // The bars are painted here rather than being child widgets, so they need a repaint of their
    // own even when no picture changed.
    update();
}

void RecordProgressGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double shares[2] = {m_face.playNum, m_face.recordNum};
    const QColor fills[2] = {Style::primary, Style::right};
    for (int half = 0; half < 2; ++half) {
        if (half == 1 && !m_face.recordVisible()) break; // the recording's bar goes with its button
        const QRect track = barRect(half).adjusted(4, 0, -4, 0);
        const double r = track.height() / 2.0;
        p.setBrush(Style::audioTrack);
        p.drawRoundedRect(track, r, r);
        // Clamped so that a share outside 0 to 1 cannot paint past the track; at 0 no fill is
        // drawn, which would otherwise be a rounded rectangle of no width.
        const double share = qBound(0.0, shares[half], 1.0);
        if (share > 0) {
            QRectF fill = track;
            fill.setWidth(share * track.width());
            p.setBrush(fills[half]);
            p.drawRoundedRect(fill, r, r);
        }
    }
}

void RecordProgressGroup::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (musicRect().contains(at))
        send(m_face.pressMusic());
    else if (m_face.recordVisible() && recordRect().contains(at))
        send(m_face.pressRecord());
    else
        return QWidget::mousePressEvent(event);
    event->accept();
}

void RecordProgressGroup::send(const QString& request) {
    // The event object is reused, so its request is overwritten on each press.
    if (!m_event) m_event = std::make_unique<CustomEvent>(CustomEvent::RECORD_PLAY_CONTROL);
    m_event->recordPlayControl = request;
    refresh();
    dispatchEvent(*m_event);
}

} // namespace ThreeStep
