#pragma once
// The learn step of the three-step lesson screen: the slide player with the learn step's
// control bar (play, loop, key points, subtitle mode). The screen that holds it sets itself as
// its host screen, whose title and tab bar the controller updates when the player opens a
// neighbouring lesson.
#include "threestep/SlidePlayerView.h"

namespace ThreeStep {

class LearnClassView : public SlidePlayerRole<LearnPlayer> {
public:
    explicit LearnClassView(QWidget* parent = nullptr);
    LessonScreen* hostScreen() const override { return m_screen; }
    void setHostScreen(LessonScreen* screen) { m_screen = screen; }

private:
    LessonScreen* m_screen = nullptr;
};

} // namespace ThreeStep
