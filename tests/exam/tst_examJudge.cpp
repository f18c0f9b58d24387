// The textbook engine's confirm cycle with small pages: what a confirm press judges and what
// the result bar and the runner are told, pairing step by step, verb fields, counting,
// streaks, the break-through rule, rating and test levels, and the wrong-answer book.
#include "JudgeRig.h"
#include "core/records/LessonEntry.h"
#include "exam/CustomPlayMp3.h"
#include "platform/fake/FakeSoundOutput.h"

#include <QtTest>

using namespace Exam;
using namespace rig;

namespace {
/// Starts a practice run of `n` word items on the runner (cached under "word7").
void startPractice(ExamAs& engine, Runner& runner, int n = 4, const QString& type = QStringLiteral("word")) {
    // The callback puts the run on the runner, and the tests use that run at once, so it must have
    // fired by the time this returns. A failing QVERIFY leaves only this helper: the failure is
    // recorded, but the calling test carries on.
    QVERIFY(engine.generateExamAc(ExamRequest::create(type, 7), Value(fixtures::words(n)),
                                  [&] { engine.startExam(&runner); }));
}
// estimateExam() chooses its action by the button's label text, so the key is first turned into
// that text. In these tests "b" confirms an answer and "e" moves on from the result.
void press(const char* key) {
    ExamAs::getInstance().estimateExam(examText(key));
}
} // namespace

// The engine is a singleton with static state, so each test starts its own run. The usual order is
// startPractice(), getPresentExam() with the page, setLocalExamType() with the page's kind, then
// answers through upAnswer() or typeIn(), and last the press that judges them.
class TestExamJudge : public QObject {
    Q_OBJECT
private slots:
    void init() { openerSettings(); }
    void cleanup() {
        // QtTest calls cleanup() after each test and each data row, even a failed one, so no
        // engine state leaks into the next. The fake sound is released last, after the engine and
        // the player that load through it.
        ExamAs::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
        sound.reset();
    }

    void choiceCycle();
    void orderingAcceptsRepeatedWords_data();
    void orderingAcceptsRepeatedWords();
    void pairingSteps();
    void pairingCounts_data();
    void pairingCounts();
    void verbFields_data();
    void verbFields();
    void rating_data();
    void rating();
    void breakThroughRule_data();
    void breakThroughRule();
    void wrongBook();
    void otherLabels();
    void keptRunComesBack();

private:
    /// The loads of the engine's player, by file name.
    QStringList loads() const {
        // Keeps the journal's load entries in the order they happened and cuts each down to what
        // follows its last slash, so the expected lists do not depend on where the sound files
        // lie.
        QStringList out;
        for (const QString& l : sound->journal)
            if (l.startsWith(QLatin1String("load "))) out << l.section(u'/', -1);
        return out;
    }
    // Held by the test so that loads() can read the journal after the engine has played; cleanup()
    // lets go of it.
    std::shared_ptr<FakeSound> sound;
};

