// The ordering page with its tile pool and answer rows: where placed copies stand over tables
// of tap sequences (the tapped order kept, no empty row above a used one, the width lists in
// step with the rows), the width list's room, how the pool breaks into rows, and the page over
// book 1's sentences and words answered with real clicks.
#include "PageRig.h"
#include "exam/AnswerArrayGroup.h"
#include "exam/AnswerRowGroup.h"
#include "exam/AnswerRows.h"
#include "exam/ArrayButton.h"
#include "exam/ArrayExamGroup.h"
#include "exam/ArrayGroup.h"
#include "exam/CopyArrayButton.h"
#include "exam/CustomPlayMp3.h"
#include "exam/Dialogue.h"
#include "exam/PoolRows.h"
#include "shell/PictureBox.h"

#include <QLabel>
#include <QtTest>

using namespace Exam;
using namespace rig;

// Test data columns store their values by meta-type, and the width lists of the tables below
// travel through such columns.
Q_DECLARE_METATYPE(QList<double>)

namespace {
/// Rows as "0 1 | 2 | 3": the ids of each row in use.
QString describeRows(const AnswerRows& a) {
    QStringList rows;
    for (const QList<AnswerRows::Id>& row : a.rows()) {
        // Empty rows leave no trace in the text, so a gap between two used rows would not show
        // here; checkRows looks for that.
        if (row.isEmpty()) continue;
        QStringList ids;
        for (AnswerRows::Id id : row)
            ids << QString::number(id);
        rows << ids.join(u' ');
    }
    return rows.join(QStringLiteral(" | "));
}

/// What must hold after every placement and removal.
void checkRows(const AnswerRows& a, const QList<AnswerRows::Id>& tapped, const QList<double>& widths) {
    // The checks leave this helper on the first failure but not the test that called it, so the
    // caller has to ask whether the test has failed before it goes on.
    QCOMPARE(a.order(), tapped);
    const QList<QList<AnswerRows::Id>> rows = a.rows();
    // Counts the used rows from the top and stops at the first empty one; the loop after it then
    // demands that every later row is empty too.
    int used = 0;
    while (used < rows.size() && !rows.at(used).isEmpty())
        ++used;
    for (int r = used; r < rows.size(); ++r)
        QVERIFY2(rows.at(r).isEmpty(), "an empty row above a used one");
    // With nothing placed there must be no width list at all, and nowNum stands at 0. One used row
    // gives 0 as well, so the number alone can't tell the two apart and this case is checked by
    // itself.
    if (tapped.isEmpty()) {
        QVERIFY(!a.hasWidthArray());
        QCOMPARE(a.nowNum(), 0);
        return;
    }
    // nowNum is the index of the last used row, not a count: three used rows give 2.
    QCOMPARE(a.nowNum(), used - 1);
    QCOMPARE(int(a.widthArray().size()), used);
    for (int r = 0; r < used; ++r) {
        // A copy's id is also its index in the width table, so the widths a row should hold follow
        // from its ids, in the same order.
        QList<double> expected;
        for (AnswerRows::Id id : rows.at(r))
            expected << widths.at(int(id));
        QCOMPARE(a.widthArray().at(r).widths(), expected);
    }
}

QStringList texts(const QList<PlacedTile>& row) {
    QStringList out;
    for (const PlacedTile& t : row)
        out << t.buttonText;
    return out;
}
// Joins the rows top to bottom into one list. Row breaks are lost, so comparisons with it test the
// order of the words and not where the rows wrap.
QStringList placedTexts(const ArrayExamGroup& page) {
    QStringList out;
    for (const QList<PlacedTile>& row : page.answerRows())
        out << texts(row);
    return out;
}
// Tiles already tapped are passed over, so a label that occurs twice yields its second tile once
// the first is used. The result is null when no free tile has the label.
ArrayButton* tileWith(const ArrayExamGroup& page, const QString& label) {
    for (ArrayButton* t : page.arrayGroup()->tiles())
        if (t->buttonText() == label && !t->hasSelect()) return t;
    return nullptr;
}
// Searches the rows from top to bottom and gives the first copy with the label, or null when none
// is placed.
CopyArrayButton* copyWith(const ArrayExamGroup& page, const QString& label) {
    for (const QList<CopyArrayButton*>& row : page.answerGroup()->rows())
        for (CopyArrayButton* c : row)
            if (c->buttonText() == label) return c;
    return nullptr;
}
} // namespace

