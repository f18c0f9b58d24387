// The list cache of the textbook engine: which key a run is stored under, and that later runs
// of the same key get the stored list unchanged, also after a restart of the store or of the
// whole process.
#include "ExamFixtures.h"
#include "core/Store.h"
#include "core/records/ChoiceOption.h"
#include "core/records/UnitTestSource.h"
#include "exam/ExamAs.h"

#include <QProcess>
#include <QtTest>

using namespace Exam;
using namespace fixtures;

// Registers Value with Qt's meta-type system, so that it can be a test data column:
// addColumn<Value>() and QFETCH(Value, ...) below depend on it.
Q_DECLARE_METATYPE(Value)

namespace {
struct Run {
    ExamRequest request;
    ExamSource source;
};

// The lesson file and its number sit one level down, under "grammerExam". An empty record without
// that entry is what refusedRequests() hands in to have the run turned down.
Value grammarSource(int num) {
    auto part = Object::create();
    part->set(QStringLiteral("ac"), Value::xml(QString::fromUtf8(readData(QStringLiteral("exercise.xml")))));
    part->set(QStringLiteral("num"), num);
    auto source = Object::create();
    source->set(QStringLiteral("grammerExam"), Value(part));
    return Value(source);
}

// The last argument of setPart() is the number that ends up in the part's cache key. The verbs
// part has 4 while the request in runOf() says book 3, so the expected key verbs4 shows that a
// practice list is stored under its part's own number.
Value unitTestSource() {
    UnitTestSource s = UnitTestSource::create();
    s.setPart(QStringLiteral("exam"), exerciseFile(4), 3);
    s.setPart(QStringLiteral("word"), Value(words(10)), 3);
    s.setPart(QStringLiteral("book"), Value(sentences({4, 5, 6, 7, 8, 9, 10})), 3);
    s.setPart(QStringLiteral("verbs"), Value(slidesOf(QStringLiteral("verbs.xml"))), 4);
    return s.value();
}

// With complete set to false the "book" part is left out and the other three stay, which is the
// half-assembled record that refusedRequests() expects to be rejected.
Value breakSource(bool complete = true) {
    auto s = Object::create();
    s->set(QStringLiteral("exam"), exerciseFile(3));
    s->set(QStringLiteral("verbs"), Value(slidesOf(QStringLiteral("verbs.xml"))));
    s->set(QStringLiteral("word"), Value(words(12)));
    if (complete) s->set(QStringLiteral("book"), Value(sentences({6, 7, 8, 9})));
    return Value(s);
}

// The same lesson data every time it is asked for, as the controller would hand it over.
Run runOf(const QString& name) {
    auto req = [](const QString& type, const Value& bookNum) { return ExamRequest::create(type, bookNum); };
    if (name == QLatin1String("book")) return {req("book", 3), Value(sentences({2, 3, 5, 14, 15}))};
    if (name == QLatin1String("word")) return {req("word", 3), Value(words(10))};
    if (name == QLatin1String("preWord")) return {req("preWord", 2), Value(words(6))};
    if (name == QLatin1String("verbs"))
        return {req("verbs", 3), Value(slidesOf(QStringLiteral("verbs.xml")))};
    if (name == QLatin1String("grammerVideo")) {
        ExamRequest r = req("grammerVideo", 3);
        // The grammar number differs from the book number 3 on purpose: the key has to come out as
        // grammerVideo2, so a key built from the book number would be noticed.
        r.set(QStringLiteral("grammerNum"), 2);
        return {r, grammarSource(2)};
    }
    // The text after the blank belongs to this test's label and not to the run type. The type is
    // "recordUi" and the book number is the text "book3", which together give the key
    // recordUibook3.
    if (name == QLatin1String("recordUi book"))
        return {req("recordUi", "book3"), Value(slidesOf("verbs.xml"))};
    if (name == QLatin1String("recordUi word"))
        return {req("recordUi", "word3"), Value(slidesOf("verbs.xml"))};
    if (name == QLatin1String("phoneticUi")) {
        ExamRequest r = req("phoneticUi", 3);
        // As with the grammar page, 5 and the book number 3 differ, so the key phoneticUi5 can
        // only stem from "num".
        r.set(QStringLiteral("num"), 5);
        return {r, Value(slidesOf(QStringLiteral("verbs.xml")))};
    }
    if (name == QLatin1String("exam")) return {req("exam", 3), unitTestSource()};
    if (name == QLatin1String("breakExam")) return {req("breakExam", "100"), breakSource()};
    if (name == QLatin1String("wrongTest")) return {req("wrongTest", {}), Value(QString())};
    // An absent book number and the number 0 are separate cases here, and cacheKeys() expects both
    // runs to work without leaving a key in the store.
    if (name == QLatin1String("word without book number")) return {req("word", {}), Value(words(5))};
    if (name == QLatin1String("word of book 0")) return {req("word", 0), Value(words(5))};
    return {req(name, 3), Value(words(5))};
}

// Everything a learner would see of a list: items in order, options and tiles in order,
// which option is right, and the marks on the items.
QString fingerprint(const ArrayPtr& list) {
    QStringList out;
    for (const Value& v : list->items()) {
        const ExerciseItem item(v);
        QString s = describe(item);
        if (const ArrayPtr ac = item.ac()) {
            QStringList opts;
            // Options of a "choose" item are compared by their text, those of other items by the
            // id of their object. Options 3, 0, 7 with the second one right add "[3,0,7]*1"; a
            // right answer that is not among the options would show as "*-1".
            for (const Value& o : ac->items())
                opts.append(item.type() == QLatin1String("choose") ? ChoiceOption(o).option()
                                                                   : idOf(o.toObject()));
            s += u'[' + opts.join(u',') + QStringLiteral("]*") +
                 QString::number(ac->indexOf(item.get(QStringLiteral("rightAc"))));
        }
        if (const ArrayPtr r = item.rightArray()) {
            QStringList tiles;
            for (const Value& t : r->items())
                tiles.append(MatchTile(t).text());
            s += u'{' + tiles.join(u',') + u'}';
        }
        // The mark has to be part of the text, because reusedList() sets it on the first item and
        // then expects it back from the cached list.
        if (item.isWrong()) s += u'!';
        out.append(s);
    }
    return out.join(u' ');
}

// Every choice item's right answer is one of its own options, the same object.
bool rightAnswersAreOwnOptions(const ArrayPtr& list) {
    // An empty list passes, as there is nothing to contradict, so a caller who wants a meaningful
    // result has to make sure first that the list has items.
    for (const Value& v : list->items()) {
        const ExerciseItem item(v);
        if (item.type() != QLatin1String("wordPractise") && item.type() != QLatin1String("choose")) continue;
        if (!item.ac() || item.ac()->indexOf(item.get(QStringLiteral("rightAc"))) < 0) return false;
    }
    return true;
}

// Sets can be subtracted and compared without regard to the order in which the store lists its
// keys.
QSet<QString> keysOf(Store& store) {
    const QStringList keys = store.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

// The child process: opens the store of the given folder, runs once and prints what it got.
int childMain() {
    // The folder comes from the parent, so the store opened here reads what the parent saved. The
    // configuration and platform are reset before the fakes go in, and the store is opened last,
    // once the platform it runs on is in place.
    const QString dir = qEnvironmentVariable("EXAM_CACHE_DIR");
    Config::resetForTests();
    Platform::reset();
    FakePlatform::install(TestEnv::assetsDir(), dir);
    Config::openStore(dir);
    seedRandom(4242); // a different draw than the parent's: only a reused list can match
    const Run run = runOf(qEnvironmentVariable("EXAM_CACHE_CHILD"));
    ExamAs& engine = ExamAs::getInstance();
    engine.generateExamAc(run.request, run.source, [] {});
    // The parent splits this output at line breaks and reads the fingerprint from the first line
    // and the identity result from the second, so nothing else may be printed before them. The
    // temporary stream writes its buffer out when it is destroyed at the end of the statement.
    QTextStream(stdout) << fingerprint(engine.examData) << '\n'
                        << (rightAnswersAreOwnOptions(engine.examData) ? "identity kept" : "identity lost")
                        << '\n';
    ExamAs::resetForTests();
    Config::closeStore();
    return 0;
}
} // namespace

// Qt Test calls init() and cleanup() around each data row, so the rows share neither the engine
// instance nor the state of the random source. The TestEnv is a local of each test function and is
// therefore gone before cleanup() runs.
class TestExamCache : public QObject {
    Q_OBJECT
private slots:
    // A fixed seed makes the draws repeatable. Tests that need a rebuilt list to look different
    // seed again with another number halfway through.
    void init() { seedRandom(1); }
    void cleanup() {
        ExamAs::resetForTests();
        Random::setSource({});
    }