void TestExamJudge::choiceCycle() {
    TestEnv env;
    sound = FakeSound::install();
    ExamAs& engine = ExamAs::getInstance();
    Runner runner;
    startPractice(engine, runner);
    const ExerciseItem item = choiceItem();
    ChoicePage page(PageKind::Choice, item);
    // Set to false by hand, so the check below proves that presenting the page is what opens it
    // for taps.
    page.takesTaps = false;
    engine.getPresentExam(&page);
    ExamAs::setLocalExamType(QStringLiteral("choose"));
    QVERIFY(page.takesTaps);
    QCOMPARE(runner.bar.state, QStringLiteral("disable"));

    // An equal option that is not the item's own record is wrong.
    const ObjectPtr lookalike = Object::create();
    lookalike->set(QStringLiteral("option"), QStringLiteral("o1"));
    engine.upAnswer(Value(lookalike));
    // Choosing an option judges nothing yet; it only turns the button from disable to select. The
    // verdict comes with the confirm press.
    QCOMPARE(runner.bar.state, QStringLiteral("select"));
    press("b");
    QCOMPARE(runner.bar.state, QStringLiteral("wrong"));
    QCOMPARE(runner.bar.explain, QStringLiteral("因为"));
    QVERIFY(!page.takesTaps);
    QCOMPARE(runner.calls, QStringList{QStringLiteral("other")});
    QCOMPARE(runner.wrong, 1u);
    press("e");
    QCOMPARE(runner.bar.state, QStringLiteral("disable"));
    QCOMPARE(runner.calls.last(), QStringLiteral("next"));

    // The next page: the item's own option is right; the streak grows, the best is kept.
    ChoicePage second(PageKind::Choice, choiceItem());
    // The page kind is static and still "choose" from the first page, so it is not set again.
    engine.getPresentExam(&second);
    engine.upAnswer(second.item.ac()->at(0));
    // The last choice before the confirm press is the one judged. The option at index 1 is the
    // right one in choiceItem(); the other tests use indexes 0 and 2 to answer wrongly.
    engine.upAnswer(second.item.ac()->at(1)); // the learner may change the option
    press("b");
    QCOMPARE(runner.bar.state, QStringLiteral("right"));
    QCOMPARE(runner.right, 1u);
    QCOMPARE(loads(), QStringList{QStringLiteral("right.mp3")}); // no sound for the wrong one
    // The wrong answer on the first page added nothing to the streak, so one right answer makes
    // both the running streak and the stored best 1.
    QCOMPARE(engine.continueRight, 1u);
    QCOMPARE(engine.examAcData.continueRight(), 1u);
}

void TestExamJudge::orderingAcceptsRepeatedWords_data() {
    QTest::addColumn<QStringList>("solution");
    QTest::addColumn<QStringList>("taps"); // indexes into the pool, in tap order
    QTest::addColumn<QStringList>("back"); // pool indexes taken back after the taps
    QTest::addColumn<bool>("right");
    const QStringList s{QStringLiteral("je"), QStringLiteral("dis"), QStringLiteral("je"),
                        QStringLiteral("sais")};
    QTest::newRow("in order") << s << QStringList{"0", "1", "2", "3"} << QStringList{} << true;
    // Both "je" tiles carry the same text, so tapping 2, 1, 0, 3 still spells je dis je sais. The
    // order is judged by words, not by which tile was used.
    QTest::newRow("repeated word swapped") << s << QStringList{"2", "1", "0", "3"} << QStringList{} << true;
    QTest::newRow("two words swapped") << s << QStringList{"1", "0", "2", "3"} << QStringList{} << false;
    QTest::newRow("one left out") << s << QStringList{"0", "1", "3"} << QStringList{} << false;
    // Removing tile 2 leaves je dis sais: the gap closes, and three words against a solution of
    // four are wrong even though the last word is still last.
    QTest::newRow("taken back, last word last")
        << s << QStringList{"0", "1", "2", "3"} << QStringList{"2"} << false;
}

void TestExamJudge::orderingAcceptsRepeatedWords() {
    QFETCH(QStringList, solution);
    QFETCH(QStringList, taps);
    QFETCH(QStringList, back);
    QFETCH(bool, right);
    TestEnv env;
    sound = FakeSound::install();
    ExamAs& engine = ExamAs::getInstance();
    Runner runner;
    startPractice(engine, runner);
    // The solution is handed to the page, not stored in the item, which here carries only its
    // type.
    OrderPage page(ExerciseItem::create(QStringLiteral("array")), solution);
    std::vector<std::unique_ptr<Tile>> pool;
    // One tile per word, so a repeated word has two separate tiles, and a tile is taken back by
    // its own pointer. The pool is declared outside the pages because the second page uses its
    // tiles again.
    for (const QString& w : solution)
        pool.push_back(std::make_unique<Tile>(w));
    engine.getPresentExam(&page);
    ExamAs::setLocalExamType(QStringLiteral("array"));
    for (const QString& t : taps)
        engine.upAnswer(pool.at(t.toInt()).get());
    for (const QString& t : back)
        engine.resetArrayAnswer(pool.at(t.toInt()).get());
    // An incomplete answer already arms the button: the row with one word left out has three of
    // four placed and can still be confirmed.
    QCOMPARE(runner.bar.state, QStringLiteral("select"));
    press("b");
    QCOMPARE(runner.bar.state, right ? QStringLiteral("right") : QStringLiteral("wrong"));
    QVERIFY(!page.takesTaps);

    // Taking every copy back greys the button again.
    Runner other;
    startPractice(engine, other);
    OrderPage next(ExerciseItem::create(QStringLiteral("array")), solution);
    engine.getPresentExam(&next);
    engine.upAnswer(pool.at(0).get());
    engine.resetArrayAnswer(pool.at(0).get());
    QCOMPARE(other.bar.state, QStringLiteral("disable"));
    QCOMPARE(pool.at(0)->state, QStringLiteral("noSelect"));
}

