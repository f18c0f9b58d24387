/*
 * Turns pointer positions and frame times into the places of three picture holders. A holder's
 * screen x is m_stripX plus its own x, and m_roles says which holder is left, centre or right.
 * While the pointer drags, move shifts the strip and may carry an outer holder to the other end;
 * release then reassigns the roles and starts the settle, which frame advances until endSettle
 * fixes the new centre. The host has to call frame regularly, as both the speed's decay and the
 * glide depend on it.
 */
#include "lesson/CarouselCore.h"

#include <cmath>

CarouselCore::CarouselCore(QStringList carouseAc, double W, int centerNum)
    : m_ac(std::move(carouseAc)), m_W(W) {
    const int n = int(m_ac.size());
    m_centerNum = n > 0 && centerNum >= 0 && centerNum < n ? centerNum : 0;
    m_announced = m_centerNum;
    // With W 1000 the three holders rest at -870, 50 and 970.
    m_holders[0] = {kRest * W, at(m_centerNum - 1)};
    m_holders[1] = {(kRest + kSlot) * W, at(m_centerNum)};
    m_holders[2] = {(kRest + 2 * kSlot) * W, at(m_centerNum + 1)};
}

QString CarouselCore::at(int index) const {
    const int n = int(m_ac.size());
    if (n == 0) return {};
    // The second remainder brings negative indices into range: with 5 pictures, -1 becomes 4.
    return m_ac.at(((index % n) + n) % n);
}

double CarouselCore::screenX(Role role) const {
    return m_stripX + m_holders[m_roles[role]].x;
}

QString CarouselCore::address(Role role) const {
    return m_holders[m_roles[role]].address;
}

void CarouselCore::changed() {
    if (onChanged) onChanged();
}

// ---- the pointer ----------------------------------------------------------------------------

void CarouselCore::press(double x) {
    // A press while the strip glides into place waits for it to stand.
    if (m_pressed || m_settling) return;
    m_pressed = true;
    m_pressStripX = m_stripX;
    m_pressX = x;
    m_lastX = x;
}

void CarouselCore::move(double x) {
    if (!m_pressed) return;
    m_stripX = m_pressStripX + (x - m_pressX);
    m_speed += (x - m_lastX) * SPEED_SPRINGNESS;
    m_lastX = x;
    // The left slot is worked out from the centre holder, because the left holder itself may have
    // been carried away. With W 1000 it rests at -870, and a drag of 450 to the left takes it to
    // -1320, the point where swapLeft runs.
    const double leftSlot = screenX(Centre) - kSlot * m_W;
    if (!m_turnedLeft && leftSlot <= kSwapLeft * m_W)
        swapLeft();
    else if (!m_turnedRight && leftSlot >= kSwapRight * m_W)
        swapRight();
    else if (m_turnedLeft && leftSlot > kSwapLeft * m_W)
        undoLeft();
    else if (m_turnedRight && leftSlot < kSwapRight * m_W)
        undoRight();
    changed();
}

void CarouselCore::swapLeft() {
    Holder& moved = m_holders[m_roles[Left]];
    moved.x = m_holders[m_roles[Right]].x + kSlot * m_W;
    m_leftOld = moved.address;
    // The right holder already shows the picture after the centre, so the carried one takes the
    // next: centre 3 gives 5. Its old picture is kept for undoLeft, and the roles stay as they are
    // until release.
    moved.address = at(m_centerNum + 2);
    m_turnedLeft = true;
}

void CarouselCore::swapRight() {
    Holder& moved = m_holders[m_roles[Right]];
    moved.x = m_holders[m_roles[Left]].x - kSlot * m_W;
    m_rightOld = moved.address;
    moved.address = at(m_centerNum + int(m_ac.size()) - 2);
    m_turnedRight = true;
}

