#include "threestep/LessonStep.h"

#include "textbook/ScreenChrome.h"
#include "threestep/LearnClassView.h"
#include "threestep/ListWordView.h"
#include "threestep/PhoneticLearnClassView.h"
#include "threestep/RecordView.h"
#include "threestep/VideoCustomUi.h"
#include "threestep/WordExamView.h"

#include <QWidget>

using namespace ThreeStep;

namespace {

/// The word-order step on a tab: started with the per-slide lines and the slide list.
class ListWordStep : public ListWordView, public LessonStep {
public:
    using ListWordView::ListWordView;
    QWidget* stepView() override { return this; }
    void startStep(const StepLesson& lesson) override { start(lesson.msArray, lesson.pvArray); }
    void cleanStep() override { cleanAll(); }
};

/// The record step on a tab: started with the slide list and the per-slide lines.
class RecordStepView : public RecordView, public LessonStep {
public:
    using RecordView::RecordView;
    QWidget* stepView() override { return this; }
    void startStep(const StepLesson& lesson) override { start(lesson.pvArray, lesson.msArray); }
    void cleanStep() override { cleanAll(); }
    void fristCome() override { RecordView::fristCome(); }
};

/// The word-ordering quiz on a tab: started with every line of the lesson; leaving the tab
/// stops its sound and its slide (the run goes on where it was at the next visit).
class WordExamStep : public NewPlayer::WordExamView, public LessonStep {
public:
    using NewPlayer::WordExamView::WordExamView;
    QWidget* stepView() override { return this; }
    void startStep(const StepLesson& lesson) override { start(lesson.allSubArray); }
    void cleanStep() override { backEvent(); }
};

/// A slide player on the learn tab: started with the slides and the per-slide lines; Back closes
/// its download pop-up and its slide video.
template <class Player> class LearnStep : public Player, public LessonStep {
public:
    explicit LearnStep(QWidget* screen) : Player(screen) {}
    QWidget* stepView() override { return this; }
    void startStep(const StepLesson& lesson) override { this->start(lesson.pvArray, lesson.msArray); }
    void cleanStep() override { this->cleanAll(); }
    DownLoadGroup* downLoadPopUp() const override { return this->downLoadGroup(); }
    bool closeVideo() override {
        if (!ScreenChrome::isShown(this->videoGroup()) || !this->videoUi()) return false;
        this->videoUi()->cleanVideo();
        return true;
    }
};

} // namespace

LessonSteps::Steps& LessonSteps::steps() {
    static Steps s(QStringLiteral("no lesson step in this build named"));
    return s;
}

void LessonSteps::registerBuiltIn() {
    registerStep(kListWordView, [](QWidget* screen) -> LessonStep* { return new ListWordStep(screen); });
    registerStep(kRecordView, [](QWidget* screen) -> LessonStep* { return new RecordStepView(screen); });
    registerStep(kLearnClassView, [](QWidget* screen) -> LessonStep* {
        auto* step = new LearnStep<LearnClassView>(screen);
        // The controller retitles this screen when the player opens a neighbouring lesson.
        step->setHostScreen(dynamic_cast<LessonScreen*>(screen));
        return step;
    });
    registerStep(kPhoneticLearnClassView, [](QWidget* screen) -> LessonStep* {
        return new LearnStep<PhoneticLearnClassView>(screen);
    });
    registerStep(kWordExamView, [](QWidget* screen) -> LessonStep* { return new WordExamStep(screen); });
}