class TestExamOrderPages : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each data row, not once for a table, so each row starts from the
    // same seed and its random draws repeat. wordGroupPage seeds again on top of it.
    void init() { fixtures::seedRandom(11); }
    // The engine, its player and the random source are reached through static calls and outlive a
    // test. Clearing them here also covers a test that left early on a failed check.
    void cleanup() {
        ExamAs::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
        Random::setSource(nullptr);
    }

    void answerRowsOverTapSequences_data();
    void answerRowsOverTapSequences();
    void widthArrayRoom();
    void poolRows_data();
    void poolRows();

    void sentencePageAnsweredWithClicks();
    void takingCopiesOutKeepsTheOrder_data();
    void takingCopiesOutKeepsTheOrder();
    void wordGroupPage_data();
    void wordGroupPage();
    void sentenceBubblePlaysAfterAWordGroup();
    void answerRowsGeometry();
};

void TestExamOrderPages::answerRowsOverTapSequences_data() {
    // Copies 0, 1, 2 ... with these widths; the row limit is 100 and copies stand 5 apart.
    // Steps: "+n" places copy n, "-n" takes it out.
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<int>("poolRows");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("rows");
    const QList<double> w30(8, 30.0);
    // Three copies of 30 with two gaps of 5 make exactly 100, so a row that just reaches the limit
    // still takes the copy. A fourth would need 135.
    QTest::newRow("three to a row") << w30 << 2 << "+0 +1 +2 +3"
                                    << "0 1 2 | 3";
    // Taking out the only copy must leave the rows as they were at the start, so that the next
    // copy opens row 0 and not row 1.
    QTest::newRow("the only copy out, then row 0 again") << w30 << 2 << "+0 -0 +1"
                                                         << "1";
    // Copy 3 stood alone in row 1. Row 0 is still full at 100, so copy 4 has to open row 1 again.
    QTest::newRow("last copy of the last row out") << w30 << 2 << "+0 +1 +2 +3 -3 +4"
                                                   << "0 1 2 | 4";
    // Room counts 5 per copy and 5 more: a full row's room takes no copy of its size.
    QTest::newRow("the room freed is too small for the next row's first copy")
        << w30 << 3 << "+0 +1 +2 +3 +4 +5 +6 -1"
        << "0 2 | 3 4 5 | 6";
    // Four copies of 20 fill row 0 (80 + 15 = 95). With copy 0 gone, the room is 100 - 60 - 4 x 5
    // = 20, which copy 4 just fills; taking out copy 1 brings up copy 5 in the same way. An exact
    // fit counts as fitting.
    QTest::newRow("two out of row 0 pull two up")
        << QList<double>{20, 20, 20, 20, 20, 20} << 2 << "+0 +1 +2 +3 +4 +5 -0 -1"
        << "2 3 4 5";
    // Row 0 keeps 40 + 40, and its room is 100 - 80 - 3 x 5 = 5. Copy 3 is 60 wide and stays where
    // it is.
    QTest::newRow("the next row's first copy does not fit")
        << QList<double>{40, 10, 40, 60, 10} << 2 << "+0 +1 +2 +3 +4 -1"
        << "0 2 | 3 4";
    // The pool's row count is only a start: seven copies of 30 need three rows although one was
    // made.
    QTest::newRow("more rows than the pool") << w30 << 1 << "+0 +1 +2 +3 +4 +5 +6"
                                             << "0 1 2 | 3 4 5 | 6";
    // Two copies of 60 never share a row (125). When row 1 empties, the later rows move up one
    // place, and row 0 with a room of 100 - 60 - 10 = 30 takes none of them.
    QTest::newRow("a middle row emptied closes up") << QList<double>{60, 60, 60, 60} << 1 << "+0 +1 +2 +3 -1"
                                                    << "0 | 2 | 3";
    // An empty row has a room of 100 - 5 = 95, just enough for copy 2. After that nothing is left
    // for copy 3, which moves up into the next row.
    QTest::newRow("a middle row emptied takes a wide copy")
        << QList<double>{60, 90, 95, 30} << 1 << "+0 +1 +2 +3 -1"
        << "0 | 2 | 3";
    // The emptied row 0 takes copy 1, which leaves 100 - 60 - 2 x 5 = 30, and copy 2 fills that
    // exactly. One removal can pull up more than one copy.
    QTest::newRow("the first row emptied") << QList<double>{95, 60, 30} << 1 << "+0 +1 +2 -0"
                                           << "1 2";
    // A copy wider than the limit fits nowhere, so it is taken by an empty row instead of being
    // pushed down without end. The next copy then starts a new row.
    QTest::newRow("an over-wide copy stays in an empty row") << QList<double>{120, 30} << 1 << "+0 +1"
                                                             << "0 | 1";
    // Row 0 has a place free after copy 2 leaves, yet copy 2 returns behind copy 4. The tapped
    // order decides, so a new copy joins the last used row or opens one after it.
    QTest::newRow("out in the middle, then placed again at the end") << w30 << 3 << "+0 +1 +2 +3 +4 -2 +2"
                                                                     << "0 1 | 3 4 2";
    // Copy 3 stays in row 1 after the first removal (room 25) and moves up after the second (room
    // 60). Once all are out, copy 5 starts afresh in row 0.
    QTest::newRow("everything out in tapping order") << w30 << 2 << "+0 +1 +2 +3 -0 -1 -2 -3 +5"
                                                     << "5";
    QTest::newRow("everything out from the end") << w30 << 2 << "+0 +1 +2 +3 -3 -2 -1 -0"
                                                 << "";
}