void TestExamJudge::pairingSteps() {
    TestEnv env;
    sound = FakeSound::install();
    ExamAs& engine = ExamAs::getInstance();
    Runner runner;
    startPractice(engine, runner);
    // Two pairs: partner(i, true) is the tile that belongs to left tile i, and partner(i, false)
    // is one that does not.
    PairPage page(pairItem(2));
    engine.getPresentExam(&page);
    ExamAs::setLocalExamType(QStringLiteral("match"));
    PairTile* l0 = page.left.at(0).get();
    PairTile* l1 = page.left.at(1).get();

    engine.upAnswer(l0); // a tile labelled with a meaning plays nothing
    QCOMPARE(l0->state, QStringLiteral("select"));
    engine.upAnswer(l0); // the pending tile again: no selection
    QCOMPARE(l0->state, QStringLiteral("normal"));
    QVERIFY(!engine.preMatchBtn);
    engine.upAnswer(l0);
    engine.upAnswer(l1); // same column: the selection moves
    QCOMPARE(l0->state, QStringLiteral("normal"));
    QCOMPARE(l1->state, QStringLiteral("select"));
    // preMatchBtn holds the tile waiting for its partner and is null when nothing is pending. The
    // cast is there because QCOMPARE wants both sides to have the same type.
    QCOMPARE(engine.preMatchBtn, static_cast<IPairTile*>(l1));

    // A mismatch blocks the page and shows the pending tile's explanation.
    engine.upAnswer(page.partner(1, false));
    QCOMPARE(runner.bar.state, QStringLiteral("wrong"));
    QCOMPARE(runner.bar.explain, QStringLiteral("w1 = c1"));
    QCOMPARE(runner.calls, QStringList{QStringLiteral("block")});
    QCOMPARE(l1->effects, QStringList{QStringLiteral("wrongSelect")});
    // The French tile of the tap plays its line; the mismatch plays the pending tile's.
    QCOMPARE(loads(), QStringList{QStringLiteral("w1.mp3")});
    press("e"); // back to the open pairs
    // After a mismatch the same button that elsewhere leads to the next page only unblocks this
    // one, because pairs are still open.
    QCOMPARE(runner.calls.last(), QStringLiteral("unblock"));
    QCOMPARE(runner.bar.state, QStringLiteral("disable"));

    engine.upAnswer(l0);
    engine.upAnswer(page.partner(0, true));
    QCOMPARE(l0->effects, QStringList{QStringLiteral("rightSelect")});
    QCOMPARE(runner.calls.last(), QStringLiteral("unblock")); // not over yet
    // The second pair is tapped the other way round, French tile first, to show that either column
    // may start. That is why w1.mp3 comes before the second clean.mp3 in the list below, while
    // w0.mp3 follows the first.
    engine.upAnswer(page.partner(1, true));
    engine.upAnswer(l1);
    // Finding the last pair ends the page by itself: the taps have already judged every pair, so
    // no confirm press is needed.
    QCOMPARE(runner.calls.last(), QStringLiteral("other"));
    QCOMPARE(runner.bar.state, QStringLiteral("right"));
    // A found pair sounds, then the French tile tapped plays its line; the word's key is
    // the word itself, so the pair plays no line of its own.
    QCOMPARE(loads().mid(1),
             (QStringList{QStringLiteral("clean.mp3"), QStringLiteral("w0.mp3"), QStringLiteral("w1.mp3"),
                          QStringLiteral("clean.mp3"), QStringLiteral("right.mp3")}));
    // The page counts on both sides: one wrong for the mismatch and a single right for the
    // finished page, not one per pair.
    QCOMPARE(runner.right, 1u);
    QCOMPARE(runner.wrong, 1u);
    press("e");
    QCOMPARE(runner.calls.last(), QStringLiteral("next"));
}

