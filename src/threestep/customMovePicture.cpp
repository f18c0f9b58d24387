/*
 * Gives SlidePager its widgets: two groups, each with a picture and its own MoveEffect. The pager
 * decides which slot is at the centre and where the groups go, and calls back here to place, run
 * and stop them. The two effects end separately, so their arrivals are counted and the pager hears
 * of the finished move once. Swipes are measured here from press to release and passed to a
 * callback; they do not move the pictures by themselves.
 */
#include "threestep/customMovePicture.h"

#include "shell/MoveEffect.h"
#include "shell/PictureBox.h"

#include <QMouseEvent>

namespace ThreeStep {

customMovePicture::customMovePicture(QWidget* parent) : DispatcherWidget(parent), m_pager(*this) {
    for (int i = 0; i < 2; ++i) {
        m_groups[i] = new QWidget(this);
        m_groups[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_images[i] = new PictureBox(m_groups[i]);
        m_moves[i] = std::make_unique<MoveEffect>(m_groups[i], kMoveMs);
        m_moves[i]->addEventListener(Effect::EFFECT_END, [this](Event&) {
            // The first arrival just raises the count to 1. The counter is cleared before the
            // pager is told, so a move started from within moveFinished() counts from zero.
            if (++m_arrived == 2) {
                m_arrived = 0;
                m_pager.moveFinished();
            }
        });
    }
    m_groups[0]->setObjectName(QStringLiteral("group1"));
    m_groups[1]->setObjectName(QStringLiteral("group2"));
}

customMovePicture::~customMovePicture() {
    // Stops the effects while the groups they move still exist; the base class deletes those
    // children later.
    for (auto& move : m_moves)
        move->stop();
}

void customMovePicture::finishMove() {
    if (!m_pager.isMoving()) return;
    for (auto& move : m_moves)
        if (move->isPlaying()) move->finish();
}

void customMovePicture::resizeEvent(QResizeEvent*) {
    m_pager.setMoveWidth(width());
    for (int i = 0; i < 2; ++i) {
        m_groups[i]->resize(size());
        m_images[i]->setGeometry(0, 0, width(), height());
    }
    // During a move the positions belong to the effects, so just the sizes change. At rest the
    // waiting group is parked one full width to the right, out of view.
    if (!m_pager.isMoving()) {
        const int centre = m_pager.centreSlot();
        m_groups[centre]->move(0, 0);
        m_groups[1 - centre]->move(width(), 0);
    }
}

void customMovePicture::setSlotPicture(int slot, const QString& address) {
    // An empty address clears the slot, so the previous picture does not stay visible in it.
    if (address.isEmpty())
        m_images[slot]->setPixmap(QPixmap());
    else
        m_images[slot]->setAddress(address);
}

void customMovePicture::placeGroup(int slot, double x) {
    m_groups[slot]->move(qRound(x), 0);
}

void customMovePicture::runMoves(int centreSlot, double centreFrom, double centreTo, int waitingSlot,
                                 double waitingFrom, double waitingTo) {
    // Drops an arrival left from an earlier move; with it, the first group to arrive would already
    // end this one.
    m_arrived = 0;
    placeGroup(centreSlot, centreFrom);
    placeGroup(waitingSlot, waitingFrom);
    m_moves[centreSlot]->setXTo(centreTo);
    m_moves[waitingSlot]->setXTo(waitingTo);
    m_moves[centreSlot]->setYTo(0);
    m_moves[waitingSlot]->setYTo(0);
    m_moves[waitingSlot]->play();
    m_moves[centreSlot]->play();
}

void customMovePicture::stopMoves() {
    m_arrived = 0;
    for (auto& move : m_moves)
        move->stop();
}

void customMovePicture::moveEnd(quint32 index, double rate) {
    m_event.localPlayNum = index;
    m_event.localPlayRate = rate;
    dispatchEvent(m_event);
}

void customMovePicture::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    // Global coordinates keep the measured distance independent of the widget's own position.
    m_pressAt = event->globalPosition().toPoint();
}

void customMovePicture::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button does not end the swipe; the left button's press stays pending until
    // its own release.
    if (!m_pressed || event->button() != Qt::LeftButton) return;
    m_pressed = false;
    const int offset = SlidePager::swipeOffset(event->globalPosition().toPoint() - m_pressAt, width());
    if (offset != 0 && onSwipe) onSwipe(offset);
}

} // namespace ThreeStep