void TestExamOrderPages::answerRowsOverTapSequences() {
    QFETCH(QList<double>, widths);
    QFETCH(int, poolRows);
    QFETCH(QString, steps);
    QFETCH(QString, rows);
    AnswerRows a(100, 5);
    // The rows are made before the first copy is placed, as the page does it with its pool's row
    // count.
    a.creatAnswerView(poolRows);
    QList<AnswerRows::Id> tapped;
    for (const QString& step : steps.split(u' ')) {
        // The sign is cut off and the rest serves both as the copy's id and as its index in the
        // widths.
        const AnswerRows::Id id = step.mid(1).toUInt();
        if (step.startsWith(u'+')) {
            a.decideAddElement(id, widths.at(int(id)));
            tapped.append(id);
        } else {
            QVERIFY(a.resetArryAnswer(id));
            tapped.removeOne(id);
        }
        // Every step is checked, not just the end, because a later step can hide a wrong state in
        // between.
        checkRows(a, tapped, widths);
        // A failed check inside checkRows returns only from there; without this line the loop
        // would run on over broken rows. The message names the step that broke them.
        if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("after ") + step));
    }
    QCOMPARE(describeRows(a), rows);
    QVERIFY(!a.resetArryAnswer(99)); // a copy that is not placed
}

void TestExamOrderPages::widthArrayRoom() {
    WidthArray w(0.9 * 414);
    // A new list already has length 1: a filler stands at index 0, and the real widths start at
    // index 1.
    QCOMPARE(w.length(), 1);
    QCOMPARE(w.remainWidth(), 0.9 * 414 - 5);
    w.push(50);
    w.push(70);
    w.push(30);
    QCOMPARE(w.allWidth(), 150.0);
    // The widths 50, 70 and 30 make 150, and three copies cost 4 x 5 = 20 more, which leaves 372.6
    // - 170 = 202.6. QCOMPARE allows for rounding between doubles.
    QCOMPARE(w.remainWidth(), 0.9 * 414 - 150 - 5 * 4); // k copies: 5 x (k + 1)
    // Index 2 is the second real width, the 70, because the filler holds index 0.
    QVERIFY(w.removeAt(2));
    QCOMPARE(w.widths(), (QList<double>{50, 30}));
    // Shifting takes the first real width and leaves the filler in place.
    QCOMPARE(w.shift(), 50.0);
    QCOMPARE(w.allWidth(), 30.0);
    QVERIFY(!w.removeAt(0)); // the filler is no width
    // Only the 30 is left, at index 1, so index 2 lies past the end and is refused.
    QVERIFY(!w.removeAt(2));
}