    void cacheKeys_data();
    void cacheKeys();
    void reusedList_data();
    void reusedList();
    void storedValueThatIsNoList_data();
    void storedValueThatIsNoList();
    void refusedRequests_data();
    void refusedRequests();
    void breakThroughAndWrongTestAreNotCached();
    void titledWordListsAreShuffledOnce_data();
    void titledWordListsAreShuffledOnce();
    void quickTest();
};

// The keys column has to be in alphabetical order, because cacheKeys() sorts what it finds before
// comparing. An empty list means that the run may not add a key at all.
void TestExamCache::cacheKeys_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("isExam");
    QTest::newRow("book") << "book" << QStringList{"book3"} << false;
    QTest::newRow("word") << "word" << QStringList{"word3"} << false;
    QTest::newRow("preWord") << "preWord" << QStringList{"preWord2"} << false;
    QTest::newRow("verbs") << "verbs" << QStringList{"verbs3"} << false;
    QTest::newRow("grammerVideo: by grammar number")
        << "grammerVideo" << QStringList{"grammerVideo2"} << false;
    QTest::newRow("recordUi of a text lesson") << "recordUi book" << QStringList{"recordUibook3"} << false;
    QTest::newRow("recordUi of a word list") << "recordUi word" << QStringList{"recordUiword3"} << false;
    QTest::newRow("phoneticUi: by num") << "phoneticUi" << QStringList{"phoneticUi5"} << false;
    // One unit test run fills four entries: its own list and the practice lists of its book, verbs
    // and word parts.
    QTest::newRow("exam with its practice lists")
        << "exam" << QStringList{"book3", "exam3", "verbs4", "word3"} << true;
    QTest::newRow("breakExam") << "breakExam" << QStringList{} << true;
    QTest::newRow("wrongTest") << "wrongTest" << QStringList{} << false;
    QTest::newRow("no book number") << "word without book number" << QStringList{} << false;
    QTest::newRow("book number 0") << "word of book 0" << QStringList{} << false;
}

