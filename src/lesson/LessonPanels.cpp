#include "lesson/LessonPanels.h"

#include "lesson/CustomUI.h"
#include "lesson/DialogueLearnView.h"
#include "lesson/WordLearnView.h"
#include "textbook/LessonPanel.h"

void LessonLibrary::registerPanels() {
    // Each panel of this library adds its registration here.
    LessonPanels::registerPanel(QStringLiteral("book"), &DialogueLearnView::createPanel);
    LessonPanels::registerPanel(QStringLiteral("word"), &WordLearnView::createPanel);
    LessonPanels::registerPanel(QStringLiteral("preWord"), &WordLearnView::createPanel);
    LessonPanels::registerPanel(QStringLiteral("phoneticUi"), &CustomUI::create);
    LessonPanels::registerPanel(QStringLiteral("verbs"), &CustomUI::create);
    LessonPanels::registerPanel(QStringLiteral("PDF"), &CustomUI::create);
}
