// The word quiz's judge over scripted runners, pages and strips: the commands of the confirm
// button's labels, word practise judged on its first tap with the 500 ms step, choice items
// judged on confirm with a repeat item after a wrong answer, and the word-ordering verdict over
// right, wrong and partly placed answers.
#include "QuizRig.h"
#include "core/Random.h"
#include "exam/OrderTileDouble.h"
#include "platform/fake/FakeSoundOutput.h"
#include "support/TestEnv.h"
#include "threestep/ControlExam.h"
#include "threestep/CreatExamData.h"
#include "threestep/WordOrderItem.h"

#include <QtTest>

using namespace NewPlayer;
using quiz::linesOf;

namespace {

// Keeps what the judge writes to the strip. It starts as "disable", so a later "select", "right"
// or "wrong" can only have come from the judge.
struct Strip : IQuizStrip {
    QString state = QStringLiteral("disable");
    QString explain;
    bool last = false;
    bool shown = false;
    QString currentState() const override { return state; }
    void setCurrentState(const QString& s) override { state = s; }
    void setExplain(const QString& t) override { explain = t; }
    void setLast(bool on) override { last = on; }
    void showStrip() override { shown = true; }
};

// One double for both choice and practise pages; the kind passed in tells them apart. The counters
// record calls from the judge: prompts for playMp3(), cleaned for cleanAll().
struct ChoicePage : IWordChoicePage {
    QuizPageKind kind;
    ObjectPtr item;
    Strip strip;
    // Starts open, so a false value shows that the judge has locked the options.
    bool takes = true;
    int prompts = 0;
    int cleaned = 0;
    ChoicePage(QuizPageKind k, ObjectPtr i) : kind(k), item(std::move(i)) {}
    QuizPageKind quizKind() const override { return kind; }
    ObjectPtr quizItem() const override { return item; }
    IQuizStrip* quizStrip() override { return &strip; }
    void cleanAll() override { ++cleaned; }
    void setOptionsTakeTaps(bool on) override { takes = on; }
    void playMp3() override { ++prompts; }
};

using Tile = OrderTileDouble;

// Answer rows of two copies each, filled from the top.
struct OrderPage : IWordOrderPage {
    // Holds the item built from the text, with the word list that arrayAc() hands to the judge.
    WordOrderItem item;
    Strip strip;
    // The copies in the order they were placed. Rows are worked out from this order, so removing
    // one copy moves the later ones up.
    QList<Exam::PlacedTile> placed;
    bool takes = true;
    explicit OrderPage(const QString& eSub) {
        LessonLine line = LessonLine::create();
        line.setESub(eSub);
        // fromLine() gives no item for fewer than 3 or more than 19 pieces, and the result is
        // dereferenced unchecked, so a test must pass a text within that range.
        item = *WordOrderItem::fromLine(line);
        item.set(QStringLiteral("type"), ControlExam::ARRAY);
    }
    QuizPageKind quizKind() const override { return QuizPageKind::Ordering; }
    ObjectPtr quizItem() const override { return item.object(); }
    IQuizStrip* quizStrip() override { return &strip; }
    void cleanAll() override { placed.clear(); }
    QStringList arrayAc() const override { return item.listAc(); }
    void decideAddElement(const Exam::PlacedTile& c) override { placed.append(c); }
    // Finds the copy by its pool tile, not by its word, since two tiles may carry the same word.
    // It returns straight after the removal, so the loop never goes on over the shortened list; a
    // tile without a copy changes nothing.
    void resetArryAnswer(Exam::IOrderTile* tile) override {
        for (int i = 0; i < placed.size(); ++i)
            if (placed.at(i).parentButton == tile) return void(placed.removeAt(i));
    }
    // Three rows come back whatever is placed, so some may be empty: "Je suis content" gives two
    // copies, one copy and none. The index is capped at 2, so a seventh copy would join the third
    // row.
    QList<QList<Exam::PlacedTile>> answerRows() const override {
        QList<QList<Exam::PlacedTile>> rows(3);
        for (int i = 0; i < placed.size(); ++i)
            rows[qMin(2, i / 2)].append(placed.at(i));
        return rows;
    }
    void setTakesTaps(bool on) override { takes = on; }
};

// A right option carries the number 1 and a wrong one the string "0", the same value the builder
// gives its distractors.
ChoiceRow rowOf(bool right, const QString& examType) {
    ChoiceRow row = ChoiceRow::create();
    if (right)
        row.setRight(1);
    else
        row.setRight(QStringLiteral("0"));
    row.setExamType(examType);
    return row;
}

} // namespace

