/*
 * Builds the slide player with a LetterContolButtonView as its control bar, which is what lets
 * letterBar() downcast controlBtn() without a check.
 */
#include "threestep/PhoneticLearnClassView.h"

#include "threestep/LetterContolButtonView.h"

namespace ThreeStep {

PhoneticLearnClassView::PhoneticLearnClassView(QWidget* parent)
    : SlidePlayerRole(parent, new LetterContolButtonView) {
    setObjectName(QStringLiteral("learn"));
}

LetterContolButtonView* PhoneticLearnClassView::letterBar() const {
    return static_cast<LetterContolButtonView*>(controlBtn());
}

} // namespace ThreeStep
