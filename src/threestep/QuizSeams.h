#pragma once
// What the word quiz's judge (ControlExam) needs of its runners, the pages and the result
// strips. The judge holds them through these interfaces only; the widgets implement them.
// A page or runner that goes away tells the judge (ControlExam::forgetPage, forgetRunner).
#include "core/Value.h"
#include "exam/ExamSeams.h"
#include "threestep/IClean.h"

#include <QList>
#include <QStringList>

namespace NewPlayer {

/// The result strip of a page with its confirm button.
class IQuizStrip : public Exam::IExamResultBar {
public:
    /// The button's `isLast`: the page's item is the last of the run.
    virtual void setLast(bool isLast) = 0;
    /// The strip comes into view (a word-practise page's strip is hidden until the run ends).
    virtual void showStrip() = 0;
};

enum class QuizPageKind {
    Ordering, // ArrayExamGroup: "array"
    Choice,   // ChooseExamGroup: "wordChoose" and fixed questions ("choose")
    Practise, // ChooseWordGroup: "wordPractise"
};

class IQuizPage : public IClean {
public:
    virtual QuizPageKind quizKind() const = 0;
    /// The item the page shows.
    virtual ObjectPtr quizItem() const = 0;
    virtual IQuizStrip* quizStrip() = 0;
};

/// The word-ordering page: its solution, tile pool and answer rows.
class IWordOrderPage : public IQuizPage {
public:
    /// The words in sentence order.
    virtual QStringList arrayAc() const = 0;
    /// Places the copy after the last placed copy.
    virtual void decideAddElement(const Exam::PlacedTile& copy) = 0;
    /// Takes the copy of the tile out and closes up the rows.
    virtual void resetArryAnswer(Exam::IOrderTile* tile) = 0;
    /// The answer rows from the top, each with its copies from left to right.
    virtual QList<QList<Exam::PlacedTile>> answerRows() const = 0;
    /// The pool and the answer rows take taps (off once judged).
    virtual void setTakesTaps(bool on) = 0;
};

/// The two choice pages: their option list and their prompt sound.
class IWordChoicePage : public IQuizPage {
public:
    virtual void setOptionsTakeTaps(bool on) = 0;
    /// Plays the asked line when the page's mode has a sound to play.
    virtual void playMp3() = 0;
};

/// A runner as the judge calls it.
class IQuizRunner {
public:
    virtual ~IQuizRunner() = default;
    /// Shows both counts on the progress bar.
    virtual void setAnswerState(unsigned right, unsigned wrong) = 0;
    /// Slides to the next item; with the strip of a right word-practise tap on the last item,
    /// shows that strip instead.
    virtual void gotoNextExam(IQuizStrip* strip = nullptr) = 0;
    /// Puts a choice page's strip into "right" or "wrong" (the word quiz only).
    virtual void setBottomBtn(IQuizStrip* strip, const QString& state) = 0;
    /// Runs again from a first item.
    virtual void reCreatExam() = 0;
};

} // namespace NewPlayer
