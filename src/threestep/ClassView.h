#pragma once
// The three-step lesson screen: the lesson a book list opened, in three steps (learn: the
// slide player; list: the word-ordering quiz, offered to lessons below id 300 other than 11;
// record: the record step behind the rating gate). The screen's behaviour is LessonTabsView's.
#include "threestep/LessonTabsView.h"

namespace ThreeStep {

class ClassView : public LessonTabsView {
public:
    explicit ClassView(QWidget* parent = nullptr);
    static Options options();
};

} // namespace ThreeStep
