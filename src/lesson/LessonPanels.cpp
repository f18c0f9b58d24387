/*
 * Maps entry types to the functions that build their panels, and installs two further screens: one
 * through its own class, the other as a factory run on first use.
 */
#include "lesson/LessonPanels.h"

#include "core/records/EntryType.h"
#include "lesson/CustomGrammerUI.h"
#include "lesson/CustomUI.h"
#include "lesson/DialogueLearnView.h"
#include "lesson/TestCarouselLayoutView.h"
#include "lesson/VideoGroup.h"
#include "lesson/WordLearnView.h"
#include "textbook/LessonPanel.h"
#include "textbook/ScreenChrome.h"

void LessonLibrary::registerPanels() {
    // Each panel of this library adds its registration here.
    LessonPanels::registerPanel(EntryType::BOOK, &DialogueLearnView::createPanel);
    // Both word types share one builder, so a change to it affects the two of them.
    LessonPanels::registerPanel(EntryType::WORD, &WordLearnView::createPanel);
    LessonPanels::registerPanel(EntryType::PRE_WORD, &WordLearnView::createPanel);
    // These three types likewise share CustomUI::create, while GRAMMER_VIDEO has a builder of its
    // own.
    LessonPanels::registerPanel(EntryType::PHONETIC_UI, &CustomUI::create);
    LessonPanels::registerPanel(EntryType::VERBS, &CustomUI::create);
    LessonPanels::registerPanel(EntryType::PDF, &CustomUI::create);
    LessonPanels::registerPanel(EntryType::GRAMMER_VIDEO, &CustomGrammerUI::create);
    TestCarouselLayoutView::registerScreen();
    // The lesson list's video player, made when the list first plays a video.
    ScreenChrome::install(
        ScreenChrome::kVideoGroup, [](QWidget* host) -> DispatcherWidget* { return new VideoGroup(host); },
        ScreenChrome::Build::OnFirstUse);
}
