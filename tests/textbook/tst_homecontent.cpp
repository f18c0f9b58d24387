// The packaged home list: it parses, its phonetics chart is numbered 0 to 42, every lesson
// entry maps to a packaged lesson file of its kind, every picture it names is packaged, and
// its numbers word list counts to twenty without a gap.
#include "core/records/CardAlphaRef.h"
#include "core/records/HomeSection.h"
#include "core/records/LessonEntry.h"
#include "core/records/LessonLine.h"
#include "core/records/PhoneticCardRow.h"
#include "core/records/VideoLevel.h"
#include "support/TestEnv.h"
#include "textbook/BookDownLoad.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/HomeList.h"
#include "textbook/LessonFile.h"

#include <QFile>
#include <QSet>
#include <QtTest>

namespace {
// Parses the packaged home list and holds it against the files packaged beside it. Every test
// calls packaged() for a fresh parse, so the tests share no state and need no order. An entry goes
// through lessonOf(), which picks a loader kind and position, then through BookDownLoad, which
// turns that pair into a lesson id and a path, and the test ends with a check that this path
// exists under the assets folder.
QString asset(const QString& path) {
    return TestEnv::assetsDir() + "/" + path;
}

// A missing or unparsable list ends the whole run through qFatal. The QtTest check macros return
// from a void function, so they cannot be used in a helper that returns a value.
HomeList::Built packaged() {
    QFile f(asset("XML/navigator.xml"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("the packaged home list is missing");
    const auto built = HomeList::parse(f.readAll());
    if (!built) qFatal("the packaged home list does not parse");
    return *built;
}

// The loader kind and position an entry is opened with ("" kind: no lesson file).
struct Lesson {
    unsigned kind;
    // Index handed to BookDownLoad::lessonIdAt: the entry's num for kinds 1 to 7, its grammerNum
    // for kind 8, and 0 for kind 9.
    unsigned position;
};
std::optional<Lesson> lessonOf(const LessonEntry& e) {
    const QString t = e.type();
    // Text that is no number gives 0 here, so such an entry points at position 0 instead of being
    // refused.
    const unsigned num = unsigned(e.num().toInt());
    if (t == "book") return Lesson{1, num};
    if (t == "word") return Lesson{2, num};
    if (t == "phoneticUi") return Lesson{3, num};
    if (t == "verbs") return Lesson{5, num};
    if (t == "preWord") return Lesson{7, num};
    // A grammar video in a book above 20 falls through to nullopt, and the caller then skips the
    // lesson and exercise file checks for it.
    if (t == "grammerVideo" && e.bookNum() <= 20) return Lesson{8, unsigned(e.grammerNum())};
    if (t == "PDF") return Lesson{9, 0};
    return std::nullopt;
}
} // namespace

class TestHomeContent : public QObject {
    Q_OBJECT
private slots:
    void sections();
    void phoneticsChart();
    void entriesOpenPackagedLessons();
    void grammarVideos();
    void picturesArePackaged();
    void numbersListCountsToTwenty();
};

// Other tests lean on this order: phoneticsChart() takes section 0, and grammarVideos() takes
// section 3, the one of type "2".
void TestHomeContent::sections() {
    const auto b = packaged();
    QStringList types;
    for (const HomeSection& s : recordsOf<HomeSection>(b.sections)) {
        types << s.type();
        QVERIFY2(!s.title().isEmpty() && !s.subtitle().isEmpty(), qPrintable(s.text()));
    }
    QCOMPARE(types, (QStringList{"0", "1", "1", "2", "3"}));
}

void TestHomeContent::phoneticsChart() {
    const auto b = packaged();
    const HomeSection s(b.sections->at(0));
    const QList<PhoneticCardRow> rows = recordsOf<PhoneticCardRow>(s.ac());
    QCOMPARE(rows.size(), 25);
    QList<int> numbers;
    // The 25 rows offer 75 slots. Read row by row, slot 1 to 3, with the empty ones passed over,
    // they must give 0, 1, 2 and so on to 42, so a card that is moved, lost or repeated shows up
    // in the comparison.
    for (const PhoneticCardRow& r : rows)
        for (int slot = 1; slot <= 3; ++slot) {
            if (!r.isFilled(slot)) continue;
            QVERIFY(r.hasName(slot)); // no video cards in the chart
            QCOMPARE(r.nameType(slot), 0.0);
            QVERIFY(!r.describe(slot).isEmpty());
            numbers << r.name(slot);
        }
    QList<int> expected;
    for (int i = 0; i < 43; ++i)
        expected << i;
    QCOMPARE(numbers, expected);
    // Each filled slot has one reference, hence 43 again and not 25 or 75.
    QCOMPARE(b.alphaArray->size(), 43);
    QVERIFY(s.hasVideoAc());
    for (const VideoEntry& v : recordsOf<VideoEntry>(s.videoAc()))
        QVERIFY(!v.title().isEmpty() && !v.url().isEmpty());
}

void TestHomeContent::entriesOpenPackagedLessons() {
    const auto b = packaged();
    QSet<QString> types;
    int books = 0;
    for (const HomeSection& s : recordsOf<HomeSection>(b.sections)) {
        if (s.type() != "1") continue;
        ++books;
        for (const LessonEntry& e : recordsOf<LessonEntry>(s.ac())) {
            QVERIFY2(e.hasType(), qPrintable(e.title()));
            types << e.type();
            QCOMPARE(e.classTitleNum(), s.title());
            if (e.type() == "exam") {
                const QString paper = QStringLiteral("BookXML/Exam/%1.xml").arg(e.bookNum());
                QVERIFY2(QFile::exists(asset(paper)), qPrintable(paper));
            }
            if (e.isVideo()) QVERIFY2(!e.videoUrl().isEmpty(), qPrintable(e.title()));
            const auto lesson = lessonOf(e);
            // Exams, plain videos and questions stop here, after the checks above have run on
            // them.
            if (!lesson) continue;
            const QString id = BookDownLoad::lessonIdAt(lesson->kind, lesson->position);
            QVERIFY2(!id.isEmpty(), qPrintable(e.title()));
            const QString file = BookDownLoad::lessonFilePath(BookDownLoad::folderOf(lesson->kind), id);
            QVERIFY2(QFile::exists(asset(file)), qPrintable(e.title() + " -> " + file));
            // The lesson id does double duty: it names the lesson file and the exercise file that
            // goes with the grammar video.
            if (e.type() == "grammerVideo") {
                const QString exercises = "BookXML/GrammerExam/" + id + ".xml";
                QVERIFY2(QFile::exists(asset(exercises)), qPrintable(exercises));
            }
        }
    }
    // Without this count, a list with no section of type "1" would skip the loop body and pass its
    // checks unseen.
    QCOMPARE(books, 2);
    const QSet<QString> dispatched = {"book",  "word",         "preWord",   "phoneticUi",
                                      "verbs", "grammerVideo", "bookVideo", "alphabetVideo",
                                      "exam",  "PDF",          "question"};
    // Equality of the sets works both ways: a type outside this set fails, and so does one that no
    // entry uses any more.
    QCOMPARE(types, dispatched);
}

void TestHomeContent::grammarVideos() {
    const auto b = packaged();
    const HomeSection s(b.sections->at(3));
    const ArrayPtr levels = s.ac();
    QCOMPARE(levels->size(), 4);
    for (int l = 0; l < 4; ++l) {
        const VideoLevel level(levels->at(l));
        QCOMPARE(level.list()->size(), 2);
        for (int t = 0; t < 2; ++t) {
            QVERIFY(!level.videos(t).isEmpty());
            for (const VideoEntry& v : level.videos(t))
                QVERIFY(!v.title().isEmpty() && !v.url().isEmpty());
        }
    }
}

void TestHomeContent::picturesArePackaged() {
    const auto b = packaged();
    QStringList pictures = {"Picture/starFull.png", "Picture/ClassList/top.png"};
    for (const HomeSection& s : recordsOf<HomeSection>(b.sections)) {
        pictures << s.source();
        for (const LessonEntry& e : recordsOf<LessonEntry>(s.ac()))
            pictures << CustomIconItemRenderer::iconFor(e);
    }
    for (const CardAlphaRef& r : recordsOf<CardAlphaRef>(b.alphaArray)) {
        const PhoneticCardRow row = r.obj();
        // The title is a key such as "name2Alpha". The character after the four letters of "name"
        // is the slot, so this example reads source(2) of the row.
        pictures << row.source(r.title().mid(4, 1).toInt());
    }
    for (const char* icon : {"exam", "student", "teacher", "Pdf", "video", "book"})
        pictures << QStringLiteral("Picture/ClassList/%1.png").arg(QLatin1String(icon));
    for (const QString& p : pictures)
        QVERIFY2(QFile::exists(asset(p)), qPrintable(p));
}

void TestHomeContent::numbersListCountsToTwenty() {
    // The numbers word list teaches every number the unit tests ask, 0 to 20. Its rows are
    // numbered from 1, so row n holds the number n and zéro comes after vingt.
    const auto b = packaged();
    std::optional<LessonEntry> numbers;
    for (const HomeSection& s : recordsOf<HomeSection>(b.sections))
        for (const LessonEntry& e : recordsOf<LessonEntry>(s.ac()))
            if (e.title() == QStringLiteral("法语数字")) numbers = e;
    // Both halves are needed before the dereferences below: the entry was found, and its type maps
    // to a lesson file. The && keeps lessonOf() from reading an empty optional.
    QVERIFY(numbers && lessonOf(*numbers));
    const auto lesson = lessonOf(*numbers);
    const QString id = BookDownLoad::lessonIdAt(lesson->kind, lesson->position);
    QFile f(asset(BookDownLoad::lessonFilePath(BookDownLoad::folderOf(lesson->kind), id)));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const auto parsed = LessonFile::parse(f.readAll(), id, lesson->kind, "http://x/newClass/");
    QVERIFY(parsed);
    QStringList words;
    for (const LessonLine& line : recordsOf<LessonLine>(parsed->allSubArray))
        words << line.eSub();
    // Twenty-one words: "vingt" at index 19 is row 20, and "zéro" at index 20 is row 21.
    const QStringList expected = {"un",     "deux",  "trois",    "quatre",   "cinq",     "six",    "sept",
                                  "huit",   "neuf",  "dix",      "onze",     "douze",    "treize", "quatorze",
                                  "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf", "vingt",  "zéro"};
    QCOMPARE(words, expected);
}

QTEST_GUILESS_MAIN(TestHomeContent)
#include "tst_homecontent.moc"