void TestExamOrderPages::poolRows_data() {
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<bool>("measureFirst");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<double>("hHeight");
    // The limit is 100 and the gap 8: 3 x 25 + 2 x 8 = 91 fits in one row.
    QTest::newRow("one row") << QList<double>{25, 25, 25} << false << "0 1 2" << 40.0;
    // Two tiles of 40 take 88, a third would make 136, so the row breaks after every second tile.
    QTest::newRow("wrapped") << QList<double>{40, 40, 40, 40} << false << "0 1 | 2 3" << 40.0;
    // An over-wide first tile must not leave an empty row in front of it.
    QTest::newRow("first over-wide stays first") << QList<double>{120, 30} << false << "0 | 1" << 40.0;
    QTest::newRow("later over-wide alone") << QList<double>{30, 120, 30} << false << "0 | 1 | 2" << 40.0;
    // The height comes from measuring the tiles. A single value skips that and keeps 0, unless
    // measuring the first one is asked for, as in the next row.
    QTest::newRow("one value is never measured") << QList<double>{30} << false << "0" << 0.0;
    QTest::newRow("one value measured first") << QList<double>{30} << true << "0" << 40.0;
}

void TestExamOrderPages::poolRows() {
    QFETCH(QList<double>, widths);
    QFETCH(bool, measureFirst);
    QFETCH(QString, rows);
    QFETCH(double, hHeight);
    QList<QSizeF> sizes;
    for (double w : widths)
        sizes << QSizeF(w, 40);
    // The arguments after the sizes are the row limit and the gap between tiles; the rows come
    // back as indexes into the sizes.
    const PoolRows p = PoolRows::wrap(sizes, 100, 8, measureFirst);
    QStringList shown;
    for (const QList<int>& row : p.rows) {
        QStringList ids;
        for (int i : row)
            ids << QString::number(i);
        shown << ids.join(u' ');
    }
    QCOMPARE(shown.join(QStringLiteral(" | ")), rows);
    QCOMPARE(p.rowNum, int(p.rows.size()));
    QCOMPARE(p.hHeight, hHeight);
}

void TestExamOrderPages::sentencePageAnsweredWithClicks() {
    PageEnv e;
    const ExerciseItem item = sentenceItem(QStringLiteral("Très bien, merci. Et vous ?"));
    // Stops here if the book holds no such sentence, before the page is built on a null item.
    QVERIFY(!item.isNull());
    const QStringList words{"Très", "bien,", "merci.", "Et", "vous", "?"};
    ArrayExamGroup page(e.engine(), &e.window);
    page.resize(e.window.size());
    page.initArrayExam(item, item.type());
    page.show();
    e.present(&page, item.type());
    QCOMPARE(page.examType()->text(), QStringLiteral("请排列正确的顺序："));
    QCOMPARE(page.dialogue()->sub(), QStringLiteral("很好，谢谢。您呢？"));
    QCOMPARE(page.arrayGroup()->tiles().size(), 6);
    // The answer starts with as many rows as the pool needed for the same words.
    QCOMPARE(page.answerGroup()->rowGroups().size(), page.arrayGroup()->rowNum());
    QStringList listAc;
    for (const Value& v : item.listAc()->items())
        listAc << v.toText();
    QCOMPARE(listAc, words); // the item keeps its order

    // Throws away what was loaded while the page opened, so that the next call holds only what the
    // taps cause.
    e.takeLoads();
    // The tiles are found by label and not by position, so the test doesn't depend on how the pool
    // is arranged.
    for (const QString& w : words)
        click(tileWith(page, w));
    QCOMPARE(e.takeLoads(), QStringList()); // a sentence's words play nothing
    QCOMPARE(placedTexts(page), words);
    for (ArrayButton* t : page.arrayGroup()->tiles())
        QVERIFY(t->hasSelect());
    QCOMPARE(e.runner.bar.state, QStringLiteral("select"));
    click(page.dialogue()); // the prompt plays the line
    const QStringList played = e.takeLoads();
    QCOMPARE(played.size(), 1);
    QVERIFY2(played.first().endsWith(QStringLiteral("l1-04.mp3")), qPrintable(played.first()));

    e.engine().estimateExam(examText("b"));
    QCOMPARE(e.runner.bar.state, QStringLiteral("right"));
    // Before judging, this click would take the copy out; afterwards the answer must stay whole.
    click(copyWith(page, QStringLiteral("vous"))); // judged: the rows take no taps
    QCOMPARE(placedTexts(page), words);
    page.backClean();
    QVERIFY(page.answerGroup() == nullptr || page.findChildren<ArrayButton*>().isEmpty());
}

