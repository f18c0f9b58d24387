// The phonetics exam engine with small pages: letter selection and its judging, the
// hand-writing step, pairing mismatches, the break-through rule, rating, the in-memory
// wrong-answer book, and the list cache (what is cached, reshuffled, never cached, saved).
#include "core/Random.h"
#include "core/records/SoundLesson.h"
#include "exam/JudgeRig.h"
#include "phonetics/PhoneticExamAs.h"
#include "phonetics/PhoneticPlayMp3.h"
#include "platform/fake/FakeSoundOutput.h"

#include <QtTest>

using PExam = PhoneticExam::ExamAs;
using namespace rig;

namespace {
// The engine is one shared instance, so whatever a test leaves in it would reach the next test;
// cleanup() resets it after each one.
PExam& engine() {
    return PExam::getInstance();
}
// The key is turned into its button text by examText() first, because estimateExam() is given the
// text. In these tests "b" confirms the answer and "e" goes on.
void press(const char* key) {
    engine().estimateExam(PExam::examText(key));
}

/// A letter tile that switches itself on every tap, as the pool's tiles do.
struct Letter : IOrderTile {
    // Counted from 1, so the first letter of the word is 1 and not 0.
    unsigned pos;
    bool selected = false;
    explicit Letter(unsigned p) : pos(p) {}
    Value acObj() const override { return Value(QString::number(pos)); }
    QString buttonText() const override { return QString::number(pos); }
    // Any state other than "select" switches the tile off.
    void setTileState(const QString& s) override { selected = s == QLatin1String("select"); }
    unsigned pNum() const override { return pos; }
    bool isSelected() const override { return selected; }
    // The flag flips before the engine is told, so isSelected() already gives the new state while
    // upAnswer() runs. Two taps bring the tile back to where it was.
    void tap() {
        selected = !selected;
        engine().upAnswer(this);
    }
};

// A hand-writing page without drawing: it counts the clearings and remembers the tip, so a test
// can see what the engine asked of it.
struct WritePage : PhoneticExam::IHandWritePage {
    ExerciseItem line;
    int clears = 0;
    // Starts as shown, so a test that finds it hidden knows the engine hid it.
    bool tip = true;
    explicit WritePage(ExerciseItem l) : line(std::move(l)) {}
    PageKind pageKind() const override { return PageKind::HandWriting; }
    ExerciseItem examAc() const override { return line; }
    void backClean() override { engine().cleanAll(this); }
    void clearDrawing() override { ++clears; }
    void setTipShown(bool shown) override { tip = shown; }
};

// The marked word is both the answer and the text shown: "#" opens the letters to find and "&"
// closes them, so "b#on&jour" asks for letters 2 and 3. No rightNum is set here.
ExerciseItem selectItem(const QString& eSub) {
    ExerciseItem item = ExerciseItem::create(QStringLiteral("selectPhonetic"));
    item.setRight(eSub);
    item.setShowStr(eSub);
    return item;
}

/// A list of n choice items cached under `type` + `key`, started on the runner.
void startOn(Runner& runner, const QString& type, int n, const QString& key = QStringLiteral("book12")) {
    // The list is put in the store before the request, and the request carries an empty source.
    // The items can therefore come from the cache alone, which gives a run of exactly n items
    // whatever its builder would make.
    auto list = Array::create();
    for (int i = 0; i < n; ++i)
        list->append(choiceItem(QStringLiteral("解释%1").arg(i)).value());
    // The store key is the run type followed directly by the book number, as in
    // "phoneticSelectExambook12".
    Config::per().setProperty(type + key, Value(list));
    // The engine keeps working with the runner passed in the ready callback, so the caller must
    // hold it for as long as it answers. A failed QVERIFY leaves just this helper; the calling
    // test runs on, already marked as failed.
    QVERIFY(engine().generateExamAc(ExamRequest::create(type, key), Value(Array::create()),
                                    [&] { engine().startExam(&runner); }));
}

/// Answers one choice item right or wrong and goes on.
void answerChoice(bool right) {
    // Takes whatever item stands first in examData at the moment of the call, so repeated calls
    // don't walk through the list by themselves.
    ChoicePage page(PageKind::Choice, ExerciseItem(engine().examData->at(0)));
    engine().getPresentExam(&page);
    // The page is bound first and the local type set after it, before the first upAnswer(). The
    // other answering tests keep the same order.
    PExam::setLocalExamType(QStringLiteral("choose"));
    const Value rightOne(page.item.rightAc());
    // Starts as the right option. For a wrong answer the loop replaces it with the last option
    // that is another object, so the item needs at least two options; for a right answer the loop
    // changes nothing.
    Value chosen = rightOne;
    for (const Value& o : page.item.ac()->items())
        if (!right && o.toObject() != rightOne.toObject()) chosen = o;
    engine().upAnswer(chosen);
    press("b");
    press("e");
}

// Runs from init(), which QtTest calls before each test and each data row, so no row depends on
// settings changed by an earlier one.
void phoneticSettings() {
    PExam::screenWidth = 414;
    PExam::screenHeight = 896;
    PExam::isPhonType = QStringLiteral("other");
    PExam::language = packagedTexts();
}
} // namespace

