// The wrong-answer book of the textbook engine: where it comes from at start-up, what a
// wrong-answer test leaves in it, and that its entries are the very items of the cached lists.
#include "ExamFixtures.h"
#include "core/Store.h"
#include "core/records/UnitTestSource.h"
#include "exam/ExamAs.h"

#include <QtTest>

using namespace Exam;
using namespace fixtures;

// These tests drive the wrong-answer book through the engine and the store together. Each one sets
// up a TestEnv, fills the book through putInWrongBook() or writes a value under its store key, and
// uses restart() to see what was really kept. List comparisons come in two kinds: namesOf() checks
// contents and order, while comparing the array or object pointers checks that the book shares its
// records instead of copying them. The engine is a single shared instance, so cleanup() resets it
// after each test, and the tests fetch it again after a restart.
Q_DECLARE_METATYPE(Value)

namespace {
ExerciseItem item(const QString& name) {
    ExerciseItem i = ExerciseItem::create(QStringLiteral("choose"));
    i.setShowStr(name);
    return i;
}

QStringList namesOf(const ArrayPtr& list) {
    QStringList out;
    for (const Value& v : list->items())
        out.append(ExerciseItem(v).showStr());
    return out;
}

// A restart: the engine and the store are opened afresh on the same file.
void restart(TestEnv& env) {
    ExamAs::resetForTests();
    env.reopenStore();
}

// A book of the given entries, newest first, as the judge would leave it.
void fillBook(TestEnv& env, const QStringList& newestFirst) {
    ExamAs& engine = ExamAs::getInstance();
    // Each new entry goes to the front of the book, so the names are fed in backwards: for e1, e2,
    // e3 the calls add e3, e2, e1 and leave e1 at index 0.
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it)
        QVERIFY(engine.putInWrongBook(item(*it)));
}
} // namespace

class TestExamWrongBook : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ExamAs::resetForTests(); }

    void creation_data();
    void creation();
    void putInWrongBook();
    void cleanWrongAfterWrongTest();
    void cleanWrongAfterOtherRuns_data();
    void cleanWrongAfterOtherRuns();
    void sharedWithCachedListAfterRestart();
};

void TestExamWrongBook::creation_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<Value>("stored");
    QTest::addColumn<QStringList>("book");
    // True when the engine must adopt the stored array object itself, false when it must put a new
    // array in its place.
    QTest::addColumn<bool>("keepsStoredList");
    QTest::newRow("absent") << false << Value() << QStringList{} << false;
    QTest::newRow("empty list counts") << true << Value(Array::create()) << QStringList{} << true;
    QTest::newRow("two items") << true << Value(Array::of({item("a").value(), item("b").value()}))
                               << QStringList{"a", "b"} << true;
    QTest::newRow("text: not a list") << true << Value("broken") << QStringList{} << false;
    QTest::newRow("list of numbers") << true << Value(Array::of({Value(1)})) << QStringList{} << false;
    // Of the six entries, the null, the number, the text and the nested array are dropped. The
    // items a and b stay in their order, but in a new list.
    QTest::newRow("bad entries among items")
        << true
        << Value(Array::of(
               {Value(), item("a").value(), Value(7), Value("x"), item("b").value(), Value(Array::create())}))
        << QStringList{"a", "b"} << false;
}

void TestExamWrongBook::creation() {
    QFETCH(bool, present);
    QFETCH(Value, stored);
    QFETCH(QStringList, book);
    QFETCH(bool, keepsStoredList);
    TestEnv env;
    if (present) {
        Config::per().setProperty(WrongBook::kStoreKey, stored);
        Config::per().save();
        restart(env);
        // Reopening the store gives new objects, so the identity check below needs the array as
        // read back, not the one from the data row. It is read before the engine is fetched,
        // because the engine may replace the value under this key.
        stored = Config::per().getProperty(WrongBook::kStoreKey);
    }
    ExamAs& engine = ExamAs::getInstance();
    QCOMPARE(namesOf(engine.wrongAc.list()), book);
    // The book is the stored list itself, edited in place from now on.
    QCOMPARE(Config::per().getProperty(WrongBook::kStoreKey).toArray(), engine.wrongAc.list());
    // Compares pointers, not contents. In the "absent" row the stored value is null, so it cannot
    // match the book.
    QCOMPARE(engine.wrongAc.list() == stored.toArray(), keepsStoredList);
    // A new book was saved at once.
    restart(env);
    // The engine is not fetched after this restart, so the value comes from the store alone. In
    // the "text" row it must have changed from text to an array.
    QVERIFY(Config::per().getProperty(WrongBook::kStoreKey).isArray());
    QCOMPARE(namesOf(Config::per().getProperty(WrongBook::kStoreKey).toArray()), book);
}

void TestExamWrongBook::putInWrongBook() {
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    const ExerciseItem a = item("a"), b = item("b");
    QVERIFY(engine.putInWrongBook(a));
    QVERIFY(engine.putInWrongBook(b));
    QVERIFY(!engine.putInWrongBook(a));                                // each object once
    QCOMPARE(namesOf(engine.wrongAc.list()), (QStringList{"b", "a"})); // newest first
    QVERIFY(a.isWrong() && b.isWrong());

    // A marked item does not come back, even after it left the book.
    engine.wrongAc.list()->removeAt(0);
    Config::per().save();
    // Index 0 held b, the newest entry. It is gone from the list but still marked wrong, and the
    // mark alone is enough to refuse it.
    QVERIFY(!engine.putInWrongBook(b));

    // Items of break-through runs never reach the book.
    const auto r = ExamRequest::create(QStringLiteral("breakExam"), "100");
    auto s = Object::create();
    s->set(QStringLiteral("exam"), exerciseFile(1));
    for (const char* part : {"verbs", "word", "book"})
        s->set(QString::fromLatin1(part), Value(Array::create()));
    QVERIFY(engine.generateExamAc(r, Value(s), [] {}));
    // The item is new and unmarked, so only the kind of run can be the reason for the refusal.
    QVERIFY(!engine.putInWrongBook(item("c")));

    restart(env);
    QCOMPARE(namesOf(ExamAs::getInstance().wrongAc.list()), (QStringList{"a"}));
}

