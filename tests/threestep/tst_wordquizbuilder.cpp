// The word quiz's builder with a scripted random source: the position draw, every line asked
// once with distinct distractors, the order rule, repeats and a new start; and the items of
// the word-ordering run, which copy their line so the lesson's records stay as loaded.
#include "core/Random.h"
#include "core/records/LessonLine.h"
#include "support/TestEnv.h"
#include "threestep/CreatExamData.h"
#include "threestep/WordOrderItem.h"

#include <QSet>
#include <QtTest>

namespace {
// Numbers the texts from mot0 to mot(n-1), so a line's text tells its index and examNum() can be
// checked against the position in this array. With n = 0 the array is empty, not null.
ArrayPtr linesOf(int n) {
    ArrayPtr lines = Array::create();
    for (int i = 0; i < n; ++i) {
        LessonLine l = LessonLine::create();
        l.setESub(QStringLiteral("mot%1").arg(i));
        lines->append(l.value());
    }
    return lines;
}

// Answers the given randoms in turn, then 0.
void script(const QList<double>& values) {
    // The list sits behind a shared pointer because std::function may copy the lambda; every copy
    // then draws from the same remaining values instead of starting over.
    auto left = std::make_shared<QList<double>>(values);
    Random::setSource([left] { return left->isEmpty() ? 0.0 : left->takeFirst(); });
}

QList<WordQuizItem> itemsOf(const ArrayPtr& list) {
    return recordsOf<WordQuizItem>(list);
}
} // namespace