class TestPhoneticEngine : public QObject {
    Q_OBJECT
private slots:
    void init() { phoneticSettings(); }
    // QtTest calls this after a failed check as well, which a reset at the end of a test body
    // would miss. The engine and the player are reset while this object still holds the fake
    // sound.
    void cleanup() {
        PExam::resetForTests();
        PhoneticExam::CustomPlayMp3::resetForTests();
        sound.reset();
        // Takes away the fixed draw that selectListReshuffledOnReuse() sets, so later shuffles
        // don't follow it.
        Random::setSource({});
    }

    void letterSelection_data();
    void letterSelection();
    void deselectingTheLastLetterGreysConfirm();
    void handWriting();
    void pairingMismatches_data();
    void pairingMismatches();
    void breakThroughFailsAtThirdWrong_data();
    void breakThroughFailsAtThirdWrong();
    void rating_data();
    void rating();
    void wrongBookInMemory();
    void wrongTestCleansWholeBook();
    void cache_data();
    void cache();
    void selectListReshuffledOnReuse();
    void refusedRequests_data();
    void refusedRequests();

private:
    // Reads through the sound member, which is null until a test has installed the fake.
    QStringList loads() const { return loadedFiles(*sound); }
    std::shared_ptr<FakeSound> sound;
};

void TestPhoneticEngine::letterSelection_data() {
    QTest::addColumn<QString>("eSub");
    QTest::addColumn<int>("letters");
    QTest::addColumn<QList<int>>("taps"); // a tile tapped again is deselected
    QTest::addColumn<bool>("right");
    // Letters 2 and 3 are marked; tapping them in reverse order is still right.
    QTest::newRow("3 then 2") << "b#on&jour" << 7 << QList<int>{3, 2} << true;
    // The second tap on 4 takes it back, which leaves 2 and 3.
    QTest::newRow("2 3 4, then 4 off") << "b#on&jour" << 7 << QList<int>{2, 3, 4, 4} << true;
    QTest::newRow("2 only") << "b#on&jour" << 7 << QList<int>{2} << false;
    // The marked "ez" is letters 9 and 10. Tile 1 goes on and off again, so 10 and 9 remain.
    QTest::newRow("1 and 10, then 1 off") << "téléphon#ez&" << 10 << QList<int>{1, 10, 1, 9} << true;
    // The marked "en" is letters 12 and 13. The digits of 1, 12 and 3 sort to 1123, just as those
    // of 12 and 13 do, so this row fails if digits are compared instead of positions.
    QTest::newRow("twelve tiles: 1 12 3") << "incroyablem#en&t" << 14 << QList<int>{1, 12, 3} << false;
    QTest::newRow("twelve tiles: 13 12") << "incroyablem#en&t" << 14 << QList<int>{13, 12} << true;
}

