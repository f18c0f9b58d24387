#pragma once
// The learn tab of the letter lesson screen: the slide player with the letter lesson's control
// bar, whose video button opens the video of the slide on show (enabled only while that slide
// has one); closing the video plays the current line again from its start.
#include "threestep/SlidePlayerView.h"

namespace ThreeStep {

class LetterContolButtonView;

class PhoneticLearnClassView : public SlidePlayerRole<LetterPlayer> {
public:
    explicit PhoneticLearnClassView(QWidget* parent = nullptr);
    LetterContolButtonView* letterBar() const;
};

} // namespace ThreeStep
