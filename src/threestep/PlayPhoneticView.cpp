/*
 * Supplies the options that make a LessonTabsView the letter lesson; options() is static because
 * the constructor calls it before the base class exists.
 */
#include "threestep/PlayPhoneticView.h"

using namespace ThreeStep;

LessonTabsView::Options PlayPhoneticView::options() {
    Options o;
    o.name = QStringLiteral("PlayPhoneticView");
    o.learnStep = LessonSteps::kPhoneticLearnClassView;
    o.listStep = LessonSteps::kListWordView;
    o.recordStep = LessonSteps::kRecordView;
    o.backClosesVideoAndPrompt = true;
    o.promptPicture = kEstimatePicture;
    return o;
}

PlayPhoneticView::PlayPhoneticView(QWidget* parent) : LessonTabsView(options(), parent) {}