void TestPhoneticEngine::letterSelection() {
    QFETCH(QString, eSub);
    QFETCH(int, letters);
    QFETCH(QList<int>, taps);
    QFETCH(bool, right);
    TestEnv env;
    sound = FakeSound::install();
    Runner runner;
    startOn(runner, QStringLiteral("phoneticSelectExam"), 3);
    const ExerciseItem item = selectItem(eSub);
    // A text that fits no letter position. A right verdict can't come from it, and finding it
    // unchanged at the end shows that judging doesn't write the field either.
    item.set(QStringLiteral("rightNum"), QStringLiteral("stored"));
    OrderPage page(item, {});
    std::vector<std::unique_ptr<Letter>> tiles;
    for (int i = 1; i <= letters; ++i)
        tiles.push_back(std::make_unique<Letter>(unsigned(i)));
    engine().getPresentExam(&page);
    PExam::setLocalExamType(QStringLiteral("selectPhonetic"));
    for (int t : taps)
        tiles.at(t - 1)->tap();
    // In each row at least one letter is still selected after the taps, so the confirm button must
    // be active.
    QCOMPARE(runner.bar.state, QStringLiteral("select"));
    press("b");
    // Confirming locks the page, so the judged selection can't be changed by later taps.
    QVERIFY(!page.takesTaps);
    QCOMPARE(runner.bar.state, right ? QStringLiteral("right") : QStringLiteral("wrong"));
    QCOMPARE(runner.right, right ? 1u : 0u);
    QCOMPARE(runner.wrong, right ? 0u : 1u);
    if (!right) QCOMPARE(runner.bar.explain, eSub); // the bar shows the marked word
    QCOMPARE(item.rightNum(), QStringLiteral("stored"));
    // The whole step, from binding the page to the verdict, makes exactly one recorded call on the
    // runner.
    QCOMPARE(runner.calls, QStringList{QStringLiteral("other")});
    // The next page starts with no letter selected.
    OrderPage next(selectItem(eSub), {});
    engine().getPresentExam(&next);
    QVERIFY(engine().pHasSelectStr.isEmpty());
}

// Follows the selection down to empty, tap by tap, because the button has to change when the last
// letter goes and not at each deselection.
void TestPhoneticEngine::deselectingTheLastLetterGreysConfirm() {
    TestEnv env;
    sound = FakeSound::install();
    Runner runner;
    startOn(runner, QStringLiteral("phoneticSelectExam"), 3);
    OrderPage page(selectItem(QStringLiteral("s#i&")), {});
    engine().getPresentExam(&page);
    PExam::setLocalExamType(QStringLiteral("selectPhonetic"));
    Letter s(1), i(2);
    // Tile 2 goes on, tile 1 goes on and off again. That leaves the list at {2}, so the button
    // stays active.
    i.tap();
    s.tap();
    s.tap();
    QCOMPARE(runner.bar.state, QStringLiteral("select"));
    QCOMPARE(engine().pHasSelectStr, QList<unsigned>{2});
    // Now the last letter goes off: the list is empty and the button turns to "disable".
    i.tap();
    QCOMPARE(runner.bar.state, QStringLiteral("disable"));
    QVERIFY(engine().pHasSelectStr.isEmpty());
    // Cleaning the page empties the selection too.
    i.tap();
    // The letter just tapped gives cleanAll() something to empty; without that tap the check below
    // would pass on a list that was empty already.
    engine().cleanAll(&page);
    QVERIFY(engine().pHasSelectStr.isEmpty());
}

// Follows one hand-written line from binding to leaving. Confirming here shows the model answer
// instead of judging, so the counters must stay at zero throughout.
void TestPhoneticEngine::handWriting() {
    TestEnv env;
    sound = FakeSound::install();
    Runner runner;
    startOn(runner, QStringLiteral("cultureExam"), 3, QStringLiteral("lv"));
    LessonLine line = fixtures::line(QStringLiteral("[k]"), QStringLiteral("舌根抵住软腭"));
    WritePage page{ExerciseItem(line.value())};
    engine().getPresentExam(&page);
    PExam::setLocalExamType(QStringLiteral("writeExam"));
    // Binding the page has already cleared the drawing once and hidden the tip, before any stroke.
    QCOMPARE(page.clears, 1);
    QVERIFY(!page.tip);
    // A stroke carries no answer, so an empty Value is passed; it is enough to activate the
    // button.
    engine().upAnswer(Value()); // the first stroke
    QCOMPARE(runner.bar.state, QStringLiteral("select"));
    press("b");
    // Nothing judged or counted: the line plays, the tip shows, the button goes on.
    QCOMPARE(runner.bar.state, QStringLiteral("select"));
    // The button type is what tells this step apart, since the bar state is "select" both before
    // and after confirming.
    QCOMPARE(runner.bar.buttonType, QStringLiteral("write"));
    QVERIFY(page.tip);
    // The full list of loaded files is compared, so this also shows that nothing had been played
    // before the confirm.
    QCOMPARE(loads(), QStringList{QStringLiteral("[k].mp3")});
    QCOMPARE(runner.right + runner.wrong, 0u);
    QCOMPARE(runner.calls, QStringList{QStringLiteral("other")});
    press("e");
    QCOMPARE(runner.calls.last(), QStringLiteral("next"));
    page.backClean();
    // Going back runs cleanAll(), which must unbind the page; a pointer left behind would outlive
    // the page object.
    QVERIFY(!engine().boundPage(PageKind::HandWriting));
    // Leaving the page midway doesn't finish the exam.
    QVERIFY(!engine().isFinishExam);
}