// Compares the store's keys before and after one run, then checks that the engine's public state
// agrees with the request and that the stored list is the one the engine is using.
void TestExamCache::cacheKeys() {
    QFETCH(QString, run);
    QFETCH(QStringList, keys);
    QFETCH(bool, isExam);
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    // Taken after the environment is set up and before the run, so keys that are already there do
    // not count as added.
    const QSet<QString> before = keysOf(Config::per());
    const Run r = runOf(run);
    int readyCalls = 0;
    QVERIFY(engine.generateExamAc(r.request, r.source, [&] { ++readyCalls; }));
    // The ready callback has already run when generateExamAc() returns, which is why it can be
    // checked without an event loop.
    QCOMPARE(readyCalls, 1);
    QCOMPARE(engine.allExamNum, unsigned(engine.examData->size()));
    QCOMPARE(ExamAs::startExamType, r.request.type());
    QCOMPARE(ExamAs::isExam, isExam);
    QCOMPARE(engine.isBreakExam, r.request.type() == QLatin1String("breakExam"));

    QStringList added = (keysOf(Config::per()) - before).values();
    added.sort();
    QCOMPARE(added, keys);
    if (!keys.isEmpty()) {
        // For a unit test the first key in sorted order is book3, a practice list, so the run's
        // own key has to be named. The other cached runs add a single key.
        const QString own =
            r.request.type() == QLatin1String("exam") ? QStringLiteral("exam3") : keys.first();
        // This compares pointers: the store holds the very list the engine works on. That is why a
        // page's later change to an item becomes part of the cached list.
        QCOMPARE(Config::per().getProperty(own).toArray(), engine.examData);
        QCOMPARE(engine.saveType, own);
    }
    // Stored and saved: a restart still has them.
    ExamAs::resetForTests();
    // Only the presence of the keys is checked after the restart; whether the content survives is
    // the business of reusedList().
    env.reopenStore();
    for (const QString& k : keys)
        QVERIFY2(Config::per().hasProperty(k), qPrintable(k));
}

