/*
 * Slides between pictures using two slots that swap roles: one is in the centre, the other waits.
 * startMove() loads the waiting slot and has the host run both moves; the host must then call
 * moveFinished(), since goToX() is ignored until it does.
 */
#include "threestep/SlidePager.h"

#include <QtMath>

namespace ThreeStep {

void SlidePager::setImageAc(const QStringList& pictures) {
    m_images = pictures;
    m_host.setSlotPicture(m_centre, m_images.value(int(m_centerNum)));
}

void SlidePager::goToX(const QString& direction) {
    if (m_moving) return;
    if (direction == QLatin1String("next")) {
        if (qsizetype(m_centerNum) + 1 >= m_images.size()) return;
        startMove(true, m_centerNum + 1);
    } else {
        if (m_centerNum == 0 || m_images.isEmpty()) return;
        startMove(false, m_centerNum - 1);
    }
}

void SlidePager::reStart() {
    if (m_images.isEmpty()) return;
    m_host.stopMoves();
    startMove(true, 0);
}

// Forward, the old picture leaves to the left and the new one enters from the right; backward is
// the mirror image.
void SlidePager::startMove(bool forward, quint32 index) {
    const int waiting = 1 - m_centre;
    m_moving = true;
    m_centerNum = index;
    m_host.setSlotPicture(waiting, m_images.value(int(index)));
    const double w = m_moveWidth;
    if (forward)
        m_host.runMoves(m_centre, 0, -w, waiting, w, 0);
    else
        m_host.runMoves(m_centre, 0, w, waiting, -w, 0);
}

void SlidePager::moveFinished() {
    if (!m_moving) return;
    m_moving = false;
    const int out = m_centre;
    m_centre = 1 - m_centre;
    m_host.setSlotPicture(out, QString());
    // The share counts the slide now shown: index 2 of 5 reports 0.6.
    m_host.moveEnd(m_centerNum, double(m_centerNum + 1) / double(m_images.size()));
}

void SlidePager::cleanAll() {
    m_host.stopMoves();
    m_host.setSlotPicture(0, QString());
    m_host.setSlotPicture(1, QString());
    m_images.clear();
    m_moving = false;
    m_host.placeGroup(0, 0);
    m_host.placeGroup(1, m_moveWidth);
    m_centre = 0;
    m_centerNum = 0;
}

// Mostly vertical drags give 0: if x is far enough, (-80, 30) gives -1 but (-80, 40) gives 0.
int SlidePager::swipeOffset(QPoint delta, double width) {
    if (qAbs(delta.x()) < kSwipeShare * width || qAbs(delta.x()) <= 2 * qAbs(delta.y())) return 0;
    return delta.x() < 0 ? -1 : 1;
}

} // namespace ThreeStep