// Run type and page type change together: the sound page is tried inside a chapter exam, the word
// page inside a practice run.
void TestPhoneticEngine::pairingMismatches_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("pageType");
    QTest::newRow("chapter exam, sound page") << "phoneticExam"
                                              << "matchSound";
    QTest::newRow("practice, word page") << "phoneticSelectExam"
                                         << "match";
}

void TestPhoneticEngine::pairingMismatches() {
    QFETCH(QString, run);
    QFETCH(QString, pageType);
    TestEnv env;
    sound = FakeSound::install();
    Runner runner;
    // The cache key ends in "lv" here. With that key the stored list is used, while cache_data()
    // shows the chapter exam with "100" being built anew.
    startOn(runner, run, 4, QStringLiteral("lv"));
    // An item of two pairs, so one found pair doesn't finish it yet. The flag of partner() picks
    // the matching right tile or one that doesn't match.
    PairPage page(pairItem(2),
                  pageType == QLatin1String("matchSound") ? PageKind::SoundPairing : PageKind::Pairing);
    engine().getPresentExam(&page);
    PExam::setLocalExamType(pageType);
    // Two mismatches: each blocks the page, shows the explanation and counts.
    for (int k = 1; k <= 2; ++k) {
        // The left tile alone decides nothing; the verdict comes with the right tile.
        engine().upAnswer(page.left.at(0).get());
        engine().upAnswer(page.partner(0, false));
        QCOMPARE(runner.bar.state, QStringLiteral("wrong"));
        // The explanation gives the pair of the left tile, w0, and not that of the tile wrongly
        // chosen with it.
        QCOMPARE(runner.bar.explain, QStringLiteral("w0 = c0"));
        QCOMPARE(runner.calls.last(), QStringLiteral("block"));
        // Each mismatch counts, not each item, so one item can add several wrong answers.
        QCOMPARE(runner.wrong, unsigned(k));
        // After a mismatch the go-on button releases the same page for another try instead of
        // asking for the next one.
        press("e");
        QCOMPARE(runner.calls.last(), QStringLiteral("unblock"));
    }
    // Drops the sounds of the two mismatches, so that the first load below belongs to the found
    // pair.
    sound->journal.clear();
    engine().upAnswer(page.left.at(0).get());
    engine().upAnswer(page.partner(0, true));
    // A found pair plays the clean sound and no line of its own.
    QCOMPARE(loads().first(), QStringLiteral("clean.mp3"));
    // This binds the sound page alone; on the word page w0.mp3 may be loaded or not.
    QVERIFY(!loads().contains(QStringLiteral("w0.mp3")) || pageType == QLatin1String("match"));
    // The second pair completes the item, and this is where the verdict "right" falls.
    engine().upAnswer(page.left.at(1).get());
    engine().upAnswer(page.partner(1, true));
    QCOMPARE(runner.bar.state, QStringLiteral("right"));
    // A finished item counts once as right and keeps its two mismatches in the wrong count.
    QCOMPARE(runner.right, 1u);
    QCOMPARE(runner.wrong, 2u);
}

// The limit is the same for a short and a long list: three wrong answers fail 5 items as well as
// 40, so it can't be a share of the list.
void TestPhoneticEngine::breakThroughFailsAtThirdWrong_data() {
    QTest::addColumn<int>("items");
    QTest::newRow("5 items") << 5;
    QTest::newRow("40 items") << 40;
}

