#pragma once
// Screens pushed by name, so a screen can push one whose library registers it later. A name
// with no screen in this build makes none (the debug log says so).
#include "core/Registry.h"

class NavigatorView;

namespace ScreenRegistry {
// Names of the screens.
/// The phonetics road.
inline const QString kKanaView = QStringLiteral("KanaView");
/// The grammar video screen.
inline const QString kTestCarouselLayoutView = QStringLiteral("TestCarouselLayoutView");
/// The three-step lesson screen, the letter lesson screen and the word list screen, pushed by
/// the three-step controller when a lesson has loaded.
inline const QString kClassView = QStringLiteral("ClassView");
inline const QString kPlayPhoneticView = QStringLiteral("PlayPhoneticView");
inline const QString kNewWordView = QStringLiteral("NewWordView");
/// The word quiz runner, pushed by the word list screen with its quiz items.
inline const QString kExamView = QStringLiteral("ExamView");

using Screens = Registry<NavigatorView>;
Screens& screens();
/// Registers (or, with an empty factory, removes) the screen of a name.
inline void registerScreen(const QString& name, Screens::Factory factory) {
    screens().add(name, std::move(factory));
}
inline bool has(const QString& name) {
    return screens().has(name);
}
/// A new screen of that name, or null when none is registered.
inline NavigatorView* create(const QString& name) {
    return screens().create(name);
}
} // namespace ScreenRegistry
