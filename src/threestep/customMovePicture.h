#pragma once
// The two-picture slide pager of the slide players: the widget side of SlidePager. Each slot
// is a group holding a picture; a move slides both groups by the pager's width at once, and
// "moveEnd" (CustomEvent: localPlayNum, localPlayRate) follows when both have arrived. A
// horizontal swipe over it is told to onSwipe (-1 toward the left, +1 toward the right); taps
// on the pictures do nothing.
#include "shell/DispatcherWidget.h"
#include "threestep/CustomEvent.h"
#include "threestep/SlidePager.h"

#include <functional>
#include <memory>

class MoveEffect;
class PictureBox;

namespace ThreeStep {

class customMovePicture : public DispatcherWidget, private SlidePager::Host {
public:
    static constexpr int kMoveMs = 400;

    explicit customMovePicture(QWidget* parent = nullptr);
    ~customMovePicture() override;

    void setImageAc(const QStringList& pictures) { m_pager.setImageAc(pictures); }
    QStringList imageAc() const { return m_pager.imageAc(); }
    void goToX(const QString& direction) { m_pager.goToX(direction); }
    void reStart() { m_pager.reStart(); }
    void cleanAll() { m_pager.cleanAll(); }
    bool isMoving() const { return m_pager.isMoving(); }
    double moveWidth() const { return m_pager.moveWidth(); }
    const SlidePager& pager() const { return m_pager; }
    /// Ends a running move at once (both groups arrive, "moveEnd" follows).
    void finishMove();

    QWidget* group1() const { return m_groups[0]; }
    QWidget* group2() const { return m_groups[1]; }
    PictureBox* image1() const { return m_images[0]; }
    PictureBox* image2() const { return m_images[1]; }

    std::function<void(int offset)> onSwipe;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // SlidePager::Host
    void setSlotPicture(int slot, const QString& address) override;
    void placeGroup(int slot, double x) override;
    void runMoves(int centreSlot, double centreFrom, double centreTo, int waitingSlot, double waitingFrom,
                  double waitingTo) override;
    void stopMoves() override;
    void moveEnd(quint32 index, double rate) override;

    SlidePager m_pager;
    QWidget* m_groups[2];
    PictureBox* m_images[2];
    std::unique_ptr<MoveEffect> m_moves[2];
    int m_arrived = 0;
    CustomEvent m_event{CustomEvent::MOVE_END};
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace ThreeStep
