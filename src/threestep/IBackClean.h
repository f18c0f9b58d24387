#pragma once
// The back action of a screen pushed by the three-step controller (the lesson screens, the
// letter chart, the word list and its quiz): close the topmost thing open on the screen and
// stay, or else release the screen's listeners and pop it. The screen runs it from its own
// back control (its top bar's "backEvent", a back button or a close picture). Not the panel
// interface of the same name in the shell.

namespace ThreeStep {

class IBackClean {
public:
    virtual ~IBackClean() = default;
    virtual void backClean() = 0;
};

} // namespace ThreeStep