void TestPhoneticEngine::breakThroughFailsAtThirdWrong() {
    QFETCH(int, items);
    TestEnv env;
    sound = FakeSound::install();
    Runner runner;
    // The ready callback starts the exam, so the runner is in place before the first answer.
    QVERIFY(engine().generateExamAc(ExamRequest::create(QStringLiteral("breakKana"), QStringLiteral("100")),
                                    Value(fixtures::words(items)), [&] { engine().startExam(&runner); }));
    QVERIFY(PExam::isExam);
    QVERIFY(engine().isBreakExam);
    answerChoice(false);
    // The right answer in between shows that the wrong ones need not follow each other and that a
    // right one doesn't reset the count: it goes 1, 1, 2 and then 3.
    answerChoice(true);
    answerChoice(false);
    QVERIFY(!engine().isBreakFail);
    answerChoice(false);
    QVERIFY(engine().isBreakFail);
    // Break-through items stay out of the book.
    QVERIFY(engine().wrongAc.isEmpty());
}

// Rate 1 is for a run without mistakes, 2 and 3 for a few wrong answers, and 0 comes out once
// there are too many or the run isn't rated.
void TestPhoneticEngine::rating_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("items");
    QTest::addColumn<unsigned>("wrong");
    QTest::addColumn<unsigned>("rate");
    QTest::newRow("exam 10, none wrong") << "phoneticExam" << 10 << 0u << 1u;
    QTest::newRow("exam 10, 1 wrong") << "phoneticExam" << 10 << 1u << 2u;
    QTest::newRow("exam 10, 2 wrong") << "phoneticExam" << 10 << 2u << 3u;
    QTest::newRow("exam 10, 3 wrong") << "phoneticExam" << 10 << 3u << 0u;
    // Mismatches can outnumber the items: 3 minus 5 would wrap round to a huge unsigned number,
    // and the rate must still be 0.
    QTest::newRow("exam 3, mismatches over items") << "phoneticExam" << 3 << 5u << 0u;
    QTest::newRow("culture 10, none wrong") << "cultureExam" << 10 << 0u << 1u;
    // The culture exam is stricter: one wrong in ten already gives 0, where the chapter exam gives
    // 2.
    QTest::newRow("culture 10, 1 wrong") << "cultureExam" << 10 << 1u << 0u;
    // 3 of 4 is 75 percent and gives 0. The next row has 4 of 5, which is 80 percent and gives 3,
    // the same as 8 of 10 in the chapter exam.
    QTest::newRow("practice 4, 1 wrong") << "phoneticSelectExam" << 4 << 1u << 0u;
    QTest::newRow("practice 5, 1 wrong") << "phoneticSelectExam" << 5 << 1u << 3u;
    // Even without a mistake this run type gets 0.
    QTest::newRow("kana writing, none wrong") << "kanaWriteExam" << 10 << 0u << 0u;
    // With no items there is no share to work out, and the result has to be 0.
    QTest::newRow("no items") << "recordPhoneticUi" << 0 << 0u << 0u;
}

void TestPhoneticEngine::rating() {
    QFETCH(QString, run);
    QFETCH(int, items);
    QFETCH(unsigned, wrong);
    QFETCH(unsigned, rate);
    TestEnv env;
    sound = FakeSound::install();
    Runner runner;
    // Rows with items are served from the store. The row without items stores nothing and passes
    // an empty array to the builder, which accepts it; refusedRequests() shows the same run
    // refusing a text.
    if (items > 0)
        startOn(runner, run, items, QStringLiteral("lv"));
    else
        QVERIFY(engine().generateExamAc(ExamRequest::create(run, QStringLiteral("lv")),
                                        Value(Array::create()), [&] { engine().startExam(&runner); }));
    QCOMPARE(engine().allExamNum, unsigned(items));
    // The count is set directly, so the rate is checked without answering that many items.
    engine().setWrongNum(wrong);
    QCOMPARE(engine().getExamRate(), rate);
}

