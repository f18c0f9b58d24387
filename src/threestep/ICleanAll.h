#pragma once
// Stops what a three-step component runs (sounds, timers, delays, video) and resets it so that
// it can be started again. The lesson screens call it on their slide player when the learner
// leaves the learn tab or the screen.

namespace ThreeStep {

class ICleanAll {
public:
    virtual ~ICleanAll() = default;
    virtual void cleanAll() = 0;
};

} // namespace ThreeStep
