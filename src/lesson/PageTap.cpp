/*
 * Routes a TapTracker's two callbacks to the virtual methods tapped() and pressedChanged(), which
 * a subclass fills in.
 */
#include "lesson/PageTap.h"

#include "shell/TapTracker.h"

PageTap::PageTap(QWidget* parent) : DispatcherWidget(parent), m_tap(new TapTracker(this)) {
    setCursor(Qt::PointingHandCursor);
    m_tap->onTap = [this] { tapped(); };
    m_tap->onChange = [this] { pressedChanged(); };
}

bool PageTap::isPressed() const {
    return m_tap->isPressed();
}
