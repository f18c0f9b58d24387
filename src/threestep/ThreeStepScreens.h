#pragma once
// Registers the screens that the three-step controller pushes by name (the lesson screen, the
// letter lesson screen and the word list), the word quiz that the word list pushes, and the
// lesson steps built in this library.
namespace ThreeStepScreens {
void registerAll();
}
