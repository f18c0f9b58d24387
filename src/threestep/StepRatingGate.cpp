/*
 * Holds back the record step until the learner has confirmed a rating prompt and a delay has run
 * out. ask() shows the prompt, confirm() starts the delay and opens the store page, and cancel()
 * ends both. The visibility and the timer id live in a State that the delayed call reaches through
 * a weak pointer, so the call can run after the gate is destroyed.
 */
#include "threestep/StepRatingGate.h"

#include "platform/Platform.h"
#include "shell/EstimateRules.h"

using namespace ThreeStep;

struct StepRatingGate::State {
    bool shown = false;
    int pending = 0;
    StepRatingGate* gate = nullptr;
};

StepRatingGate::StepRatingGate() : m_state(std::make_shared<State>()) {
    m_state->gate = this;
}

StepRatingGate::~StepRatingGate() {
    // A pending delay goes on: it stores the answer and finds no gate to tell.
    m_state->gate = nullptr;
}

bool StepRatingGate::opensAtOnce() {
    return EstimateRules::threeStepOpensAtOnce();
}

QString StepRatingGate::storePage() {
    return EstimateRules::storePage(EstimateRules::Kind::Phonetics);
}

bool StepRatingGate::showEstimate() const {
    return m_state->shown;
}

bool StepRatingGate::hasPendingUnlock() const {
    return m_state->pending != 0;
}

void StepRatingGate::setShown(bool shown) {
    // Listeners hear real changes only; a repeated ask() tells them nothing.
    if (m_state->shown == shown) return;
    m_state->shown = shown;
    if (onShownChange) onShownChange(shown);
}

void StepRatingGate::dropPending() {
    if (m_state->pending) Platform::scheduler().cancel(m_state->pending);
    m_state->pending = 0;
}

void StepRatingGate::ask() {
    setShown(true);
}

void StepRatingGate::confirm() {
    // A second confirm restarts the delay: taps at 0 s and 4 s unlock once, at 14 s.
    dropPending();
    const std::weak_ptr<State> weak = m_state;
    m_state->pending = Platform::scheduler().singleShot(kUnlockDelayMs, [weak] {
        // Stored before the gate is looked up, so the answer is kept even when no gate is left.
        EstimateRules::threeStepConfirmed();
        const std::shared_ptr<State> state = weak.lock();
        if (!state || !state->gate) return;
        // The id has fired, so it is cleared before the callbacks run and hasPendingUnlock() is
        // already false for them.
        state->pending = 0;
        StepRatingGate* gate = state->gate;
        gate->setShown(false);
        if (gate->onUnlock) gate->onUnlock();
    });
    Platform::deviceInfo().openUrl(storePage());
}

void StepRatingGate::cancel() {
    // Dropped first, otherwise the delay would later store a confirmation over this dismissal.
    dropPending();
    setShown(false);
    EstimateRules::dismissed();
}