void CarouselCore::undoLeft() {
    Holder& moved = m_holders[m_roles[Left]];
    moved.x = m_holders[m_roles[Centre]].x - kSlot * m_W;
    moved.address = m_leftOld;
    m_turnedLeft = false;
}

void CarouselCore::undoRight() {
    Holder& moved = m_holders[m_roles[Right]];
    moved.x = m_holders[m_roles[Centre]].x + kSlot * m_W;
    moved.address = m_rightOld;
    m_turnedRight = false;
}

void CarouselCore::release() {
    if (!m_pressed) return;
    m_pressed = false;
    const bool fling = std::fabs(m_speed) >= speedLimit;
    if (fling && !m_turnedLeft && !m_turnedRight) {
        // The direction comes from where the strip stands, not from the speed's sign.
        if (screenX(Left) < kRest * m_W)
            swapLeft();
        else
            swapRight();
    }
    if (m_turnedLeft) {
        const int oldLeft = m_roles[Left], oldCentre = m_roles[Centre], oldRight = m_roles[Right];
        // After a left turn, holders 0, 1, 2 as left, centre, right become 1, 2, 0: the carried
        // holder is now the right one.
        m_roles[Centre] = oldRight;
        m_roles[Right] = oldLeft;
        m_roles[Left] = oldCentre;
    } else if (m_turnedRight) {
        const int oldLeft = m_roles[Left], oldCentre = m_roles[Centre], oldRight = m_roles[Right];
        m_roles[Centre] = oldLeft;
        m_roles[Left] = oldRight;
        m_roles[Right] = oldCentre;
    }
    m_turnedLeft = m_turnedRight = false;
    startSettle();
}

// ---- settling -------------------------------------------------------------------------------

void CarouselCore::startSettle() {
    // Measured after the roles have changed. With W 1000 and a drag of 450 to the left, the new
    // left holder stands at -400, so the glide is -470 and takes about 255 ms.
    const double d = kRest * m_W - screenX(Left);
    m_settleBy = d;
    m_settleMs = m_W > 0 ? std::fabs(d) / (kSlot * m_W) * kSlotMs : 0;
    for (int i = 0; i < 3; ++i)
        m_settleFrom[i] = m_holders[i].x;
    if (m_settleMs <= 0) {
        // Nothing to glide: the centre check at once.
        endSettle();
        return;
    }
    m_settling = true;
    m_settleStarted = false;
    changed();
}

void CarouselCore::frame(double nowMs) {
    m_now = nowMs;
    // The faster decay under a held pointer lets a pause cancel a fling: a speed of 40 falls to 10
    // in two frames, below speedLimit.
    m_speed *= m_pressed ? MOUSE_DOWN_DECAY : DECAY;
    if (!m_settling) return;
    if (!m_settleStarted) {
        // The glide runs from the first frame after the release.
        m_settleStarted = true;
        m_settleStart = nowMs;
    }
    const double t = qBound(0.0, (nowMs - m_settleStart) / m_settleMs, 1.0);
    const double eased = 1 - (1 - t) * (1 - t);
    // The glide moves the holders and leaves m_stripX alone, so the next press starts from the
    // strip position the last drag left.
    for (int i = 0; i < 3; ++i)
        m_holders[i].x = m_settleFrom[i] + m_settleBy * eased;
    if (t >= 1) {
        m_settling = false;
        endSettle();
    }
    changed();
}

void CarouselCore::endSettle() {
    for (int i = 0; i < 3; ++i)
        m_holders[i].x = m_settleFrom[i] + m_settleBy;
    m_settling = false;
    // The level is found by its picture, and the first match counts, so the pictures must differ
    // from one another.
    const int index = int(m_ac.indexOf(address(Centre)));
    m_centerNum = index < 0 ? 0 : index;
    changed();
    // A strip that springs back to the same picture announces nothing.
    if (m_centerNum != m_announced) {
        m_announced = m_centerNum;
        if (onAnnounce) onAnnounce(m_centerNum);
    }
}
