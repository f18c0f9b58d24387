#pragma once
// What the exam engine needs of the runner panel, its result bar and the exercise pages.
// The engine holds them through these interfaces only; the widgets implement them.
#include "core/Value.h"
#include "core/records/ExerciseItem.h"
#include "core/records/MatchTile.h"
#include "shell/BackInterfaces.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>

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
    /// Sets the confirm button's type directly, apart from the bar's state (the phonetics
    /// engine's hand-writing step); a bar without such a type ignores it.
    virtual void setButtonType(const QString& type) {}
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
    /// The engine binds another runner: this one keeps the state of its run, so that it can
    /// go on with it when it is reopened.
    void keepRun(std::shared_ptr<void> run) { m_keptRun = std::move(run); }
    std::shared_ptr<void> takeKeptRun() { return std::exchange(m_keptRun, nullptr); }
    bool hasKeptRun() const { return m_keptRun != nullptr; }

private:
    std::shared_ptr<void> m_keptRun;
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
    /// The learner's bubble with a recording.
    virtual void addSound(const BytesPtr& recording) = 0;
    /// The learner's bubble without recording (silent reading).
    virtual void addPartenSound() = 0;
    /// Appends the next chat item to this page.
    virtual void addNextSound(const ExerciseItem& item) = 0;
};

// The answer widgets that the judge keeps hold of between taps.

/// A pairing tile: its record (label, key, explanation, line), its column ("left" or
/// "right"), whether it is a sound tile, and its look.
class IPairTile {
public:
    virtual ~IPairTile() = default;
    virtual MatchTile btnData() const = 0;
    virtual QString column() const = 0;
    virtual bool isSound() const { return false; }
    /// "normal" or "select".
    virtual void setTileState(const QString& state) = 0;
    /// "rightSelect" (fades, then stays inert) or "wrongSelect" (fades back to "normal").
    virtual void showEffect(const QString& effect) = 0;
};

/// A text field of a fill-in page (verb person fields and the word field).
class IFillField {
public:
    virtual ~IFillField() = default;
    virtual QString resultTxt() const = 0;
    virtual void setResultTxt(const QString& text) = 0;
    /// "normal" or "select".
    virtual void setFieldState(const QString& state) = 0;
    /// Compares the text with the answer, shows itself right or wrong; true when right.
    virtual bool check() = 0;
};
class IVerbField : public IFillField {
public:
    /// Row index on its page.
    virtual int btnNum() const = 0;
    /// While held, the hint shows the answer and plays its line.
    virtual void controlTips(bool show) = 0;
};
class IWordField : public IFillField {};

/// A tile of an ordering page's pool.
class IOrderTile {
public:
    virtual ~IOrderTile() = default;
    /// The word (text) or word record the tile stands for.
    virtual Value acObj() const = 0;
    virtual QString buttonText() const = 0;
    /// "noSelect" (tappable) or "select".
    virtual void setTileState(const QString& state) = 0;
    /// Letter tiles (the phonetics letter selection): the 1-based position of the letter in
    /// the word, and whether the tile is selected now (it switches itself before it reports).
    virtual unsigned pNum() const { return 0; }
    virtual bool isSelected() const { return false; }
};

/// A copy of a tile placed in the answer rows.
struct PlacedTile {
    QString buttonText;
    Value acObj;
    IOrderTile* parentButton = nullptr;
};

/// The ordering page: its solution, prompt, tile pool and answer rows.
class IOrderingPage : public ExercisePage {
public:
    /// The solution in order (words of a sentence, or word records).
    virtual ArrayPtr arrayAc() const = 0;
    /// The order the engine expects the copies in: the solution itself, unless the item
    /// brings an order of its own (the phonetics course's ordering items).
    virtual ArrayPtr rightAc() const { return arrayAc(); }
    /// The prompt (for word ordering: the words joined by ",").
    virtual QString promptText() const = 0;
    /// Places a copy of the tile in the answer rows.
    virtual void decideAddElement(const PlacedTile& copy) = 0;
    /// Takes the placed copy of the tile out of the answer rows and reflows them.
    virtual void resetArryAnswer(IOrderTile* tile) = 0;
    /// The answer rows in order, each with its placed copies in order.
    virtual QList<QList<PlacedTile>> answerRows() const = 0;
    /// Pool and rows take taps (false once the page is judged).
    virtual void setTakesTaps(bool on) = 0;
};

/// The choice and word-meaning pages: their option list.
class IChoicePage : public ExercisePage {
public:
    virtual void setOptionsTakeTaps(bool on) = 0;
};

/// The verb fill-in page: its keyboard area.
class IVerbPage : public ExercisePage {
public:
    /// Collapses (height 0) and hides the keyboard area.
    virtual void collapseKeyboard() = 0;
};

/// The word fill-in page: its one field.
class IWordFillPage : public ExercisePage {
public:
    virtual IWordField* fillBtn() = 0;
};

} // namespace Exam