void TestExamJudge::pairingCounts_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("pageType");
    QTest::addColumn<unsigned>("wrong");
    // Each row makes the same three mismatches. A plain pairing page in practice counts them as
    // one wrong answer, while a break-through run or a page of sound pairs counts each of them,
    // giving 3.
    QTest::newRow("practice") << "word"
                              << "match" << 1u;
    QTest::newRow("break-through") << "breakExam"
                                   << "match" << 3u;
    QTest::newRow("sound pairs, practice") << "word"
                                           << "matchSound" << 3u;
}

void TestExamJudge::pairingCounts() {
    QFETCH(QString, run);
    QFETCH(QString, pageType);
    QFETCH(unsigned, wrong);
    TestEnv env;
    sound = FakeSound::install();
    ExamAs& engine = ExamAs::getInstance();
    Runner runner;
    startPractice(engine, runner, 12);
    // The run itself is always started as word practice; the run column only decides whether this
    // flag is set on top of it.
    engine.isBreakExam = run == QLatin1String("breakExam");
    const bool soundPairs = pageType == QLatin1String("matchSound");
    // Two type names are in play: the item of a plain pairing page is a "wordMatch", but the page
    // kind given to the engine is "match". Sound pairs use "matchSound" for both.
    PairPage page(pairItem(2, soundPairs ? pageType : QStringLiteral("wordMatch")),
                  soundPairs ? PageKind::SoundPairing : PageKind::Pairing);
    engine.getPresentExam(&page);
    ExamAs::setLocalExamType(pageType);
    for (int i = 0; i < 3; ++i) { // three mismatches
        engine.upAnswer(page.left.at(0).get());
        engine.upAnswer(page.partner(0, false));
        // A mismatch of plain pairs blocks the page until "e" is pressed; sound pairs take the
        // next tap without it.
        if (!soundPairs) press("e");
    }
    for (int i = 0; i < 2; ++i) {
        engine.upAnswer(page.left.at(i).get());
        engine.upAnswer(page.partner(i, true));
    }
    // However many mismatches came before, finishing the pairs adds exactly one right answer.
    QCOMPARE(runner.wrong, wrong);
    QCOMPARE(runner.right, 1u);
}

void TestExamJudge::verbFields_data() {
    QTest::addColumn<int>("fields");
    QTest::newRow("six persons") << 6;
    QTest::newRow("four forms") << 4;
}