void TestExamCache::reusedList_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("restart");
    // Four runs times three kinds of restart give twelve rows.
    for (const char* run : {"word", "exam", "grammerVideo", "verbs"})
        for (const char* restart : {"none", "store", "process"})
            QTest::newRow(qPrintable(QStringLiteral("%1, restart: %2").arg(run, restart))) << run << restart;
}

// Runs once, marks an item, then asks for the same run again under a different seed. The
// fingerprint can only match if the list came from the cache, since a rebuilt one would be drawn
// differently and would lack the mark.
void TestExamCache::reusedList() {
    QFETCH(QString, run);
    QFETCH(QString, restart);
    TestEnv env;
    const Run first = runOf(run);
    ExamAs::getInstance().generateExamAc(first.request, first.source, [] {});
    const ArrayPtr list = ExamAs::getInstance().examData;
    QVERIFY(!list->isEmpty());
    // A page changes an item in place; the change is part of the cached list.
    ExerciseItem(list->at(0)).setIsWrong(true);
    // The mark was set after the run had finished, so the store has to be written again before a
    // reopened store or another process can see it.
    Config::per().save();
    // Has to be taken after the mark is set, so that the expected text contains it.
    const QString expected = fingerprint(list);
    QVERIFY(rightAnswersAreOwnOptions(list));

    seedRandom(999); // a rebuild would draw differently
    // Starts this same test program again. The variable EXAM_CACHE_CHILD makes main() branch into
    // childMain() instead of running the tests.
    if (restart == QLatin1String("process")) {
        QProcess child;
        // A process environment set on QProcess replaces the inherited one completely, so the two
        // variables are added to a copy of the current one.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("EXAM_CACHE_CHILD"), run);
        e.insert(QStringLiteral("EXAM_CACHE_DIR"), env.dataPath());
        child.setProcessEnvironment(e);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        // value() gives an empty string for a missing line, so a child that printed too little
        // fails the comparisons below and does not cause an access out of range.
        const QStringList out = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
        QCOMPARE(out.value(0), expected);
        QCOMPARE(out.value(1), QStringLiteral("identity kept"));
        return;
    }
    // With "none" neither branch is taken, and the engine and the store go on as they are.
    if (restart == QLatin1String("store")) {
        ExamAs::resetForTests();
        env.reopenStore();
    }
    const Run second = runOf(run); // the lesson data handed over again
    ExamAs& engine = ExamAs::getInstance();
    int readyCalls = 0;
    engine.generateExamAc(second.request, second.source, [&] { ++readyCalls; });
    QCOMPARE(readyCalls, 1);
    QCOMPARE(fingerprint(engine.examData), expected);
    QVERIFY(rightAnswersAreOwnOptions(engine.examData));
    // The list from the first run is still held by this function's pointer, so its size can be
    // read even after the store was reopened.
    QCOMPARE(engine.allExamNum, unsigned(list->size()));
    if (restart == QLatin1String("none")) QCOMPARE(engine.examData, list); // the very list
}

