#pragma once
// The rules of the subtitle-mode chooser (ChangeSubGroup): three buttons, mode 0 Chinese,
// 1 Chinese and French, 2 French. Showing it starts a 2000 ms timer that hides it again, and
// every tap starts that timer afresh, so it stays 2000 ms after the last tap; every assignment
// of the visibility cancels the timer first. A tap chooses the button's mode, highlights it
// and reports it ("changeSub"), also when the mode has not changed. Of the three colour
// fields the chosen one holds the highlight colour and the other two white; a field in the
// highlight colour has a white label, a white one a label in the highlight colour.
#include <QtGlobal>
#include <array>
#include <functional>

namespace ThreeStep {

class SubChooserState {
public:
    static constexpr quint32 kWhite = 0xFFFFFF;
    static constexpr quint32 kHighlight = 0x1F96D8;
    static constexpr int kHideMs = 2000;

    /// shown: the chooser's visibility changed; colours: the fills changed; changeSub: a tap.
    struct Hooks {
        std::function<void(bool visible)> shown;
        std::function<void()> colours;
        std::function<void(quint32 mode)> changeSub;
    };

    explicit SubChooserState(Hooks hooks);
    ~SubChooserState();
    SubChooserState(const SubChooserState&) = delete;
    SubChooserState& operator=(const SubChooserState&) = delete;

    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    /// A tap on the button of a mode (0, 1 or 2; others are ignored).
    void tap(quint32 mode);

    quint32 localNum() const { return m_localNum; }
    /// fristColor, secondColor and thridColor.
    quint32 color(int button) const { return m_colors.at(std::size_t(button)); }
    /// The label colour that goes with a button's fill.
    quint32 labelColor(int button) const { return color(button) == kHighlight ? kWhite : kHighlight; }
    void setColor(int button, quint32 value);
    bool hideTimerRunning() const { return m_timer != 0; }

private:
    void cancelTimer();
    void startTimer();

    Hooks m_hooks;
    bool m_visible = false;
    quint32 m_localNum = 1;
    // The chosen mode of the player (1) shows highlighted before the first tap.
    std::array<quint32, 3> m_colors{kWhite, kHighlight, kWhite};
    int m_timer = 0;
};

} // namespace ThreeStep