void TestExamJudge::verbFields() {
    QFETCH(int, fields);
    TestEnv env;
    sound = FakeSound::install();
    ExamAs& engine = ExamAs::getInstance();
    Runner runner;
    startPractice(engine, runner);
    VerbPage page(ExerciseItem::create(QStringLiteral("fillVerbs")), fields);
    engine.getPresentExam(&page);
    ExamAs::setLocalExamType(QStringLiteral("fillVerbs"));
    // Presenting the page selects the first field, so typing works without a tap on it.
    QCOMPARE(page.fields.front()->state, QStringLiteral("select"));

    engine.typeIn(QStringLiteral(" ")); // a space on an empty field is refused
    QCOMPARE(page.fields.front()->text, QString());
    // Each round types two characters, a0 into the first field, a1 into the second and so on, and
    // the enter key moves to the next field. The check at the top of the round proves the button
    // stays grey while a field is still empty.
    for (int k = 0; k < fields; ++k) {
        QCOMPARE(runner.bar.state, QStringLiteral("disable"));
        engine.typeIn(QStringLiteral("a"));
        engine.typeIn(QString::number(k));
        engine.typeIn(QStringLiteral("←┘"));
    }
    QCOMPARE(runner.bar.state, QStringLiteral("select"));
    QCOMPARE(page.fields.front()->state, QStringLiteral("select")); // wrapped to the first
    // The wrap has put the cursor back on the first field, which holds a0, so two deletions empty
    // it, and one empty field is enough to grey the button.
    engine.typeIn(QStringLiteral("del"));
    engine.typeIn(QStringLiteral("del"));
    QCOMPARE(runner.bar.state, QStringLiteral("disable"));
    engine.typeIn(examText("h")); // the hint key changes nothing
    QCOMPARE(page.fields.front()->text, QString());
    // The first field now holds x while the others keep a1, a2 and so on. One character arms the
    // button again, since what was typed is judged only on confirm.
    engine.typeIn(QStringLiteral("x"));
    QCOMPARE(runner.bar.state, QStringLiteral("select"));

    // One wrong field: one wrong answer in practice, the keyboard folds, no explanation.
    engine.isBreakExam = false;
    press("b");
    QVERIFY(!page.keyboard);
    QCOMPARE(runner.bar.state, QStringLiteral("wrong"));
    QCOMPARE(runner.bar.explain, QString());
    QCOMPARE(runner.wrong, 1u);
}

// The rate falls in steps with the share of right answers: 1 from 0.9, 2 at 0.7 and 0.8, 3 at 0.6,
// 4 at 0.5 and 0 at 0.4. The level is 4 minus the rate, except that rate 0 gives level -1.
void TestExamJudge::rating_data() {
    QTest::addColumn<unsigned>("right");
    QTest::addColumn<unsigned>("total");
    QTest::addColumn<unsigned>("rate");
    QTest::addColumn<int>("level");
    QTest::newRow("9/10") << 9u << 10u << 1u << 3;
    QTest::newRow("10/10") << 10u << 10u << 1u << 3;
    QTest::newRow("8/10") << 8u << 10u << 2u << 2;
    QTest::newRow("7/10") << 7u << 10u << 2u << 2;
    QTest::newRow("6/10") << 6u << 10u << 3u << 1;
    QTest::newRow("5/10") << 5u << 10u << 4u << 0;
    QTest::newRow("4/10") << 4u << 10u << 0u << -1;
    // 17/19 is about 0.895, which would round to 0.9; it must stay in the second step, so the
    // share is compared unrounded.
    QTest::newRow("17/19 just under 0.9") << 17u << 19u << 2u << 2;
    // With a total of 0 there is no share to compute, and the result has to be the lowest one,
    // rate 0 and level -1.
    QTest::newRow("no items") << 0u << 0u << 0u << -1;
}

void TestExamJudge::rating() {
    QFETCH(unsigned, right);
    QFETCH(unsigned, total);
    QFETCH(unsigned, rate);
    QFETCH(int, level);
    TestEnv env;
    sound = FakeSound::install();
    ExamAs& engine = ExamAs::getInstance();
    for (const bool test : {false, true}) {
        Runner runner;
        startPractice(engine, runner);
        const LessonEntry entry = LessonEntry::create();
        // The request wraps the entry's own object, so a level the engine writes through
        // partentObj can be read back from entry below.
        engine.partentObj = ExamRequest(entry.object());
        // Total and right count are set by hand after the start, so a run of four words can stand
        // for any share in the table.
        engine.allExamNum = total;
        engine.setRightNum(right);
        ExamAs::isExam = test;
        QCOMPARE(engine.getExamRate(), rate);
        engine.estimateExamRate();
        // The rate is worked out in both passes, but only a test stores a level, in the lesson
        // entry and in the run's data alike. In practice the field must be absent, not zero.
        QCOMPARE(entry.object()->has(QStringLiteral("level")), test);
        QCOMPARE(engine.examAcData.hasLevel(), test);
        if (test) {
            QCOMPARE(int(entry.object()->get(QStringLiteral("level")).toNumber()), level);
            QCOMPARE(engine.examAcData.level(), level);
        }
        // Ends the run while its runner still exists, since the runner is destroyed at the end of
        // each pass.
        engine.overClean();
    }
}

