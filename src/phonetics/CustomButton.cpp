/*
 * Takes its width from the screen, not from its parent.
 */
#include "phonetics/CustomButton.h"

#include "core/Config.h"

namespace Phonetics {

CustomButton::CustomButton(QWidget* parent) : NewButton(parent) {
    setButtonWidth(0.8 * Config::screenWidth());
}

} // namespace Phonetics
