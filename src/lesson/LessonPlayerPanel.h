#pragma once
// The base of the dialogue and word-list players.
#include "lesson/LessonPlayChain.h"
#include "lesson/PlayerChrome.h"
#include "textbook/LessonPanel.h"

#include <functional>
#include <memory>

class CloseBtn;
class ControlBtn;
class Event;
class NewButton;
class QLabel;

/// What both players share: the bars and their named parts, the play chain behind the
/// toggles, and the runs the caption buttons open (each stops the player first).
class LessonPlayerPanel : public LessonPanel, protected LessonPlayChain::Client {
public:
    /// Pause between two lines, and before a repeat.
    static constexpr int kPauseMs = LessonPlayChain::kPauseMs;

    // Player state.
    bool isStop() const { return m_chain.isStop(); }
    bool isLoop() const { return m_chain.isLoop(); }
    bool isLoopSingle() const { return m_chain.isLoopSingle(); }
    unsigned nowPlayNum() const { return m_chain.nowPlayNum(); }
    bool isStepPending() const { return m_chain.isStepPending(); }
    bool isRepeatPending() const { return m_chain.isRepeatPending(); }

    // Named parts of the bars.
    QWidget* closeArea = nullptr;
    CloseBtn* closeBtn = nullptr;
    QLabel* titleStr = nullptr;
    ControlBtn* playBtn = nullptr;
    ControlBtn* loopBtn = nullptr;
    ControlBtn* loopSingleBtn = nullptr;
    NewButton* practiseBtn = nullptr;
    NewButton* recordBtn = nullptr;

    /// Builds the content once (at the latest at the first show).
    virtual void creationComplete() = 0;

protected:
    LessonPlayerPanel(QWidget* parent, LessonPlayChain::Rules rules);
    /// Lays the bars and the content out at the panel's size.
    virtual void layoutChildren() = 0;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    /// Makes the bars (above the children made before them) and wires their buttons.
    void createChrome(std::function<void()> onCloseTap);
    /// Forgets the bars: the named parts read null from here on.
    void forgetChrome();
    void chainSwitchShown(LessonPlayChain::Switch which, bool on) override;

    LessonPlayChain m_chain;
    std::unique_ptr<PlayerChrome> m_chrome;

private:
    void controBtnEvent(Event& event);
    void openRun(bool record);
};