void TestExamWrongBook::cleanWrongAfterWrongTest() {
    TestEnv env;
    fillBook(env, {"e1", "e2", "e3", "e4", "e5"});
    ExamAs& engine = ExamAs::getInstance();
    const ArrayPtr book = engine.wrongAc.list();
    QVERIFY(engine.generateExamAc(ExamRequest::create(QStringLiteral("wrongTest")), Value(QString()), [] {}));
    // The test runs on the book's own array, so marks cleared during the run are cleared in the
    // book as well.
    QCOMPARE(engine.examData, book);
    QCOMPARE(engine.allExamNum, 5u);
    // Two entries answered right in the test lose their marks.
    ExerciseItem(book->at(1)).setIsWrong(false);
    ExerciseItem(book->at(3)).setIsWrong(false);
    int dummy = 0;
    // The pointer only makes the array non-empty. There is no field behind it, so nothing may call
    // through it before the array is cleared.
    engine.typeBtnArray.append(reinterpret_cast<IVerbField*>(&dummy));

    engine.overClean();
    engine.cleanWrong();
    QCOMPARE(engine.wrongAc.list(), book);
    QCOMPARE(namesOf(book), (QStringList{"e1", "e3", "e5"}));
    QVERIFY(engine.typeBtnArray.isEmpty());
    restart(env);
    QCOMPARE(namesOf(ExamAs::getInstance().wrongAc.list()), (QStringList{"e1", "e3", "e5"}));
}

void TestExamWrongBook::cleanWrongAfterOtherRuns_data() {
    QTest::addColumn<QString>("type");
    QTest::newRow("practice run") << "word";
    QTest::newRow("unit test") << "exam";
    QTest::newRow("no run yet") << "";
}

void TestExamWrongBook::cleanWrongAfterOtherRuns() {
    QFETCH(QString, type);
    TestEnv env;
    fillBook(env, {"e1", "e2", "e3"});
    ExamAs& engine = ExamAs::getInstance();
    // The "no run yet" row has an empty type and takes neither branch, so cleanWrong() is called
    // without any run before it.
    if (type == QLatin1String("word")) {
        QVERIFY(engine.generateExamAc(ExamRequest::create(type, 3), Value(words(4)), [] {}));
    } else if (type == QLatin1String("exam")) {
        UnitTestSource s = UnitTestSource::create();
        s.setPart(QStringLiteral("exam"), exerciseFile(2), 3);
        s.setPart(QStringLiteral("word"), Value(words(4)), 3);
        s.setPart(QStringLiteral("book"), Value(sentences({4, 5})), 3);
        s.setPart(QStringLiteral("verbs"), Value(Array::create()), 3);
        QVERIFY(engine.generateExamAc(ExamRequest::create(type, 3), s.value(), [] {}));
    }
    // This clears the mark of e2, yet e2 must stay: unmarked entries leave the book only after a
    // wrong-answer test. The button array is emptied in either case.
    ExerciseItem(engine.wrongAc.list()->at(1)).setIsWrong(false);
    int dummy = 0;
    engine.typeBtnArray.append(reinterpret_cast<IVerbField*>(&dummy));
    engine.cleanWrong();
    QCOMPARE(namesOf(engine.wrongAc.list()), (QStringList{"e1", "e2", "e3"}));
    QVERIFY(engine.typeBtnArray.isEmpty());
}

void TestExamWrongBook::sharedWithCachedListAfterRestart() {
    TestEnv env;
    const auto request = ExamRequest::create(QStringLiteral("word"), 3);
    ExamAs::getInstance().generateExamAc(request, Value(words(6)), [] {});
    const ExerciseItem wrong(ExamAs::getInstance().examData->at(2));
    QVERIFY(ExamAs::getInstance().putInWrongBook(wrong));

    restart(env);
    ExamAs& engine = ExamAs::getInstance();
    // The same request must find the list cached before the restart. A list built anew from the
    // words would hold other objects, and the identity check below would fail.
    engine.generateExamAc(request, Value(words(6)), [] {});
    const ExerciseItem inBook = engine.wrongAc.at(0);
    const ExerciseItem inList(engine.examData->at(2));
    QVERIFY(inBook.object() == inList.object()); // one object, not two copies
    QVERIFY(inList.isWrong());

    // A wrong-answer test answers it right: the mark goes in both places.
    inBook.setIsWrong(false);
    QVERIFY(!inList.isWrong());
    Config::per().save();
    restart(env);
    // The cache key is the request's type followed by its count: "word" and 3 give "word3".
    const ArrayPtr cached = Config::per().getProperty(QStringLiteral("word3")).toArray();
    QVERIFY(!ExerciseItem(cached->at(2)).isWrong());
    // The sharing itself must survive saving: after a second restart the book entry and the cached
    // item are still one object.
    QCOMPARE(ExamAs::getInstance().wrongAc.at(0).object(), cached->at(2).toObject());
}

QTEST_GUILESS_MAIN(TestExamWrongBook)
#include "tst_examWrongBook.moc"
