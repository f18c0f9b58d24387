#pragma once
// The start button of the game's rules page: a caption button 0.8 of the screen width wide,
// fixed when it is made; its owner listens for its taps ("clickNewButton").
#include "shell/NewButton.h"

namespace Phonetics {

class CustomButton : public NewButton {
public:
    explicit CustomButton(QWidget* parent = nullptr);
};

} // namespace Phonetics
