#pragma once
// Registers the lesson panels of this library with the textbook controller's panel registry.
namespace LessonLibrary {
void registerPanels();
}
