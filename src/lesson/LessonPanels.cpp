#include "lesson/LessonPanels.h"

#include "textbook/LessonPanel.h"

void LessonLibrary::registerPanels() {
    // Each panel of this library adds its registration here.
}
