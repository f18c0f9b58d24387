/*
 * Configures the shared LessonTabsView as the three-step lesson screen through a set of options;
 * it adds no behaviour of its own.
 */
#include "threestep/ClassView.h"

using namespace ThreeStep;

LessonTabsView::Options ClassView::options() {
    Options o;
    o.name = QStringLiteral("ClassView");
    o.learnStep = LessonSteps::kLearnClassView;
    o.listStep = LessonSteps::kWordExamView;
    o.recordStep = LessonSteps::kRecordView;
    o.listModeByLesson = true;
    return o;
}

ClassView::ClassView(QWidget* parent) : LessonTabsView(options(), parent) {}