// A break-through fails only when there are at least two wrong answers and they make up at least a
// quarter of the items. So 1 of 4 passes despite being a quarter, 2 of 8 (0.25) fails, and 2 of 9
// (about 0.22) and 3 of 13 (about 0.23) pass.
void TestExamJudge::breakThroughRule_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("wrongs");
    QTest::addColumn<bool>("fails");
    QTest::newRow("1 of 4: under two") << 4 << 1 << false;
    QTest::newRow("2 of 8: a quarter") << 8 << 2 << true;
    QTest::newRow("2 of 9: under a quarter") << 9 << 2 << false;
    QTest::newRow("3 of 12") << 12 << 3 << true;
    QTest::newRow("3 of 13") << 13 << 3 << false;
}

void TestExamJudge::breakThroughRule() {
    QFETCH(int, items);
    QFETCH(int, wrongs);
    QFETCH(bool, fails);
    TestEnv env;
    sound = FakeSound::install();
    ExamAs& engine = ExamAs::getInstance();
    Runner runner;
    startPractice(engine, runner);
    engine.allExamNum = unsigned(items);
    engine.isBreakExam = true;
    ExamAs::isExam = true;
    for (int i = 0; i < wrongs; ++i) {
        // Checked before each wrong answer, so a failure may appear only with the last one: in the
        // row 3 of 12, two wrong answers are still under a quarter.
        QVERIFY(!engine.isBreakFail);
        ChoicePage page(PageKind::Choice, choiceItem());
        engine.getPresentExam(&page);
        ExamAs::setLocalExamType(QStringLiteral("choose"));
        engine.upAnswer(page.item.ac()->at(0));
        press("b");
    }
    QCOMPARE(engine.isBreakFail, fails);
    QCOMPARE(engine.wrongAc.size(), 0); // break-through items never reach the book
}

void TestExamJudge::wrongBook() {
    TestEnv env;
    sound = FakeSound::install();
    // Given a right answer of its own, so this entry can be told from the other one after the
    // restart.
    const ExerciseItem item = choiceItem(QStringLiteral("第一"));
    {
        // The block ends the engine reference, runners and pages before the engine is reset below;
        // afterwards the engine has to be fetched anew.
        ExamAs& engine = ExamAs::getInstance();
        engine.wrongAc.add(choiceItem()); // one entry before
        Runner runner;
        startPractice(engine, runner);
        ChoicePage page(PageKind::Choice, item);
        engine.getPresentExam(&page);
        ExamAs::setLocalExamType(QStringLiteral("choose"));
        engine.upAnswer(item.ac()->at(2));
        press("b");
        QCOMPARE(engine.wrongAc.size(), 2);
        // The newest entry goes to the front of the book, ahead of the one added before.
        QCOMPARE(engine.wrongAc.at(0), item);
        QVERIFY(item.isWrong());
        // Wrong again in another run: not added again.
        Runner second;
        startPractice(engine, second);
        ChoicePage again(PageKind::Choice, item);
        engine.getPresentExam(&again);
        ExamAs::setLocalExamType(QStringLiteral("choose"));
        engine.upAnswer(item.ac()->at(0));
        press("b");
        QCOMPARE(engine.wrongAc.size(), 2);
    }
    // Saved: after a restart the book starts with it, and one more wrong answer on it
    // leaves the book as it is.
    ExamAs::resetForTests();
    openerSettings();
    // The store is reopened before the first getInstance() call after the reset, so the new engine
    // starts from what was saved and not from anything left in memory.
    env.reopenStore();
    ExamAs& engine = ExamAs::getInstance();
    QCOMPARE(engine.wrongAc.size(), 2);
    const ExerciseItem stored = engine.wrongAc.at(0);
    // The stored entry was read back from the store, so it is recognised by its text and not
    // compared with item.
    QCOMPARE(stored.right(), QStringLiteral("第一"));
    Runner runner;
    // A run over the book is given an empty Value: the caller hands over no items.
    QVERIFY(engine.generateExamAc(ExamRequest::create(QStringLiteral("wrongTest")), Value(),
                                  [&] { engine.startExam(&runner); }));
    ChoicePage page(PageKind::Choice, stored);
    engine.getPresentExam(&page);
    ExamAs::setLocalExamType(QStringLiteral("choose"));
    engine.upAnswer(stored.ac()->at(0));
    press("b");
    QCOMPARE(engine.wrongAc.size(), 2);
    QCOMPARE(engine.wrongAc.at(0), stored);
}

