#pragma once
// The view stack that a test pushes the three-step screens on: a shown 414 x 896 navigator
// over a base view, with the screens of the three-step library registered by name. close()
// drops the navigator and the registrations and forgets the controller and the loader.
#include "shell/NavigatorView.h"
#include "shell/ScreenRegistry.h"
#include "shell/ViewNavigator.h"
#include "threestep/ControlData.h"
#include "threestep/DownLoad.h"
#include "threestep/LessonStep.h"
#include "threestep/ThreeStepScreens.h"

#include <QtTest>
#include <memory>

struct ScreenStack {
    std::unique_ptr<ViewNavigator> navigator;

    /// True once the window shows.
    bool open() {
        ThreeStepScreens::registerAll();
        navigator = std::make_unique<ViewNavigator>();
        navigator->resize(414, 896);
        navigator->pushView(new NavigatorView);
        navigator->show();
        return QTest::qWaitForWindowExposed(navigator.get());
    }
    void close() {
        navigator.reset();
        for (const QString& n : {ScreenRegistry::kClassView, ScreenRegistry::kPlayPhoneticView,
                                 ScreenRegistry::kNewWordView, ScreenRegistry::kExamView})
            ScreenRegistry::registerScreen(n, {});
        ThreeStep::LessonSteps::steps().clear();
        ControlData::resetForTests();
        DownLoad::resetForTests();
    }
    ViewNavigator* operator->() const { return navigator.get(); }
};
