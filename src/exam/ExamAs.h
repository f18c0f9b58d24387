#pragma once
// The exam engine of the textbook course: one object for the whole app. It holds the
// settings the course controller copies in before a run, the state of the run in progress,
// its bindings to the runner and the page on screen, and the wrong-answer book, which it
// keeps in the app-wide store under "wrongArray" and saves after every change.
//
// Runs and their lists (`generateExamAc`):
//   "book"          sentence ordering of a text lesson (a copy of its lines)
//   "word"/"preWord" word items of a word list (a copy; the lists titled "法语数字" and
//                   "月份" are shuffled first)
//   "verbs"         verb pairing and fill-in per verb group of a verbs page
//   "grammerVideo"  the questions of a grammar exercise file
//   "recordUi"      listen-and-record chat of a lesson's slides
//   "phoneticUi"    listen-and-record chat of a phonetics page
//   "exam"          the unit test of a book, made of the book's practice lists
//   "breakExam"     a break-through run, built anew every time
//   "wrongTest"     the wrong-answer book itself
// Lists are cached per run under the run type followed by its key part: `grammerNum` for
// "grammerVideo", `num` for "phoneticUi", `bookNum` for the others; break-through runs and
// wrong-answer tests are not cached, nor are requests without a book number.
#include "exam/ExamCore.h"

#include <memory>

namespace Exam {

class ExamAs : public ExamCore<ExamAs> {
public:
    /// Made by getInstance(); its creation reads the wrong-answer book.
    explicit ExamAs(Token);

    /// The runner's item list is ready: a first run gets a new result record and counts
    /// from 0; later runs go on with the record and counts until a runner is disposed.
    void startExam(IExamRunner* runner) override;
    /// A runner is disposed: a new empty result record and both counters 0.
    void overClean();
    /// After a wrong-answer test: the entries answered right leave the book, which is
    /// saved. In every case the verb page's fields are dropped.
    void cleanWrong();
    /// A wrong answer: the item is marked and put first in the book, and the store saved,
    /// unless it is marked already or the run is a break-through run. True when added.
    bool putInWrongBook(const ExerciseItem& item);

    /// The engine's own player, Exam::CustomPlayMp3.
    SoundPlayerCore& player() override;

    /// Rate of the run by its share of right answers: 1 from 0.9, 2 from 0.7, 3 from 0.6,
    /// 4 from 0.5, else (and for a run without items) 0.
    unsigned getExamRate() const override;
    /// The level of a rate in a test: rate 1 gives 3, 2 gives 2, 3 gives 1, 4 gives 0 and
    /// 0 gives -1.
    static int levelOfRate(unsigned rate);
    /// In a test, writes the level into the run's request and the result record.
    void estimateExamRate();
    void rateRun() override { estimateExamRate(); }
    /// A runner is disposed: sounds stopped, the run's counters and record reset, the book
    /// cleaned after a wrong-answer test, and the runner no longer called.
    void disposeRun(IExamRunner* runner) override;

protected:
    void beginRun(const QString& type) override;
    QString cacheKey(const ExamRequest& request) const override;
    ArrayPtr buildList(const QString& type, const ExamRequest& request, const ExamSource& source) override;
    /// The word lists titled "法语数字" and "月份" are shuffled first.
    bool shuffleWordsFirst(const ExamRequest& request) const override;
    void storeList(const QString& key, const ArrayPtr& list) override;
    /// A break-through run fails at 2 wrong answers that are at least a quarter of its items.
    bool breakFailed() const override;
    void recordFinish() override;
    void addWrongItem(const ExerciseItem& item) override { putInWrongBook(item); }

private:
};

} // namespace Exam
