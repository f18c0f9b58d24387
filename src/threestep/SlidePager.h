#pragma once
// The rules of the two-picture slide pager (customMovePicture). Two slots hold pictures: the
// centre slot shows the slide on show and the waiting slot takes the next picture when a move
// starts. A move slides both groups by moveWidth together; at its end the slots swap roles,
// the slot that went out drops its picture and the pager reports the new centre picture
// ("moveEnd": its index and (index + 1) / pictures). A request made while a move runs is
// dropped, never queued; at either end of the list nothing moves and nothing is reported.
// The widget moves the groups (Host) and says when both moves have ended (moveFinished()).
#include <QPoint>
#include <QString>
#include <QStringList>

namespace ThreeStep {

class SlidePager {
public:
    class Host {
    public:
        virtual ~Host() = default;
        /// Shows a picture in slot 0 or 1; "" clears the slot.
        virtual void setSlotPicture(int slot, const QString& address) = 0;
        /// Puts a slot's group at x at once.
        virtual void placeGroup(int slot, double x) = 0;
        /// Moves the two groups together; moveFinished() once both have arrived (it may come
        /// inside the call).
        virtual void runMoves(int centreSlot, double centreFrom, double centreTo, int waitingSlot,
                              double waitingFrom, double waitingTo) = 0;
        /// Stops a running move where it is, with no end notice.
        virtual void stopMoves() = 0;
        /// The end of a move.
        virtual void moveEnd(quint32 index, double rate) = 0;
    };

    explicit SlidePager(Host& host) : m_host(host) {}

    /// The picture addresses, one per slide; the centre slot shows the picture at centerNum.
    void setImageAc(const QStringList& pictures);
    const QStringList& imageAc() const { return m_images; }
    /// "next" moves forward one picture, any other value back one.
    void goToX(const QString& direction);
    /// Slides the first picture in (also when it is on show already), whether or not a move
    /// runs; nothing on a pager without pictures.
    void reStart();
    /// Back to the reset pairs with no picture and no report.
    void cleanAll();
    /// Both moves of the running move have ended.
    void moveFinished();

    bool isMoving() const { return m_moving; }
    double moveWidth() const { return m_moveWidth; }
    void setMoveWidth(double width) { m_moveWidth = width; }
    quint32 centerNum() const { return m_centerNum; }
    /// The slot (0 or 1) of the centre pair.
    int centreSlot() const { return m_centre; }

    /// The offset of a horizontal swipe over a pager `width` wide that moved by `delta` from
    /// its press: -1 toward the left, +1 toward the right, 0 for no swipe (too short, or more
    /// up and down than sideways).
    static int swipeOffset(QPoint delta, double width);
    /// A swipe covers at least this share of the pager's width.
    static constexpr double kSwipeShare = 0.15;

private:
    void startMove(bool forward, quint32 index);

    Host& m_host;
    QStringList m_images;
    quint32 m_centerNum = 0;
    int m_centre = 0;
    bool m_moving = false;
    double m_moveWidth = 0;
};

} // namespace ThreeStep
