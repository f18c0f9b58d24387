#pragma once
// The steps that the lesson screens (ClassView, PlayPhoneticView) show on their tabs, as the
// screens use them, and the registry through which a screen makes them by name: each step's
// library registers its factory at start-up; a screen goes without a step whose factory is
// not installed (that tab then shows nothing).
#include "core/Registry.h"
#include "core/Value.h"

class DownLoadGroup;
class QWidget;

namespace ThreeStep {

/// The lesson the loader has published, as the steps take it.
struct StepLesson {
    ArrayPtr pvArray;     // one SlidePicture per slide
    ArrayPtr msArray;     // per slide, its LessonLine list
    ArrayPtr allSubArray; // every line of the lesson in order
};

class LessonStep {
public:
    virtual ~LessonStep() = default;
    /// The step's widget (a child of the screen that made it).
    virtual QWidget* stepView() = 0;
    /// Opens the step on the lesson (each time its tab is chosen).
    virtual void startStep(const StepLesson& lesson) = 0;
    /// Stops what the step runs: its tab is left, or the screen.
    virtual void cleanStep() = 0;
    /// Called right after startStep() when the record step opens after the rating prompt.
    virtual void fristCome() {}
    /// The learn step's download pop-up (null for the others).
    virtual DownLoadGroup* downLoadPopUp() const { return nullptr; }
    /// Closes the learn step's slide video when it shows; true when it did.
    virtual bool closeVideo() { return false; }
};

namespace LessonSteps {
/// The three-step slide player, the word-ordering quiz and the record step of ClassView.
inline const QString kLearnClassView = QStringLiteral("LearnClassView");
inline const QString kWordExamView = QStringLiteral("WordExamView");
inline const QString kRecordView = QStringLiteral("RecordView");
/// The letter slide player and the word-order step of PlayPhoneticView (its record step is
/// kRecordView too).
inline const QString kPhoneticLearnClassView = QStringLiteral("PhoneticLearnClassView");
inline const QString kListWordView = QStringLiteral("ListWordView");

using Steps = Registry<LessonStep, QWidget*>;
Steps& steps();
/// Registers (or, with an empty factory, removes) the step of a name.
inline void registerStep(const QString& name, Steps::Factory factory) {
    steps().add(name, std::move(factory));
}
/// A new step of that name for a screen, or null when none is registered.
inline LessonStep* create(const QString& name, QWidget* screen) {
    return steps().create(name, screen);
}
/// Registers the steps built in this library.
void registerBuiltIn();
} // namespace LessonSteps

} // namespace ThreeStep