void TestExamOrderPages::takingCopiesOutKeepsTheOrder_data() {
    // Taps on the words of "Salut ! Je m'appelle Paul. Et toi ?": a word places it, "-word"
    // takes its copy out.
    QTest::addColumn<QString>("taps");
    QTest::addColumn<QString>("answer");
    QTest::newRow("in order") << "Salut ! Je m'appelle Paul. Et toi ?"
                              << "Salut ! Je m'appelle Paul. Et toi ?";
    QTest::newRow("the first word out") << "Salut ! Je m'appelle -Salut"
                                        << "! Je m'appelle";
    // The tile of "!" is free again after its copy is out, and the second tap puts the new copy
    // last instead of into the old gap.
    QTest::newRow("out and back at the end") << "Salut ! Je -! m'appelle !"
                                             << "Salut Je m'appelle !";
    QTest::newRow("all out") << "Salut ! -! -Salut"
                             << "";
    // The removals touch different places of the wrapped answer, so copies of the lower row may
    // move up while the order of the rest has to hold.
    QTest::newRow("all placed, three out in the middle")
        << "Salut ! Je m'appelle Paul. Et toi ? -Je -Paul. -Et"
        << "Salut ! m'appelle toi ?";
    // The five copies left keep their reversed order, and the three tapped again follow behind
    // them.
    QTest::newRow("reversed, then fixed") << "? toi Et Paul. m'appelle Je ! Salut -? -toi -Et ? toi Et"
                                          << "Paul. m'appelle Je ! Salut ? toi Et";
}

void TestExamOrderPages::takingCopiesOutKeepsTheOrder() {
    QFETCH(QString, taps);
    QFETCH(QString, answer);
    PageEnv e(QSize(375, 560)); // a narrow screen: the answer needs two rows
    // The row limit is a share of the screen width (0.9 x 375 = 337.5 in the check below), so the
    // size is set before the page is built.
    ExamAs::screenWidth = 375;
    ExamAs::screenHeight = 667;
    const ExerciseItem item = sentenceItem(QStringLiteral("Salut ! Je m'appelle Paul. Et toi ?"));
    ArrayExamGroup page(e.engine(), &e.window);
    page.resize(e.window.size());
    page.initArrayExam(item, item.type());
    page.show();
    e.present(&page, item.type());
    for (const QString& tap : taps.split(u' ')) {
        if (tap.startsWith(u'-')) {
            CopyArrayButton* c = copyWith(page, tap.mid(1));
            QVERIFY2(c, qPrintable(tap));
            // Fetched before the click, because the click takes the copy out and the copy may not
            // be used afterwards.
            ArrayButton* source = c->parentButton();
            click(c);
            // Objects given to deleteLater stay alive until this event is delivered. Sending it
            // now removes the copy before the rows are examined.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!source->hasSelect());
        } else {
            ArrayButton* t = tileWith(page, tap);
            QVERIFY2(t, qPrintable(tap));
            click(t);
        }
        // After every tap: each copy in its row's hAnswer with its row number, no empty row
        // above a used one, and the copies of a row within the limit but for a lone copy.
        const QList<QList<CopyArrayButton*>> rows = page.answerGroup()->rows();
        // The flag is raised before the check in the same pass: an empty row passes, and any used
        // row after it fails.
        bool emptySeen = false;
        for (int r = 0; r < rows.size(); ++r) {
            if (rows.at(r).isEmpty()) emptySeen = true;
            QVERIFY2(!(emptySeen && !rows.at(r).isEmpty()), qPrintable(tap));
            for (CopyArrayButton* c : rows.at(r)) {
                // A copy that was pulled up has to be given its new row number, its new group and
                // its new parent widget. The three checks catch one of them left behind.
                QCOMPARE(c->rowNum(), r);
                QCOMPARE(c->hParentGroup(), page.answerGroup()->rowGroups().at(r)->hAnswer());
                QCOMPARE(c->parentWidget(), c->hParentGroup());
            }
            // A lone copy may be wider than the limit, so only rows of two or more are measured.
            // The half pixel allows for rounding.
            if (rows.at(r).size() > 1)
                QVERIFY(page.answerGroup()->model().laidOutWidth(r) <= 0.9 * 375 + 0.5);
        }
    }
    QCOMPARE(placedTexts(page).join(u' '), answer);
    // Splitting an empty string gives one empty part, not none, so the empty answer is counted as
    // 0 by hand.
    QCOMPARE(e.engine().arrayNum, unsigned(answer.isEmpty() ? 0 : answer.split(u' ').size()));
    QCOMPARE(e.runner.bar.state, answer.isEmpty() ? QStringLiteral("disable") : QStringLiteral("select"));
}