void TestExamJudge::otherLabels() {
    TestEnv env;
    sound = FakeSound::install();
    ExamAs& engine = ExamAs::getInstance();
    Runner runner;
    startPractice(engine, runner);
    // A count other than zero, so the check at the end proves it was carried over into the run's
    // data.
    engine.setWrongNum(2);
    // A label that matches none of the known button texts is ignored and the runner hears nothing.
    engine.estimateExam(QStringLiteral("随便"));
    QVERIFY(runner.calls.isEmpty());
    press("k");
    QCOMPARE(runner.calls, QStringList{QStringLiteral("celebrate")});
    ExamAs::setLocalExamType(QStringLiteral("listenRecord"));
    press("f");
    QCOMPARE(runner.calls.last(), QStringLiteral("chat"));
    press("gg");
    QCOMPARE(runner.calls.last(), QStringLiteral("close"));
    // By the time the runner is told to close, the run's data is marked as finished and holds the
    // wrong count.
    QVERIFY(engine.examAcData.finishExam());
    QCOMPARE(engine.examAcData.wrongNum(), 2u);
}

void TestExamJudge::keptRunComesBack() {
    TestEnv env;
    sound = FakeSound::install();
    ExamAs& engine = ExamAs::getInstance();
    Runner practice, test;
    startPractice(engine, practice, 4);
    // Kept to compare by pointer later: coming back must restore this very list, not a new one of
    // the same length.
    const ArrayPtr practiceList = engine.examData;
    engine.setRightNum(2);
    engine.setWrongNum(1);
    // A test run in between, with counts of its own.
    startPractice(engine, test, 10, QStringLiteral("preWord"));
    ExamAs::isExam = true;
    engine.setRightNum(7);
    QVERIFY(engine.examData != practiceList);

    // Reopening brings back everything the test run replaced: the list, the total, the counts 2
    // and 1 and the practice mode, and the runner is told the right count again. The start type
    // returns as "word", although the name passed in is "wordPractise".
    engine.reopenExam(&practice, QStringLiteral("wordPractise"));
    QCOMPARE(engine.examData, practiceList);
    QCOMPARE(engine.allExamNum, unsigned(practiceList->size()));
    QCOMPARE(engine.rightNum(), 2u);
    QCOMPARE(engine.wrongNum(), 1u);
    QCOMPARE(practice.right, 2u);
    QVERIFY(!ExamAs::isExam);
    QCOMPARE(ExamAs::startExamType, QStringLiteral("word"));
    // Reopening a runner that kept the engine all along changes nothing.
    engine.setRightNum(3);
    engine.reopenExam(&practice, QStringLiteral("wordPractise"));
    // The count stays at 3. Had the kept state been loaded again, it would have dropped back to 2
    // and lost the latest answer.
    QCOMPARE(engine.rightNum(), 3u);
}

QTEST_GUILESS_MAIN(TestExamJudge)
#include "tst_examJudge.moc"
