#pragma once
// The level carousel's rules: an endless strip of level pictures of which three stand side by
// side (the chosen level in the centre). The strip follows the pointer, a picture moves to the
// other end when the strip has gone 0.45 W either way, the release settles the strip by one
// picture or springs it back (a fling counts as a move on), the settle glides into place and
// ends by announcing a centre that changed. Positions are screen x coordinates in pixels; W is
// the screen width.
#include <QString>
#include <QStringList>
#include <functional>

class CarouselCore {
public:
    static constexpr double DECAY = 0.93;
    static constexpr double MOUSE_DOWN_DECAY = 0.5;
    static constexpr double SPEED_SPRINGNESS = 0.4;
    static constexpr double speedLimit = 18;
    /// Slot width, rest position and swap thresholds, as shares of W.
    static constexpr double kSlot = 0.92;
    static constexpr double kRest = -0.87;
    static constexpr double kSwapLeft = -1.32;
    static constexpr double kSwapRight = -0.42;
    /// A settle of one whole slot takes this long.
    static constexpr double kSlotMs = 500;

    enum Role { Left = 0, Centre = 1, Right = 2 };

    /// carouseAc: one picture per level; centerNum: the stored level (out of range counts as 0).
    CarouselCore(QStringList carouseAc, double W, int centerNum);

    // The pointer.
    void press(double x);
    void move(double x);
    void release();
    /// Every displayed frame: the speed decays; a running settle moves on to time nowMs.
    void frame(double nowMs);
    bool isPressed() const { return m_pressed; }
    bool isSettling() const { return m_settling; }

    // What is shown.
    /// The screen x of the holder in a role, and its picture.
    double screenX(Role role) const;
    QString address(Role role) const;
    double stripX() const { return m_stripX; }
    double holderX(int holder) const { return m_holders[holder].x; }
    QString holderAddress(int holder) const { return m_holders[holder].address; }
    int holderOf(Role role) const { return m_roles[role]; }
    int centerNum() const { return m_centerNum; }
    double speed() const { return m_speed; }
    bool turnedLeft() const { return m_turnedLeft; }
    bool turnedRight() const { return m_turnedRight; }
    /// Length of the running settle, in milliseconds.
    double settleMs() const { return m_settleMs; }
    double W() const { return m_W; }

    /// A settle ended on another picture: its index in carouseAc.
    std::function<void(int centerNum)> onAnnounce;
    /// The strip moved (redraw at once).
    std::function<void()> onChanged;

private:
    struct Holder {
        double x = 0; // relative to the strip
        QString address;
    };
    void swapLeft();
    void swapRight();
    void undoLeft();
    void undoRight();
    void startSettle();
    void endSettle();
    void changed();
    QString at(int index) const;

    QStringList m_ac;
    double m_W;
    Holder m_holders[3];
    int m_roles[3] = {0, 1, 2};
    int m_centerNum = 0;
    int m_announced = 0;
    double m_speed = 0;
    bool m_pressed = false;
    double m_stripX = 0;
    double m_pressStripX = 0;
    double m_pressX = 0;
    double m_lastX = 0;
    bool m_turnedLeft = false;
    bool m_turnedRight = false;
    QString m_leftOld, m_rightOld;
    // The settle motion.
    bool m_settling = false;
    bool m_settleStarted = false;
    double m_settleFrom[3] = {0, 0, 0};
    double m_settleBy = 0;
    double m_settleMs = 0;
    double m_settleStart = 0;
    double m_now = 0;
};
