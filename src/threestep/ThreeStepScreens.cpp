/*
 * Registers the built-in lesson steps, then one factory for each of four screens; no screen is
 * built until its factory runs.
 */
#include "threestep/ThreeStepScreens.h"

#include "shell/ScreenRegistry.h"
#include "threestep/ClassView.h"
#include "threestep/ExamView.h"
#include "threestep/LessonStep.h"
#include "threestep/NewWordView.h"
#include "threestep/PlayPhoneticView.h"

using namespace ThreeStep;

void ThreeStepScreens::registerAll() {
    LessonSteps::registerBuiltIn();
    // The cast gives the lambda the base pointer as its return type; otherwise it would return a
    // pointer to the concrete class, as with the registrations below.
    ScreenRegistry::registerScreen(ScreenRegistry::kClassView,
                                   [] { return static_cast<NavigatorView*>(new ClassView); });
    ScreenRegistry::registerScreen(ScreenRegistry::kPlayPhoneticView,
                                   [] { return static_cast<NavigatorView*>(new PlayPhoneticView); });
    ScreenRegistry::registerScreen(ScreenRegistry::kNewWordView,
                                   [] { return static_cast<NavigatorView*>(new NewWordView); });
    ScreenRegistry::registerScreen(ScreenRegistry::kExamView,
                                   [] { return static_cast<NavigatorView*>(new NewPlayer::ExamView); });
}
