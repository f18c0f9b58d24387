/*
 * Builds the learn step by handing a new control bar to the shared slide-player base.
 */
#include "threestep/LearnClassView.h"

#include "threestep/ContolButtonView.h"

namespace ThreeStep {

LearnClassView::LearnClassView(QWidget* parent) : SlidePlayerRole(parent, new ContolButtonView) {
    setObjectName(QStringLiteral("learn"));
}

} // namespace ThreeStep