class TestWordQuizJudge : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;

    // The judge is a singleton shared by all tests, so each one hands over its own runner with
    // startExam() before it presents a page.
    ControlExam& judge() { return ControlExam::getInstance(); }
    QStringList takeSounds() { return quiz::takeSounds(*sound); }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        sound = FakeSound::install();
        // creatWordExam() draws its lines and options at random; a fixed sequence keeps the items
        // the same on every run.
        Random::setSource([n = 0]() mutable { return std::fmod(0.37 * ++n, 1.0); });
    }
    void cleanup() {
        Random::setSource({});
        env.reset();
        sound.reset();
    }

    // Choice items ("wordChoose" and fixed questions): what each label sequence leads to.
    void confirmLabels_data() {
        QTest::addColumn<QString>("itemType");
        QTest::addColumn<bool>("answerRight");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("stripState");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<QStringList>("sounds");
        const QString wc = WordQuizItem::WORD_CHOOSE, fixed = QStringLiteral("choose");
        // The labels are pressed in turn and calls is the full record expected from the runner.
        // "确认" judges: first the new counts (right, wrong), then the bottom strip. "继续" only moves
        // on.
        QTest::newRow("right, then on")
            << wc << true << QStringList{"确认", "继续"} << QStringList{"counts 1 0", "bottom right", "next"}
            << "right" << 0 << QStringList{"right.mp3"};
        QTest::newRow("wrong: a repeat of the line")
            << wc << false << QStringList{"确认"} << QStringList{"counts 0 1", "bottom wrong"} << "wrong" << 1
            << QStringList{"wrong.mp3"};
        // The answer is as wrong as in the row above, but the item's type is not "wordChoose", so
        // no repeat joins the list.
        QTest::newRow("fixed question wrong: no repeat")
            << fixed << false << QStringList{"确认"} << QStringList{"counts 0 1", "bottom wrong"} << "wrong"
            << 0 << QStringList{"wrong.mp3"};
        // Starting over zeroes the counts and reports them before it asks the runner to begin
        // again. The strip keeps its verdict and no second sound plays.
        QTest::newRow("right, then start over")
            << wc << true << QStringList{"确认", "重新开始"}
            << QStringList{"counts 1 0", "bottom right", "counts 0 0", "again"} << "right" << 0
            << QStringList{"right.mp3"};
        // The repeat added by the wrong answer is still in the list afterwards: the judge asks the
        // runner to begin again and does not rebuild the list itself.
        QTest::newRow("wrong, then once more")
            << wc << false << QStringList{"确认", "再来一次"}
            << QStringList{"counts 0 1", "bottom wrong", "counts 0 0", "again"} << "wrong" << 1
            << QStringList{"wrong.mp3"};
        // Labels have to match exactly: a similar word, an empty label and "继续" with a trailing
        // blank are all ignored. Nothing is judged, so the strip stays at "select" and the options
        // stay open.
        QTest::newRow("other labels do nothing") << wc << true << QStringList{"确定", "", "继续 "}
                                                 << QStringList{} << "select" << 0 << QStringList{};
    }
    void confirmLabels() {
        QFETCH(QString, itemType);
        QFETCH(bool, answerRight);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, calls);
        QFETCH(QString, stripState);
        QFETCH(int, repeats);
        QFETCH(QStringList, sounds);
        // The item has to come from a list the builder holds, because a wrong answer makes the
        // builder append a repeat to that list.
        const ArrayPtr list =
            CreatExamData::getInstance().creatWordExam(linesOf(5), WordQuizItem::WORD_CHOOSE);
        WordQuizItem item(list->at(2));
        if (itemType != WordQuizItem::WORD_CHOOSE) item.set(QStringLiteral("type"), itemType);
        // Set for right answers too, so the check further down can show that the explanation
        // reaches the strip only after a wrong one.
        item.setExplain(QStringLiteral("B:mot1/词1"));
        quiz::Runner runner;
        ChoicePage page(QuizPageKind::Choice, item.object());
        judge().startExam(&runner);
        judge().getPresentExam(&page);
        // Presenting a choice page plays its prompt once, without a tap.
        QCOMPARE(page.prompts, 1);
        // The tap only stores the answer and enables the strip. The runner hears nothing until a
        // label is pressed.
        judge().upAnswer(rowOf(answerRight, QStringLiteral("choose")), QStringLiteral("choose"));
        QCOMPARE(page.strip.state, QStringLiteral("select"));
        QVERIFY(runner.lines.isEmpty()); // judged on confirm only
        for (const QString& l : labels)
            judge().estimateExam(l);
        QCOMPARE(runner.lines, calls);
        QCOMPARE(page.strip.state, stripState);
        QCOMPARE(list->size(), 5 + repeats);
        // A repeat goes to the end, behind the five first items, hence index 5; without one that
        // index doesn't exist.
        if (repeats) QCOMPARE(WordQuizItem(list->at(5)).examNum(), item.examNum());
        QCOMPARE(page.strip.explain, stripState == "wrong" ? QStringLiteral("B:mot1/词1") : QString());
        // The options lock once the answer is judged, so among the rows only the one with unknown
        // labels leaves them open.
        QCOMPARE(page.takes, stripState == "select");
        QCOMPARE(takeSounds(), sounds);
    }

    // Word practise: only the first tap counts; a right tap moves on 500 ms later.
    void practiseFirstTapCounts_data() {
        QTest::addColumn<QList<bool>>("taps");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("right at once") << QList<bool>{true} << "counts 1 0" << QStringList{"right.mp3"};
        QTest::newRow("wrong, then right")
            << QList<bool>{false, true} << "counts 0 1" << QStringList{"wrong.mp3", "right.mp3"};
        QTest::newRow("wrong twice, then right") << QList<bool>{false, false, true} << "counts 0 1"
                                                 << QStringList{"wrong.mp3", "wrong.mp3", "right.mp3"};
    }
    void practiseFirstTapCounts() {
        QFETCH(QList<bool>, taps);
        QFETCH(QString, counts);
        QFETCH(QStringList, sounds);
        const ArrayPtr list =
            CreatExamData::getInstance().creatWordExam(linesOf(4), WordQuizItem::WORD_PRACTISE);
        quiz::Runner runner;
        ChoicePage page(QuizPageKind::Practise, list->at(0).toObject());
        judge().startExam(&runner);
        judge().getPresentExam(&page);
        QVERIFY(judge().isUpdate());
        for (bool right : taps) {
            // Wrong taps must leave the options open, or the learner could not go on to the right
            // one. Only the right tap closes them, as checked after the loop.
            QVERIFY(page.takes);
            judge().upAnswer(rowOf(right, WordQuizItem::WORD_CHOOSE), WordQuizItem::WORD_CHOOSE);
        }
        // One report in total, however many taps were made.
        QCOMPARE(runner.lines, QStringList{counts});
        QVERIFY(!page.takes);
        QCOMPARE(takeSounds(), sounds);
        judge().estimateExam(ControlExam::SURE); // judged on tap: confirm does nothing
        // The fake scheduler's clock moves only when told to, so the edge can be tested without
        // waiting: nothing more after 499 ms, the step at 500 ms.
        env->fakes.scheduler->advance(ControlExam::kStepMs - 1);
        QCOMPARE(runner.lines, QStringList{counts});
        env->fakes.scheduler->advance(1);
        // After a practise tap the runner gets "next with strip", not the plain "next" that the
        // "继续" label gives on a choice page.
        QCOMPARE(runner.lines, (QStringList{counts, "next with strip"}));
    }

    void closingCancelsTheStep() {
        const ArrayPtr list =
            CreatExamData::getInstance().creatWordExam(linesOf(4), WordQuizItem::WORD_PRACTISE);
        quiz::Runner runner;
        ChoicePage page(QuizPageKind::Practise, list->at(0).toObject());
        // A second page of the other kind, presented first, so the test can tell which page
        // cleanAll() reaches when a practise page is the current one.
        ChoicePage choice(QuizPageKind::Choice, list->at(1).toObject());
        judge().startExam(&runner);
        judge().getPresentExam(&choice);
        judge().getPresentExam(&page);
        judge().upAnswer(rowOf(true, WordQuizItem::WORD_CHOOSE), WordQuizItem::WORD_CHOOSE);
        // Makes sure a step is really waiting; without this the silence after cleanAll() would
        // prove nothing.
        QVERIFY(judge().stepPending());
        judge().cleanAll();
        QCOMPARE(judge().rightNum(), 0u);
        QCOMPARE(choice.cleaned, 1); // the last choice page presented
        // Far beyond the 500 ms step, so a step that had survived cleanAll() would have reached
        // the runner by now.
        env->fakes.scheduler->advance(2000);
        // Still just the report of the tap. The counts went back to zero, but cleanAll() does not
        // announce that to the runner.
        QCOMPARE(runner.lines, QStringList{"counts 1 0"});
        // A runner that goes away is not called again.
        judge().startExam(&runner);
        // The runner is forgotten while its run is active, so the restart that follows has nobody
        // to report to.
        judge().forgetRunner(&runner);
        judge().estimateExam(ControlExam::RESTART);
        QCOMPARE(runner.lines, QStringList{"counts 1 0"});
    }

    // Word ordering of "Je suis content": "+w" taps the pool tile of w, "-w" takes its copy back.
    void ordering_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<bool>("right");
        QTest::addColumn<unsigned>("placed");
        const QString js = QStringLiteral("Je suis content");
        QTest::newRow("in order") << js << QStringList{"+Je", "+suis", "+content"} << true << 3u;
        QTest::newRow("two swapped") << js << QStringList{"+Je", "+content", "+suis"} << false << 3u;
        QTest::newRow("last word not last") << js << QStringList{"+content", "+Je", "+suis"} << false << 3u;
        // Both words are in their proper places, yet the verdict is wrong: an answer has to hold
        // all the words of the line.
        QTest::newRow("partly placed") << js << QStringList{"+Je", "+suis"} << false << 2u;
        // Taking "content" back leaves only "Je"; "suis" and "content" then follow in order, so an
        // earlier detour doesn't count against the answer.
        QTest::newRow("taken back and placed again")
            << js << QStringList{"+Je", "+content", "-content", "+suis", "+content"} << true << 3u;
        // Confirming is possible with no word placed, and it counts as a wrong answer.
        QTest::newRow("everything taken back") << js << QStringList{"+Je", "-Je"} << false << 0u;
        // With two copies to a row, the six words fill the rows as "Il a", "mal à" and "la tête.",
        // so the judge has to read them row by row, each from its start.
        QTest::newRow("over two rows")
            << QStringLiteral("Il a mal à la tête.")
            << QStringList{"+Il", "+a", "+mal", "+à", "+la", "+tête."} << true << 6u;
        // "la" and "à" change places across the border between the second and third row, so each
        // row's words look plausible and only the order over all rows is wrong.
        QTest::newRow("over two rows, one out of place")
            << QStringLiteral("Il a mal à la tête.")
            << QStringList{"+Il", "+a", "+mal", "+la", "+à", "+tête."} << false << 6u;
    }
    void ordering() {
        QFETCH(QString, line);
        QFETCH(QStringList, taps);
        QFETCH(bool, right);
        QFETCH(unsigned, placed);
        quiz::Runner runner;
        OrderPage page(line);
        // Keyed by word, so this test needs lines without a repeated word: a second equal word
        // would replace the first tile. Repeated words have their own test below.
        std::map<QString, std::unique_ptr<Tile>> tiles;
        for (const QString& w : page.arrayAc())
            tiles[w] = std::make_unique<Tile>(w);
        judge().startExam(&runner);
        judge().getPresentExam(&page);
        QCOMPARE(judge().allArrayNum(), unsigned(page.arrayAc().size()));
        QCOMPARE(judge().lastAnswer(), page.arrayAc().last());
        for (const QString& t : taps) {
            Tile* tile = tiles.at(t.mid(1)).get();
            if (t.startsWith(u'+')) {
                // The test marks the tile as chosen itself, so "noSelect" after a take-back shows
                // that the judge released the tile.
                tile->setTileState(QStringLiteral("select"));
                judge().upAnswer(tile, ControlExam::ARRAY);
            } else {
                judge().resetArrayAnswer(tile);
                QCOMPARE(tile->state, QStringLiteral("noSelect"));
            }
            // The judge's own count has to agree with the page after every single tap, not just at
            // the end.
            QCOMPARE(judge().arrayNum(), unsigned(page.placed.size()));
        }
        QCOMPARE(judge().arrayNum(), placed);
        QCOMPARE(page.strip.state, QStringLiteral("select")); // also with nothing placed
        judge().estimateExam(ControlExam::SURE);
        QVERIFY(!page.takes);
        QCOMPARE(page.strip.state, right ? QStringLiteral("right") : QStringLiteral("wrong"));
        // A wrong order shows the whole correct sentence on the strip; a right one leaves the
        // explanation empty.
        QCOMPARE(page.strip.explain, right ? QString() : line);
        QCOMPARE(runner.lines, QStringList{right ? "counts 1 0" : "counts 0 1"});
        QCOMPARE(takeSounds(), QStringList{right ? "right.mp3" : "wrong.mp3"});
    }

    // The second "le" tile is placed first and the first one fourth. The verdict is still right,
    // so answers are compared by their words and not by the tiles they came from.
    void equalWordsAreInterchangeable() {
        quiz::Runner runner;
        OrderPage page(QStringLiteral("le chat et le chien"));
        Tile le1(QStringLiteral("le")), le2(QStringLiteral("le")), chat(QStringLiteral("chat")),
            et(QStringLiteral("et")), chien(QStringLiteral("chien"));
        judge().startExam(&runner);
        judge().getPresentExam(&page);
        for (Tile* t : {&le2, &chat, &et, &le1, &chien})
            judge().upAnswer(t, ControlExam::ARRAY);
        judge().estimateExam(ControlExam::SURE);
        QCOMPARE(page.strip.state, QStringLiteral("right"));
    }
};

// No GUI application is created here, so the pages, strips and tiles the judge works with have to
// stay free of widgets.
QTEST_GUILESS_MAIN(TestWordQuizJudge)
#include "tst_wordquizjudge.moc"