void TestPhoneticEngine::wrongBookInMemory() {
    TestEnv env;
    sound = FakeSound::install();
    Runner runner;
    startOn(runner, QStringLiteral("phoneticSelectExam"), 3);
    // Taken before answering. The engine writes its mark on the shared record, so it can be read
    // through this handle afterwards.
    const ExerciseItem first(engine().examData->at(0));
    answerChoice(false);
    QCOMPARE(engine().wrongAc.size(), 1);
    QVERIFY(first.isWrong());
    // The book itself isn't written to the store under this key.
    QVERIFY(!Config::per().getProperty(QStringLiteral("wrongArray")).isArray());
    // The wrong answer saved the store, and with it the cached list and its mark.
    env.reopenStore();
    // Read from the reopened store, so the mark found here has been through a save and isn't the
    // object still held in memory.
    const ArrayPtr stored = Config::per().getProperty(QStringLiteral("phoneticSelectExambook12")).toArray();
    QVERIFY(stored);
    QVERIFY(ExerciseItem(stored->at(0)).isWrong());
    // The book goes with the engine's state, while the mark in the stored list is kept apart from
    // it.
    PExam::resetForTests();
    QVERIFY(engine().wrongAc.isEmpty());
}

void TestPhoneticEngine::wrongTestCleansWholeBook() {
    // Items answered right in a wrong-answer test leave the book wherever they stand in it.
    TestEnv env;
    // The book is filled by hand, and the items are kept so that their marks can be changed below.
    sound = FakeSound::install();
    QList<ExerciseItem> items;
    for (int i = 0; i < 4; ++i) {
        items << choiceItem(QStringLiteral("解释%1").arg(i));
        engine().wrongAc.add(items.last());
    }
    Runner runner;
    // This run needs neither a book number nor a source; its items come from the wrong-answer
    // book.
    QVERIFY(engine().generateExamAc(ExamRequest::create(QStringLiteral("wrongTest")), Value(),
                                    [&] { engine().startExam(&runner); }));
    // Items 0 and 2 are marked as answered right. They aren't neighbours, so removing one must not
    // make the walk through the book miss the other.
    items.at(0).setIsWrong(false);
    items.at(2).setIsWrong(false);
    // The count says 1 although two items are cleared. Both still have to leave, so the cleaning
    // goes by the marks of the items and not by this number.
    engine().setRightNum(1);
    engine().cleanWrong();
    QCOMPARE(engine().wrongAc.size(), 2);
    QVERIFY(engine().wrongAc.contains(items.at(1)));
    QVERIFY(engine().wrongAc.contains(items.at(3)));
}

void TestPhoneticEngine::cache_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("bookNum");
    QTest::addColumn<QString>("key"); // "" when never cached
    QTest::newRow("listen and record") << "recordPhoneticUi"
                                       << "book12"
                                       << "recordPhoneticUibook12";
    QTest::newRow("chapter exam") << "phoneticExam"
                                  << "100"
                                  << "";
    QTest::newRow("culture") << "cultureExam"
                             << "100"
                             << "";
}

void TestPhoneticEngine::cache() {
    QFETCH(QString, run);
    QFETCH(QString, bookNum);
    QFETCH(QString, key);
    TestEnv env;
    sound = FakeSound::install();
    Runner runner;
    auto build = [&] {
        // The culture exam takes slides, each a list of lines, so its two words are wrapped in one
        // more array; the other runs take the lines directly.
        const ArrayPtr source =
            run == QLatin1String("cultureExam") ? Array::of({Value(fixtures::words(2))}) : fixtures::words(4);
        QVERIFY(engine().generateExamAc(ExamRequest::create(run, bookNum), Value(source),
                                        [&] { engine().startExam(&runner); }));
    };
    build();
    // Kept as a pointer, so the checks below can tell the same array from an equal one built
    // again.
    const ArrayPtr first = engine().examData;
    QVERIFY(first->size() > 0);
    QVERIFY(!engine().isFinishExam);
    if (key.isEmpty()) {
        build();
        QVERIFY(engine().examData != first); // built anew
        return;
    }
    // The store holds the very array the engine works on, not a copy, so marks set during the exam
    // are in the cached list too.
    QCOMPARE(Config::per().getProperty(key).toArray(), first);
    // Put without saving: a restart before any save finds nothing.
    env.reopenStore();
    QVERIFY(Config::per().getProperty(key).isNull());
    // The reopened store is empty for this key, so the list has to be built and put again before
    // the explicit save.
    build();
    Config::per().save();
    env.reopenStore();
    const QStringList words = {QStringLiteral("w0"), QStringLiteral("w1"), QStringLiteral("w2"),
                               QStringLiteral("w3")};
    QStringList got;
    for (const Value& v : Config::per().getProperty(key).toArray()->items()) {
        QCOMPARE(ExerciseItem(v).type(), QStringLiteral("listenRecord"));
        got << LessonLine(v).eSub();
    }
    QCOMPARE(got, words); // lesson order, reused unchanged
}