void TestExamOrderPages::wordGroupPage_data() {
    QTest::addColumn<QString>("direction");
    QTest::newRow("cnToWord") << "cnToWord";
    QTest::newRow("wordToCn") << "wordToCn";
}

void TestExamOrderPages::wordGroupPage() {
    QFETCH(QString, direction);
    PageEnv e;
    const ExerciseItem item = itemsOfType(bookOneWordItems(), QStringLiteral("wordArray")).at(0);
    // A seed whose first draw (a whole number 0 to 9) is odd for cnToWord, even for wordToCn.
    const bool toWord = direction == QLatin1String("cnToWord");
    // The page picks its direction by a random draw, so the test looks for a seed that gives the
    // wanted one. A draw of 0.37 becomes 3, which is odd and means cnToWord.
    quint32 seed = 1;
    for (;; ++seed) {
        fixtures::seedRandom(seed);
        if ((int(std::trunc(Random::next() * 10)) % 2 == 1) == toWord) break;
    }
    // The search used up the first draw. Seeding again gives the page that same draw, provided
    // that nothing else draws before initArrayExam.
    fixtures::seedRandom(seed);
    ArrayExamGroup page(e.engine(), &e.window);
    page.resize(e.window.size());
    page.initArrayExam(item, item.type());
    page.show();
    e.present(&page, item.type());
    QCOMPARE(ExamAs::localPractise, direction);
    QCOMPARE(page.dialogue()->sub(), toWord ? item.cStr() : item.eStr());
    // Visibility is asked relative to the page, so the result doesn't depend on whether the window
    // itself is on screen.
    QCOMPARE(page.dialogue()->sound()->isVisibleTo(&page), !toWord);
    e.takeLoads();
    click(page.dialogue());
    QCOMPARE(e.takeLoads().size(), toWord ? 0 : 1); // the list of words, one load at a time

    // Tiles show the other language; in cnToWord each French word plays when tapped.
    for (const Value& v : item.listAc()->items()) {
        // The words are tapped in the item's own order, which is the right answer, so the
        // judgement at the end must be "right".
        const LessonLine word(v.toObject());
        ArrayButton* t = tileWith(page, toWord ? word.eSub() : word.cSub());
        QVERIFY2(t, qPrintable(word.eSub()));
        click(t);
        QCOMPARE(e.takeLoads().size(), toWord ? 1 : 0);
    }
    e.engine().estimateExam(examText("b"));
    QCOMPARE(e.runner.bar.state, QStringLiteral("right"));
}

void TestExamOrderPages::sentenceBubblePlaysAfterAWordGroup() {
    PageEnv e;
    // With this direction the bubble of a word group page plays nothing. The value is static and
    // outlives its page, so a sentence page has to play its line whatever it finds here.
    ExamAs::localPractise = QStringLiteral("cnToWord"); // left by a word group page
    const ExerciseItem item = sentenceItem(QStringLiteral("Comment allez-vous ?"));
    ArrayExamGroup page(e.engine(), &e.window);
    page.resize(e.window.size());
    page.initArrayExam(item, item.type());
    page.show();
    e.takeLoads();
    click(page.dialogue());
    const QStringList played = e.takeLoads();
    QCOMPARE(played.size(), 1);
    QVERIFY(played.first().endsWith(QStringLiteral("l1-03.mp3")));
}

void TestExamOrderPages::answerRowsGeometry() {
    PageEnv e;
    AnswerArrayGroup rows(e.engine().settings(), &e.window);
    rows.resize(372, 10);
    rows.creatAnswerView(3, 40);
    QCOMPARE(rows.rowGroups().size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The rows start at 0, 51 and 102: each is 52 high and begins on the last pixel line of
        // the one before.
        QCOMPARE(rows.rowGroups().at(i)->y(), qRound(i * 52.0) - i); // 1.3 x 40, overlapping by 1
        QCOMPARE(rows.rowGroups().at(i)->height(), 52);
    }
}

// Widgets need a full QApplication, which this macro creates. The moc include after it is needed
// because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestExamOrderPages)
#include "tst_examOrderPages.moc"
