// The word-order step's rules without widgets: which lines take part, the walk through them,
// the shuffle that holds whatever its coin says, the judging of answers by position over the
// words of both texts, and the rows of the board (a chip as wide as a row included).
#include "core/Config.h"
#include "core/Random.h"
#include "core/records/LessonLine.h"
#include "support/TestEnv.h"
#include "threestep/ListWordCore.h"
#include "threestep/WordBoardLayout.h"

#include <QtTest>

using namespace ThreeStep;

namespace {

Value line(const QString& fr, const QString& cn = {}) {
    LessonLine l = LessonLine::create();
    l.setESub(fr);
    l.setCSub(cn);
    l.setMp3("OrlinBrellyFrench/372/" + QString(fr).replace(' ', '_') + ".mp3");
    return l.value();
}

Value slide(const QString& picture) {
    SlidePicture p = SlidePicture::create();
    p.setPicture(picture);
    return p.value();
}

} // namespace

class TestWordOrderCore : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() {
        Random::setSource({});
        env.reset();
    }

    void usableLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<bool>("usable");
        QTest::newRow("two words") << "Bonjour Paul" << 2 << false;
        QTest::newRow("three words") << "Il est grand" << 3 << true;
        QTest::newRow("two words, double space") << "Bonjour  Paul" << 3 << true;
        QTest::newRow("three words, double space") << "Il  est grand" << 4 << true;
        QTest::newRow("19 pieces") << QString("a ").repeated(18) + "b" << 19 << true;
        QTest::newRow("20 pieces") << QString("a ").repeated(19) + "b" << 20 << false;
    }
    void usableLines() {
        QFETCH(QString, text);
        QFETCH(int, pieces);
        QFETCH(bool, usable);
        QCOMPARE(ListWordCore::pieceCount(text), pieces);
        QCOMPARE(ListWordCore::isUsable(text), usable);
        QVERIFY(!ListWordCore::words(text).contains(QString()));
    }

    // Judging by position over the non-empty pieces of both texts.
    void grading_data() {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("grade");
        QTest::newRow("no chip chosen") << "Il est grand"
                                        << "" << -1 << "veryBad";
        QTest::newRow("all three") << "Il est grand"
                                   << "Il est grand " << 100 << "veryGood";
        QTest::newRow("first two") << "Il est grand"
                                   << "Il est " << 66 << "noBad";
        QTest::newRow("first only") << "Il est grand"
                                    << "Il " << 33 << "bad";
        QTest::newRow("no match") << "Il est grand"
                                  << "grand Il est " << 0 << "bad";
        QTest::newRow("first word left out") << "Il est grand"
                                             << "est grand " << 0 << "bad";
        QTest::newRow("5 of 10") << "a b c d e f g h i j"
                                 << "a b c d e x x x x x " << 50 << "bad";
        QTest::newRow("7 of 10") << "a b c d e f g h i j"
                                 << "a b c d e f g x x x " << 70 << "good";
        QTest::newRow("9 of 10") << "a b c d e f g h i j"
                                 << "a b c d e f g h i x " << 90 << "veryGood";
        QTest::newRow("double blank in the lesson text") << "Tu  as un chat"
                                                         << "Tu as un chat " << 100 << "veryGood";
        QTest::newRow("repeated word either chip") << "le chat et le chien"
                                                   << "le chat et le chien " << 100 << "veryGood";
        QTest::newRow("longer answer") << "Il est grand"
                                       << "Il est grand grand " << 100 << "veryGood";
    }
    void grading() {
        QFETCH(QString, correct);
        QFETCH(QString, answer);
        QFETCH(int, percent);
        QFETCH(QString, grade);
        QCOMPARE(ListWordCore::percent(correct, answer), percent);
        QCOMPARE(ListWordCore::grade(correct, answer), grade);
    }

    // Whatever the coin says (always yes, always no, alternating, random), the shuffle keeps
    // every word once; a seeded coin gives the same order again.
    void shuffleHoldsAnyCoin() {
        const QStringList words{"le", "chat", "est", "sur", "la", "table", "le", "soir"};
        int flip = 0;
        const QList<std::function<double()>> coins = {[] { return 0.9; }, [] { return 0.1; },
                                                      [&flip] { return (flip++ % 2) ? 0.9 : 0.1; },
                                                      [] { return Random::next(); }};
        for (const auto& coin : coins) {
            QStringList shuffled = words;
            ListWordCore::shuffle(shuffled, coin);
            QStringList a = shuffled, b = words;
            a.sort();
            b.sort();
            QCOMPARE(a, b);
        }
        QStringList never = words;
        ListWordCore::shuffle(never, [] { return 0.0; });
        QCOMPARE(never, words); // "second before first" never: a stable merge keeps the order
    }

    // Lines filtered per slide; a slide left without a line goes with its picture; the walk
    // goes line by line, then to the next slide; the last line is known; the loader's lists
    // are not touched; close() begins again at the first line.
    void walkThroughUsableLines() {
        ArrayPtr ms = Array::create();
        ms->append(Value(Array::of({line("Bonjour Paul"), line("Il est grand", "他很高")})));
        ms->append(Value(Array::of({line("Salut"), line("Oui")}))); // nothing usable
        ms->append(Value(Array::of({line("Tu as un chat"), line("Elle a  un chien"), line("non")})));
        ArrayPtr pv = Array::of({slide("p0"), slide("p1"), slide("p2")});
        ListWordCore core;
        QVERIFY(core.start(ms, pv));
        QCOMPARE(core.allLength, 2u);
        QCOMPARE(core.currentPicture(), QStringLiteral("p0"));
        QCOMPARE(core.correctAnswer, QStringLiteral("Il est grand"));
        QCOMPARE(core.localAnswer, QStringLiteral("他很高"));
        QCOMPARE(QSet<QString>(core.wordArray.begin(), core.wordArray.end()),
                 (QSet<QString>{"Il", "est", "grand"}));
        QVERIFY(!core.isLastLine());
        core.choose("Il");
        core.choose("est");
        QCOMPARE(core.wordLabel, QStringLiteral("Il est "));
        QCOMPARE(core.estimateSub, core.wordLabel);
        QVERIFY(core.goToNext());
        QCOMPARE(core.currentPicture(), QStringLiteral("p2"));
        QCOMPARE(core.correctAnswer, QStringLiteral("Tu as un chat"));
        QVERIFY(core.goToNext());
        QCOMPARE(core.wordArray.size(), 4); // the double space gives no empty chip
        QVERIFY(core.isLastLine());
        QVERIFY(!core.goToNext());
        // The loader's lists as they were.
        QCOMPARE(ms->at(1).toArray()->size(), 2);
        QCOMPARE(ms->at(0).toArray()->size(), 2);

        QVERIFY(core.start(ms, pv)); // a held copy serves again, from its first line
        QCOMPARE(core.correctAnswer, QStringLiteral("Il est grand"));
        QVERIFY(core.wordLabel.isEmpty());
        core.close();
        QVERIFY(!core.hasLesson());

        ListWordCore empty;
        QVERIFY(!empty.start(Array::of({Value(Array::of({line("Salut")}))}), Array::of({slide("p")})));
        QVERIFY(!empty.hasLine());
        QVERIFY(!empty.start(nullptr, nullptr));
    }

    // The rows: chips go side by side while the row stays below the limit; the chip that
    // reaches it starts the next row; a chip as wide as a row alone keeps a row of its own
    // (the board completes).
    void boardRows_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QList<QStringList>>("rows");
        // Width 10 per letter, gap 10, limit 100.
        QTest::newRow("one row") << QStringList{"aa", "bb", "cc"} << QList<QStringList>{{"aa", "bb", "cc"}};
        QTest::newRow("reaching the limit starts a row")
            << QStringList{"aaaa", "bbbb", "cc"} << QList<QStringList>{{"aaaa", "bbbb"}, {"cc"}};
        QTest::newRow("exactly the limit closes")
            << QStringList{"aaaaa", "bbbb"} << QList<QStringList>{{"aaaaa"}, {"bbbb"}};
        QTest::newRow("a chip wider than a row") << QStringList{"a", "abcdefghijklmn", "b"}
                                                 << QList<QStringList>{{"a"}, {"abcdefghijklmn"}, {"b"}};
        QTest::newRow("only wide chips") << QStringList{"abcdefghijk", "abcdefghijkl"}
                                         << QList<QStringList>{{"abcdefghijk"}, {"abcdefghijkl"}};
        QTest::newRow("no word") << QStringList{} << QList<QStringList>{};
    }
    void boardRows() {
        QFETCH(QStringList, words);
        QFETCH(QList<QStringList>, rows);
        Config::ac1()->append(Value(Array::of({WordBoardLayout::chip("old")})));
        WordBoardLayout::layOut(
            words, [](const QString& w) { return 10.0 * w.size(); }, 10, 100);
        QCOMPARE(WordBoardLayout::rows(), rows);
        QVERIFY(Config::dataAc && Config::dataAc->isEmpty());
        const ArrayPtr snap = WordBoardLayout::snapshot();
        Config::ac1()->clear();
        QCOMPARE(snap->size(), rows.size()); // new rows, kept when the board is emptied
    }
};

QTEST_GUILESS_MAIN(TestWordOrderCore)
#include "tst_wordordercore.moc"
