#pragma once
// What the exam engine needs of the runner panel, its result bar and the exercise pages.
// The engine holds them through these interfaces only; the widgets implement them.
#include "core/Value.h"
#include "core/records/ExerciseItem.h"
#include "shell/BackInterfaces.h"

#include <QList>
#include <QString>

namespace Exam {

/// The result bar at the bottom of a runner, with its confirm button.
class IExamResultBar {
public:
    virtual ~IExamResultBar() = default;
    /// "disable", "select", "right" or "wrong".
    virtual QString currentState() const = 0;
    virtual void setCurrentState(const QString& state) = 0;
    /// The explanation shown in the "wrong" state.
    virtual void setExplain(const QString& text) = 0;
};

/// The runner panel as the engine calls it.
class IExamRunner {
public:
    virtual ~IExamRunner() = default;
    virtual IExamResultBar* resultGroup() = 0;
    /// Shows both counters in the runner's progress bar.
    virtual void setAnswerState(unsigned rightNum, unsigned wrongNum) = 0;
    /// Prebuilds the page of the next item in the spare holder.
    virtual void creatOtherExam() = 0;
    /// Slides on to the next page, or to the streak or end card.
    virtual void gotoNextExam() = 0;
    /// Appends the next item to the chat page.
    virtual void addNextSound() = 0;
    virtual void closeExam() = 0;
    virtual void removeCelebrate() = 0;
    /// The input blocker over the page area (shown after a wrong pair).
    virtual void setNoClickRectVisible(bool visible) = 0;
};

/// The kinds of exercise page; the engine binds and forgets a page by its kind.
enum class PageKind {
    Ordering,     // ArrayExamGroup: "array", "wordArray"
    WordMeaning,  // ChooseWordGroup: "wordPractise"
    Choice,       // ChooseExamGroup: "choose"
    Pairing,      // MatchExamGroup: "match", "wordMatch"
    SoundPairing, // MatchSoundGroup: "matchSound"
    VerbFill,     // FillVerbsExamGroup: "fillVerbs"
    WordFill,     // FillWordExamGroup: "fillWord"
    Chat,         // DialogueSoundGroup: "listenRecord", "recordListen"
    HandWriting,  // the phonetics engine's hand-writing page
};
constexpr int kPageKinds = int(PageKind::HandWriting) + 1;

/// What every exercise page offers its engine. Its backClean() calls the engine's
/// cleanAll(page) first.
class ExercisePage : public IBackClean {
public:
    virtual PageKind pageKind() const = 0;
    /// The item the page shows, as its init operation received it.
    virtual ExerciseItem examAc() const = 0;
};

/// A chat bubble that may hold one of the learner's recordings.
class IChatBubble {
public:
    virtual ~IChatBubble() = default;
    virtual BytesPtr recordBtype() const = 0;
    virtual void setRecordBtype(const BytesPtr& recording) = 0;
};

/// The listen-and-record chat page: its bubble list `soundGroup`, in order; elements that
/// are not chat bubbles holding recordings appear as null.
class IChatPage : public ExercisePage {
public:
    virtual QList<IChatBubble*> soundGroupBubbles() const = 0;
};

// The answer widgets that the judge keeps hold of between taps.
class IPairTile {
public:
    virtual ~IPairTile() = default;
};
class IVerbField {
public:
    virtual ~IVerbField() = default;
};
class IWordField {
public:
    virtual ~IWordField() = default;
};

} // namespace Exam
