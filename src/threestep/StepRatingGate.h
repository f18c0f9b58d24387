#pragma once
// The rating gate of the lesson screens' record tab. While the remote switch asks for prompts
// (CustomAdvertise::isOpenEstimate) and "hasEstimate" is not stored true, the record tab shows
// a rating prompt instead of the step. Confirm opens the app's store page and starts a
// 10000 ms unlock delay; when it ends, "hasEstimate" = true is stored and saved, the prompt
// hides and the host is told (it opens the record step only if it is still shown on that
// tab). The delay does not wait for the learner to come back, and it outlives the gate: once
// the gate (its screen) is gone, the delay still stores the answer and tells nobody. Cancel
// drops a pending delay, hides the prompt and stores "hasEstimate" = false.
#include <QString>
#include <functional>
#include <memory>

namespace ThreeStep {

class StepRatingGate {
public:
    static constexpr int kUnlockDelayMs = 10000;

    StepRatingGate();
    ~StepRatingGate();
    StepRatingGate(const StepRatingGate&) = delete;
    StepRatingGate& operator=(const StepRatingGate&) = delete;

    /// The record step may open at once.
    static bool opensAtOnce();
    /// The store page that confirm opens: "market://details?id=" + the application id.
    static QString storePage();

    /// The prompt is shown.
    bool showEstimate() const;
    /// The record tab was chosen and the step may not open: the prompt shows.
    void ask();
    void confirm();
    void cancel();
    bool hasPendingUnlock() const;

    /// Called when the prompt's visibility changes.
    std::function<void(bool shown)> onShownChange;
    /// Called when the unlock delay ends (after the answer is stored).
    std::function<void()> onUnlock;

private:
    struct State;
    void setShown(bool shown);
    void dropPending();

    std::shared_ptr<State> m_state;
};

} // namespace ThreeStep
