#pragma once
// The base of the lesson pages' widgets that take taps.
#include "shell/DispatcherWidget.h"

class TapTracker;

/// A widget that takes taps, by the app's tap rule (TapTracker): drags of the page's
/// scroller are not taps. It looks pressed from the press until the release or the drag.
class PageTap : public DispatcherWidget {
public:
    explicit PageTap(QWidget* parent = nullptr);
    bool isPressed() const;

protected:
    virtual void tapped() = 0;
    /// Called when the pressed look changes.
    virtual void pressedChanged() { update(); }

private:
    TapTracker* m_tap;
};
