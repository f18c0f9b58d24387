#pragma once
// The rate-the-app prompt that guards a feature (EstimateRules holds when it shows and what
// its answers store). The lesson list places the textbook prompt, which guards the
// listen-and-record run; the sound lesson places ThreeStep::EstimateView, which guards the
// sound's test. A host calls isCanOpen() on the guarded tap and opens its feature only when
// the answer is false.
//
// Both answer areas of the textbook prompt open the store page; Back
// (concealEstimateEvent()) dismisses it. The phonetics prompt's cancel area dismisses it and
// its rate area opens the store page.
#include "shell/ChromeInterfaces.h"
#include "shell/EstimateRules.h"
#include "shell/PromptPanel.h"

class EstimateView : public PromptPanel, public ScreenChrome::RatingPrompt {
public:
    /// The textbook prompt.
    explicit EstimateView(QWidget* parent = nullptr);

    /// Shows the prompt (with its texts) when it is due, else hides it; true when it shows.
    bool isCanOpen(std::function<void()> callback = {}) override;
    /// Hides the prompt and stores "hasEstimate" = false.
    void concealEstimateEvent() override;

    EstimateRules::Kind kind() const { return m_kind; }

    QWidget* tipGroup = nullptr; // the card
    QLabel* tip = nullptr;
    TapLabel* normal = nullptr; // the cancel area, captioned by cancelLabel
    TapLabel* vip = nullptr;    // the rate area, captioned by sureLabel
    QLabel* cancelLabel = nullptr;
    QLabel* sureLabel = nullptr;

protected:
    EstimateView(EstimateRules::Kind kind, QWidget* parent);

private:
    void fillTexts();
    void rate();
    void cancelTapped();

    EstimateRules::Kind m_kind;
};

namespace ThreeStep {
/// The phonetics prompt: shown on the sound's test until the learner rates the app or
/// dismisses it; its texts come from the UI text table.
class EstimateView : public ::EstimateView {
public:
    explicit EstimateView(QWidget* parent = nullptr);
};
} // namespace ThreeStep