// Qt Test calls init() and cleanup() around each data row, so every row gets a TestEnv of its own.
// The builder, in contrast, is a singleton that the tests share.
class TestWordQuizBuilder : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() {
        // Drops the test's lambda, so a scripted draw can't leak into the next row.
        Random::setSource({});
        env.reset();
    }

    // The expected positions follow floor(random * (length - 1) + 0.5). For length 5, 0.12 gives
    // floor(0.98) = 0, while 0.125 gives floor(1.0) = 1. The highest random below 1 stays just
    // under 4.5, so position 5 is out of reach. Length 0 needs its own answer: with 0.7 the
    // formula would give -1.
    void drawPosition_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("random");
        QTest::addColumn<int>("position");
        QTest::newRow("empty") << 0 << 0.7 << 0;
        QTest::newRow("one") << 1 << 0.99 << 0;
        QTest::newRow("two, low") << 2 << 0.49 << 0;
        QTest::newRow("two, half rounds up") << 2 << 0.5 << 1;
        QTest::newRow("five, first") << 5 << 0.12 << 0;
        QTest::newRow("five, 0.125 rounds up") << 5 << 0.125 << 1;
        QTest::newRow("five, last") << 5 << 0.99 << 4;
        QTest::newRow("five, never five") << 5 << 0.999999 << 4;
    }
    void drawPosition() {
        QFETCH(int, length);
        QFETCH(double, random);
        QFETCH(int, position);
        script({random});
        QCOMPARE(CreatExamData::drawPosition(length), position);
    }

    // The options column is the smaller of the line count and the type's full number, 3 for
    // practise and 4 for choose, with the right answer included.
    void everyLineOnceWithDistinctDistractors_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("options");
        QTest::newRow("practise, 4 lines") << WordQuizItem::WORD_PRACTISE << 4 << 3;
        QTest::newRow("choose, 6 lines") << WordQuizItem::WORD_CHOOSE << 6 << 4;
        // Too few lines: fewer options, never a repeated line.
        QTest::newRow("choose, 3 lines") << WordQuizItem::WORD_CHOOSE << 3 << 3;
        QTest::newRow("practise, 2 lines") << WordQuizItem::WORD_PRACTISE << 2 << 2;
        QTest::newRow("one line") << WordQuizItem::WORD_CHOOSE << 1 << 1;
        QTest::newRow("no line") << WordQuizItem::WORD_CHOOSE << 0 << 0;
    }
    void everyLineOnceWithDistinctDistractors() {
        QFETCH(QString, type);
        QFETCH(int, lines);
        QFETCH(int, options);
        // Steps through 0.37, 0.74, 0.11, 0.48 and so on: draws that vary but are the same on
        // every run.
        Random::setSource([n = 0]() mutable { return std::fmod(0.37 * ++n, 1.0); });
        const ArrayPtr source = linesOf(lines);
        const QList<WordQuizItem> items = itemsOf(CreatExamData::getInstance().creatWordExam(source, type));
        // As many items as lines here, together with as many different examNum() values below,
        // means that no line is left out or asked twice.
        QCOMPARE(items.size(), lines);
        QSet<unsigned> asked;
        for (const WordQuizItem& item : items) {
            QCOMPARE(item.type(), type);
            asked.insert(item.examNum());
            const QList<WordQuizOption> opts = item.examData();
            QCOMPARE(opts.size(), options);
            // The right answer is expected at the front of examData(); the distractors follow it.
            QVERIFY(opts.first().isRight());
            QCOMPARE(opts.first().acData(), LessonLine(source->at(int(item.examNum()))));
            // Collects the identity of each option's line record, not its text. The right line is
            // in the set too, so a distractor that repeated it would make the set smaller than the
            // option count.
            QSet<const void*> seen;
            for (const WordQuizOption& o : opts) {
                seen.insert(o.acData().object().get());
                // Comparing addresses works because opts is a const local list: the loop and
                // first() refer to the same elements, and nothing detaches in between.
                if (&o != &opts.first()) QCOMPARE(o.right(), QStringLiteral("0"));
            }
            QCOMPARE(seen.size(), options);
            QVERIFY(!item.hasExplain());
        }
        QCOMPARE(asked.size(), lines);
        // The source lines are the lesson's own, unchanged.
        for (int i = 0; i < lines; ++i)
            QCOMPARE(LessonLine(source->at(i)).eSub(), QStringLiteral("mot%1").arg(i));
    }

    void firstLineDrawnIsAskedLast() {
        for (double r : {0.0, 0.3, 0.6, 0.99}) {
            Random::setSource([r] { return r; });
            const QList<WordQuizItem> items =
                itemsOf(CreatExamData::getInstance().creatWordExam(linesOf(5), WordQuizItem::WORD_PRACTISE));
            // The pool's first draw over 5 positions with r: the line asked by the last item.
            QCOMPARE(int(items.last().examNum()), int(std::floor(r * 4 + 0.5)));
        }
    }

    void orderRule_data() {
        QTest::addColumn<double>("random");
        QTest::addColumn<QList<unsigned>>("asked");
        // Three lines: the first item made stays last, the second goes to position 0, and the
        // third is inserted over a list of two (at 0 or at 1, never at 2).
        QTest::newRow("every draw first") << 0.0 << QList<unsigned>{2, 1, 0};
        QTest::newRow("every draw last") << 0.99 << QList<unsigned>{1, 0, 2};
    }
    void orderRule() {
        QFETCH(double, random);
        QFETCH(QList<unsigned>, asked);
        Random::setSource([random] { return random; });
        QList<unsigned> got;
        for (const WordQuizItem& i :
             itemsOf(CreatExamData::getInstance().creatWordExam(linesOf(3), WordQuizItem::WORD_PRACTISE)))
            got.append(i.examNum());
        QCOMPARE(got, asked);
    }

    void repeatsAndNewStart() {
        Random::setSource([n = 0]() mutable { return std::fmod(0.61 * ++n, 1.0); });
        CreatExamData& b = CreatExamData::getInstance();
        const ArrayPtr list = b.creatWordExam(linesOf(5), WordQuizItem::WORD_CHOOSE);
        // Holds the records themselves, so the loop after the first repeat can tell that the five
        // items are still the same objects in the same places, not equal copies.
        QList<ObjectPtr> before;
        for (const WordQuizItem& i : itemsOf(list))
            before.append(i.object());
        const unsigned line = WordQuizItem(list->at(2)).examNum();
        // The repeat is appended to the very array that creatWordExam() returned, so whoever holds
        // that list sees it grow.
        b.addNewPractise(line);
        QCOMPARE(list->size(), 6);
        const WordQuizItem repeat(list->at(5));
        QCOMPARE(repeat.examNum(), line);
        QCOMPARE(repeat.type(), WordQuizItem::WORD_CHOOSE);
        QCOMPARE(repeat.examData().size(), 4);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(WordQuizItem(list->at(i)).object(), before.at(i));
        // A line that already has a repeat gets another one, so this call takes the list from 6 to
        // 7 and the unknown line after it adds nothing.
        b.addNewPractise(line);
        b.addNewPractise(99); // no such line: nothing
        QCOMPARE(list->size(), 7);
        // A new start returns another array with one item per line, the repeats gone, and empties
        // the old one in place. Code still holding the old list finds it empty and has to switch
        // to the returned one.
        const ArrayPtr again = b.reCreatExamAC();
        QCOMPARE(again->size(), 5);
        QVERIFY(list->isEmpty());
        QCOMPARE(b.currentList(), again);
    }

    // An empty words list stands for "no item". The text is cut at every single blank, and 3 to 19
    // pieces are accepted. An empty piece counts, so "Il  est" passes with three. Punctuation
    // stays attached to its word.
    void wordOrderItems_data() {
        QTest::addColumn<QString>("eSub");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("three words") << "Je suis content." << QStringList{"Je", "suis", "content."};
        QTest::newRow("two words") << "Bonjour madame" << QStringList{};
        QTest::newRow("double blank is an empty word") << "Il  est" << QStringList{"Il", "", "est"};
        QTest::newRow("nineteen") << QStringList(19, QStringLiteral("a")).join(u' ')
                                  << QStringList(19, QStringLiteral("a"));
        QTest::newRow("twenty") << QStringList(20, QStringLiteral("a")).join(u' ') << QStringList{};
    }
    void wordOrderItems() {
        QFETCH(QString, eSub);
        QFETCH(QStringList, words);
        LessonLine line = LessonLine::create();
        line.setESub(eSub);
        line.setCSub(QStringLiteral("我很高兴。"));
        line.setMp3(QStringLiteral("/data/a.mp3"));
        LessonLine child = LessonLine::create();
        child.setESub(QStringLiteral("suis"));
        line.setChildAc(Array::of({child.value()}));
        const std::optional<WordOrderItem> item = WordOrderItem::fromLine(line);
        QCOMPARE(item.has_value(), !words.isEmpty());
        // Rows without an item end here; the checks below would dereference an empty optional.
        if (!item) return;
        QCOMPARE(item->listAc(), words);
        QCOMPARE(item->cSub(), QStringLiteral("我很高兴。"));
        QCOMPARE(item->mp3(), QStringLiteral("/data/a.mp3"));
        // A deep copy: writing the item or its nested lines leaves the lesson's records alone.
        item->setESub(QStringLiteral("changed"));
        // Nested lines are the part a shallow copy would still share with the lesson, so they are
        // written to separately from the item's own fields.
        LessonLine(item->childAc()->at(0)).setESub(QStringLiteral("changed"));
        item->set(QStringLiteral("type"), QStringLiteral("array"));
        QCOMPARE(line.eSub(), eSub);
        QCOMPARE(child.eSub(), QStringLiteral("suis"));
        QVERIFY(!line.object()->has(QStringLiteral("type")));
        // The word list is stored on the copy alone; the lesson's record must not gain the key.
        QVERIFY(!line.object()->has(QStringLiteral("listAc")));
    }
};

QTEST_MAIN(TestWordQuizBuilder)
#include "tst_wordquizbuilder.moc"