void TestExamCache::storedValueThatIsNoList_data() {
    QTest::addColumn<Value>("stored");
    QTest::addColumn<bool>("reused");
    QTest::newRow("text") << Value("not a list") << false;
    // This is a real list, but its items are not records, so it must not be taken for a stored
    // exercise list.
    QTest::newRow("list of numbers") << Value(Array::of({Value(1), Value(2)})) << false;
    QTest::newRow("record") << Value(Object::create()) << false;
    QTest::newRow("empty list counts as stored") << Value(Array::create()) << true;
}

// Plants a value under the key the word run will look up, then checks whether the run takes it
// over or builds a new list in its place.
void TestExamCache::storedValueThatIsNoList() {
    QFETCH(Value, stored);
    QFETCH(bool, reused);
    TestEnv env;
    // The word run of runOf() has book number 3, which makes word3 its key.
    Config::per().setProperty(QStringLiteral("word3"), stored);
    Config::per().save();
    const Run r = runOf(QStringLiteral("word"));
    ExamAs& engine = ExamAs::getInstance();
    int readyCalls = 0;
    QVERIFY(engine.generateExamAc(r.request, r.source, [&] { ++readyCalls; }));
    QCOMPARE(readyCalls, 1);
    // An empty list is a valid cache hit: the run reports success, calls back once and has zero
    // items, although the request brought ten words.
    if (reused) {
        QCOMPARE(engine.examData, stored.toArray());
        QCOMPARE(engine.allExamNum, 0u);
        return;
    }
    // The planted values cannot describe themselves as C0, so this shows a list built from the
    // lesson words. The next check shows that it has replaced the unusable value in the store.
    QCOMPARE(describe(engine.examData).split(u' ').first(), QStringLiteral("C0"));
    QCOMPARE(Config::per().getProperty(QStringLiteral("word3")).toArray(), engine.examData);
}

void TestExamCache::refusedRequests_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<Value>("source");
    QTest::newRow("unknown run type") << "dance" << Value(words(5));
    QTest::newRow("break-through record not assembled") << "breakExam" << breakSource(false);
    QTest::newRow("break-through without record") << "breakExam" << Value(QString());
    QTest::newRow("unit test without its parts") << "exam" << Value(Object::create());
    QTest::newRow("lines that are no list") << "book" << Value("lines");
    QTest::newRow("grammar page without its file") << "grammerVideo" << Value(Object::create());
}

// A refusal has to be complete: false is returned, the callback stays silent, the engine's list is
// present but empty, and the store gains no key.
void TestExamCache::refusedRequests() {
    QFETCH(QString, type);
    QFETCH(Value, source);
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    const QSet<QString> before = keysOf(Config::per());
    int readyCalls = 0;
    // The book number is valid in all rows, so the type or the source is what gets a request
    // refused.
    QVERIFY(!engine.generateExamAc(ExamRequest::create(type, type == "breakExam" ? "100" : "3"), source,
                                   [&] { ++readyCalls; }));
    QCOMPARE(readyCalls, 0);
    QVERIFY(engine.examData->isEmpty());
    QCOMPARE(engine.allExamNum, 0u);
    QCOMPARE(keysOf(Config::per()), before);
}

void TestExamCache::breakThroughAndWrongTestAreNotCached() {
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    const Run r = runOf(QStringLiteral("breakExam"));
    engine.generateExamAc(r.request, r.source, [] {});
    const ArrayPtr first = engine.examData;
    // The same request and source are used twice, so with a cache the second run would hand back
    // the first list.
    engine.generateExamAc(r.request, r.source, [] {});
    QVERIFY(engine.examData != first); // built anew every time
    QCOMPARE(engine.saveType, QString());

    const Run w = runOf(QStringLiteral("wrongTest"));
    engine.generateExamAc(w.request, w.source, [] {});
    // Again the same object and not a copy, so what changes in the book of wrong answers shows in
    // the running list too.
    QCOMPARE(engine.examData, engine.wrongAc.list()); // the live book
}

