#pragma once
// The exam engine of the phonetics course: one object for the whole app, the twin of the
// textbook engine (both are ExamCore). What it does its own way:
//   - letter selection ("selectPhonetic"): the tiles the learner selects are kept by their
//     positions and judged against the letters the word marks;
//   - hand-writing ("writeExam"): confirming plays the line, shows the tip and turns the
//     button into "继续" (type "write"); nothing is judged or counted;
//   - pairing: a found pair plays only the clean sound; every mismatch blocks the page, is
//     recorded as a wrong result and counts, in every run;
//   - break-through runs ("breakKana", "breakExam") fail at their third wrong answer;
//   - rating by the share of wrong answers (getExamRate), strict for culture runs;
//   - the wrong-answer book lives in memory only; lists are put into the store without
//     saving, and a wrong answer saves the store (with the marks on the cached items).
//
// Runs and their lists (`generateExamAc`):
//   "phoneticSelectExam" letter selection over a sound lesson's example words (cached per
//                        level, reshuffled on every reuse)
//   "recordPhoneticUi"   listen-and-record of the example words (cached per level)
//   "phoneticExam"       sound-to-symbol pairing of a chapter exam
//   "cultureExam"        writing, ordering and pairing of a culture lesson
//   "breakKana", "kanaExam", "kana", "kanaWriteExam"  the kana runs
//   and the textbook's "book", "word", "preWord", "verbs", "phoneticUi", "recordUi",
//   "exam", "breakExam", "wrongTest".
// Requests whose `bookNum` is "100" (the full-screen runs) are never cached.
#include "exam/ExamCore.h"
#include "phonetics/PhoneticSeams.h"

namespace PhoneticExam {

namespace RunType {
inline const QString SELECT = QStringLiteral("phoneticSelectExam");
inline const QString RECORD = QStringLiteral("recordPhoneticUi");
inline const QString CHAPTER_EXAM = QStringLiteral("phoneticExam");
inline const QString CULTURE = QStringLiteral("cultureExam");
inline const QString BREAK_KANA = QStringLiteral("breakKana");
inline const QString KANA = QStringLiteral("kana");
inline const QString KANA_EXAM = QStringLiteral("kanaExam");
inline const QString KANA_WRITE = QStringLiteral("kanaWriteExam");
/// The key part of the full-screen runs, which are built anew every time.
inline const QString FULL_SCREEN = QStringLiteral("100");
} // namespace RunType

/// Item and page types of the phonetics engine's own pages.
inline const QString SELECT_PHONETIC = QStringLiteral("selectPhonetic");
inline const QString WRITE_EXAM = QStringLiteral("writeExam");
inline const QString MATCH_SOUND = QStringLiteral("matchSound");

class ExamAs : public Exam::ExamCore<ExamAs> {
public:
    /// Made by getInstance(), with an empty wrong-answer book.
    explicit ExamAs(Token);

    /// The run reached its normal end (set by the runner; not by a failed break-through).
    bool isFinishExam = false;
    /// The letter selection: positions of the selected tiles, in the order of selection.
    QList<unsigned> pHasSelectStr;

    /// Every run starts with a new result record and both counters at 0.
    void startExam(Exam::IExamRunner* runner) override;
    /// After a wrong-answer test the entries answered right leave the book; in every case
    /// the verb page's fields are dropped.
    void cleanWrong();
    SoundPlayerCore& player() override;

    /// 1 without a wrong answer, 2 for at most a tenth wrong, 3 for at most a fifth, else 0
    /// (a run without items too); a culture run rates 1 or 0, a "kanaWriteExam" run 0.
    unsigned getExamRate() const override;
    void rateRun() override {}
    void runFinished() override { isFinishExam = true; }
    void disposeRun(Exam::IExamRunner* runner) override;

    void cleanAll(Exam::ExercisePage* page) override;
    using ExamCore::upAnswer;
    /// Letter tiles of a letter-selection page; ordering tiles as the textbook engine.
    void upAnswer(Exam::IOrderTile* tile) override;
    /// Without a copy (a letter deselected), only the placed count goes down.
    void resetArrayAnswer(Exam::IOrderTile* tile) override;

protected:
    void beginRun(const QString& type) override;
    QString cacheKey(const ExamRequest& request) const override;
    ArrayPtr buildList(const QString& type, const ExamRequest& request, const ExamSource& source) override;
    void storeList(const QString& key, const ArrayPtr& list) override;
    void reuseList(const QString& type, const ArrayPtr& list) override;
    bool shuffleWordsFirst(const ExamRequest& request) const override;
    bool breakFailed() const override { return wrongNum() >= 3; }
    void addWrongItem(const ExerciseItem& item) override;
    bool judgeOther(const QString& type) override;
    void pagePresented(Exam::ExercisePage* page) override;
    bool pairFoundPlaysLine() const override { return false; }
    bool mismatchBlocks(bool) const override { return true; }
    bool countsEveryMismatch() const override { return true; }
};

} // namespace PhoneticExam