// Order matters in both halves: a first build keeps the lesson's order, and a reuse from the cache
// shuffles it.
void TestPhoneticEngine::selectListReshuffledOnReuse() {
    TestEnv env;
    sound = FakeSound::install();
    Runner runner;
    SoundLesson lesson = SoundLesson::create();
    lesson.setSub(QStringLiteral("[i]"));
    lesson.set(QStringLiteral("ac"), Value(Array::of({fixtures::line(QStringLiteral("s#i&")).value(),
                                                      fixtures::line(QStringLiteral("l#i&t")).value(),
                                                      fixtures::line(QStringLiteral("m#i&d#i&")).value()})));
    const ExamRequest request =
        ExamRequest::create(QStringLiteral("phoneticSelectExam"), QStringLiteral("book12"));
    auto shown = [&] {
        QStringList out;
        for (const Value& v : engine().examData->items())
            out << ExerciseItem(v).right();
        return out;
    };
    QVERIFY(engine().generateExamAc(request, Value(lesson.object()), [&] { engine().startExam(&runner); }));
    QCOMPARE(shown(), (QStringList{"s#i&", "l#i&t", "m#i&d#i&"})); // the lesson's order
    // Remembers the array itself; its contents are reordered in place later.
    const ArrayPtr cached = engine().examData;
    // Reopened: the same items, drawn in a new order (the source is not read again).
    Random::setSource([] { return 0.99; }); // every draw takes the last undrawn item
    // The source is null, so the items of this second run must come from the store.
    QVERIFY(engine().generateExamAc(request, Value(), [&] { engine().startExam(&runner); }));
    QCOMPARE(engine().examData, cached);
    // With 0.99 the draws take index 2 of three, then index 1 of two, then the one left, which
    // turns the order round.
    QCOMPARE(shown(), (QStringList{"m#i&d#i&", "l#i&t", "s#i&"}));
}

void TestPhoneticEngine::refusedRequests_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("source"); // "lines", "lesson", "text"
    // The chapter exam needs at least three sounds, so two are refused although they are proper
    // lines.
    QTest::newRow("chapter exam of two sounds") << "phoneticExam"
                                                << "two";
    QTest::newRow("letter selection without lesson") << "phoneticSelectExam"
                                                     << "text";
    QTest::newRow("listen and record without lines") << "recordPhoneticUi"
                                                     << "text";
    QTest::newRow("unknown run type") << "kanaGame"
                                      << "lines";
}

void TestPhoneticEngine::refusedRequests() {
    QFETCH(QString, run);
    QFETCH(QString, source);
    TestEnv env;
    sound = FakeSound::install();
    bool ready = false;
    // The source name "two" gives two lines and "lines" gives four; any other name falls through
    // to a bare text, which is neither a lesson nor a list.
    const Value src = source == QLatin1String("two")     ? Value(fixtures::words(2))
                      : source == QLatin1String("lines") ? Value(fixtures::words(4))
                                                         : Value(QStringLiteral("x"));
    // A refused request returns false and doesn't call the ready callback, so no exam is started
    // on a list that was not built.
    QVERIFY(!engine().generateExamAc(ExamRequest::create(run, QStringLiteral("100")), src,
                                     [&] { ready = true; }));
    QVERIFY(!ready);
    // The list is an empty array and not null, so code that reads it after a refusal can still ask
    // for its size.
    QVERIFY(engine().examData->isEmpty());
    QCOMPARE(engine().getExamRate(), 0u);
}

// Runs on a core application without a window system, which is enough because pages, tiles and
// sound are all fakes.
QTEST_GUILESS_MAIN(TestPhoneticEngine)
#include "tst_phoneticEngine.moc"