void TestExamCache::titledWordListsAreShuffledOnce_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("shuffled");
    QTest::newRow("numbers") << "法语数字" << true;
    QTest::newRow("months") << "月份" << true;
    QTest::newRow("other list") << "问候" << false;
}

// The word run is given a title and the order of its questions is compared with the order of the
// lesson; a second run then has to repeat the first order.
void TestExamCache::titledWordListsAreShuffledOnce() {
    QFETCH(QString, title);
    QFETCH(bool, shuffled);
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    Run r = runOf(QStringLiteral("word"));
    r.request.set(QStringLiteral("title"), title);
    // Copied before the run, to be able to tell afterwards whether the shuffle touched the list
    // that was handed in.
    const QList<Value> lesson = r.source.toArray()->items();
    engine.generateExamAc(r.request, r.source, [] {});
    QStringList asked;
    for (const Value& v : engine.examData->items())
        if (ExerciseItem(v).type() == QLatin1String("wordPractise"))
            asked.append(idOf(ExerciseItem(v).rightAc()));
    // The ids are sorted as text, which matches their numeric order only while they have one
    // digit: with more than ten words "10" would come before "2".
    const QStringList inOrder{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // A shuffle could by chance return the original order. The fixed seed from init() keeps the
    // outcome the same in each run of the test.
    QCOMPARE(asked != inOrder, shuffled);
    QStringList sorted = asked;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, inOrder);
    QCOMPARE(r.source.toArray()->items(), lesson); // the lesson's own list keeps its order

    const QString first = fingerprint(engine.examData);
    // With this new seed a second shuffle would give another order, so an equal fingerprint means
    // that the stored list was used.
    seedRandom(31);
    engine.generateExamAc(r.request, r.source, [] {});
    QCOMPARE(fingerprint(engine.examData), first);
}

void TestExamCache::quickTest() {
    // A loaded exercise file: its questions are cached under the current key, and the run
    // gets copies of them with two sentences and (18 - questions) word items of the book.
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    // These two runs put word3 and book3 into the store first; they are the book's lists from
    // which the extra word and sentence items can be drawn.
    for (const char* run : {"word", "book"}) {
        const Run r = runOf(QString::fromLatin1(run));
        engine.generateExamAc(r.request, r.source, [] {});
    }
    // The request, the key and the callback are set by hand because completeEvent() is called
    // directly here, without a generateExamAc() call for this run.
    engine.partentObj = ExamRequest::create(QStringLiteral("exam"), 3);
    engine.saveType = QStringLiteral("quick3");
    int readyCalls = 0;
    engine.startExamFunction = [&] { ++readyCalls; };
    engine.completeEvent(exerciseFile(15));
    QCOMPARE(readyCalls, 1);
    const ArrayPtr stored = Config::per().getProperty(QStringLiteral("quick3")).toArray();
    QVERIFY(stored && stored->size() == 15);
    // Fifteen questions, two sentences and 18 - 15 = 3 words make 20 items.
    QCOMPARE(engine.allExamNum, 15u + 2u + 3u);
    QStringList kinds;
    for (const Value& v : engine.examData->items()) {
        kinds.append(ExerciseItem(v).type());
        // A mark set on an item of this mixed run must not find its way into the cached lists, so
        // no object may be shared with them.
        QVERIFY(!stored->contains(v)); // copies, not the cached objects
        QVERIFY(!Config::per().getProperty(QStringLiteral("word3")).toArray()->contains(v));
    }
    QCOMPARE(kinds.count(QStringLiteral("choose")), 15);
    QCOMPARE(kinds.count(QStringLiteral("array")), 2);
}

// The program needs its own main() because it plays two parts. The application object comes first
// in both, and the child branch has to be taken before the tests start, or the child would run the
// whole suite again.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("EXAM_CACHE_CHILD")) return childMain();
    TestExamCache t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_examCache.moc"
