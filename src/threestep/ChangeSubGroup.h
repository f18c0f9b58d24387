#pragma once
// The subtitle-mode chooser of the slide players: the buttons cBtn (mode 0, Chinese), cjBtn
// (mode 1, Chinese and French) and jBtn (mode 2, French), each a filled circle with an outline
// and a label. The rules (the 2000 ms hide timer, the colours, "changeSub") are
// SubChooserState's; this widget draws them and takes the taps.
#include "shell/DispatcherWidget.h"
#include "threestep/CustomEvent.h"
#include "threestep/SubChooserState.h"

namespace ThreeStep {

class ChangeSubGroup : public DispatcherWidget {
public:
    explicit ChangeSubGroup(QWidget* parent = nullptr);

    /// Every assignment cancels the hide timer; showing starts it.
    void setVisible(bool visible) override;
    const SubChooserState& state() const { return m_state; }
    quint32 localNum() const { return m_state.localNum(); }
    /// The button of a mode (0 cBtn, 1 cjBtn, 2 jBtn).
    QWidget* button(int mode) const { return m_buttons[mode]; }
    /// Taps a mode's button, as a finger would.
    void tap(quint32 mode) { m_state.tap(mode); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Circle;
    SubChooserState m_state;
    QWidget* m_buttons[3];
    CustomEvent m_event{CustomEvent::CHANGE_SUB};
};

} // namespace ThreeStep
