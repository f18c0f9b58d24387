/*
 * Keeps the visibility, chosen mode and button colours of a chooser that hides itself, and reports
 * changes through optional hooks. setVisible() and tap() share one timer and cancel it before
 * starting another, so two never run together.
 */
#include "threestep/SubChooserState.h"

#include "platform/Platform.h"

namespace ThreeStep {

SubChooserState::SubChooserState(Hooks hooks) : m_hooks(std::move(hooks)) {}

SubChooserState::~SubChooserState() {
    cancelTimer();
}

void SubChooserState::setVisible(bool visible) {
    cancelTimer();
    m_visible = visible;
    if (visible) startTimer();
    if (m_hooks.shown) m_hooks.shown(visible);
}

void SubChooserState::tap(quint32 mode) {
    if (mode > 2) return;
    cancelTimer();
    startTimer();
    m_localNum = mode;
    // Does nothing when the button is highlighted already, so a repeated tap reports changeSub
    // without colours.
    setColor(int(mode), kHighlight);
    if (m_hooks.changeSub) m_hooks.changeSub(mode);
}

void SubChooserState::setColor(int button, quint32 value) {
    if (button < 0 || button > 2 || m_colors[std::size_t(button)] == value) return;
    m_colors[std::size_t(button)] = value;
    // Only the highlight is exclusive: it turns the other two white, while setting another colour
    // leaves them alone.
    if (value == kHighlight)
        for (int other = 0; other < 3; ++other)
            if (other != button) m_colors[std::size_t(other)] = kWhite;
    if (m_hooks.colours) m_hooks.colours();
}

void SubChooserState::cancelTimer() {
    if (m_timer) Platform::scheduler().cancel(m_timer);
    m_timer = 0;
}

void SubChooserState::startTimer() {
    m_timer = Platform::scheduler().singleShot(kHideMs, [this] {
        // Cleared first, so that setVisible() does not cancel a timer that has already fired.
        m_timer = 0;
        setVisible(false);
    });
}

} // namespace ThreeStep
