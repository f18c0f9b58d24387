#pragma once
// The rules of the side menu's motion and of the slide switch, apart from their widgets.
#include <QString>

class SlideRules {
public:
    SlideRules() = delete;

    // Side menu. The panel stands at x = menuWidth when fully out.
    /// clickMove(): opens when the panel is fully out, else closes.
    static bool clickOpens(double panelX, double menuWidth) { return panelX == menuWidth; }
    /// A close request takes only when no motion plays and the panel is at least half in.
    static bool canClose(double panelX, double menuWidth, bool moving) {
        return !moving && panelX <= menuWidth / 2;
    }
    /// An open request takes only when no motion plays and the panel is fully out.
    static bool canOpen(double panelX, double menuWidth, bool moving) {
        return !moving && panelX >= menuWidth;
    }

    // Slide switch.
    static inline const QString STS_ON = QStringLiteral("on");
    static inline const QString STS_OFF = QStringLiteral("off");
    static constexpr unsigned ON_COLOR = 0x4DD963;
    static constexpr unsigned OFF_COLOR = 0xFFFFFF;
    static unsigned trackColor(const QString& state) { return state == STS_ON ? ON_COLOR : OFF_COLOR; }
    /// Where the knob stands while it follows the pointer.
    static double knobX(double pointerX, double grip, double trackX, double trackWidth, double knobWidth);
    /// After a release: on when the knob's middle is not left of the track's middle.
    static bool settlesOn(double knobX, double knobWidth, double trackWidth) {
        return !(knobX + knobWidth / 2 < trackWidth / 2);
    }
};
