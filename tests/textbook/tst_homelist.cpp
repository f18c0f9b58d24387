// The home list file: the numbering of the lessons while the file is read, the card rows and
// their references, the video levels, the two store keys, and files that cannot be used.
#include "core/Store.h"
#include "core/records/CardAlphaRef.h"
#include "core/records/HomeSection.h"
#include "core/records/LessonEntry.h"
#include "core/records/VideoLevel.h"
#include "support/TestEnv.h"
#include "textbook/HomeList.h"

#include <QFile>
#include <QtTest>

namespace {
// Checks what HomeList makes of a home list file, first as plain records and then as stored data.
// The parse tests call walk() and read the returned records, with no store involved. The store
// tests make a TestEnv before they touch Config::per(), build the list from a package, and use
// reopenStore() to stand for a restart. Records fetched before a reopen belong to the old store,
// so those tests fetch the list and its references again afterwards.
QByteArray readFixture(const QString& name) {
    QFile f(TestEnv::testDataDir() + "/home/" + name);
    if (!f.open(QIODevice::ReadOnly)) qFatal("fixture %s missing", qPrintable(name));
    return f.readAll();
}

// Parses anew on each call, so two calls give separate objects. A test that compares records by
// pointer has to take both sides from one Built.
HomeList::Built walk() {
    const auto built = HomeList::parse(readFixture("walk.xml"));
    if (!built) qFatal("walk.xml does not parse");
    return *built;
}

HomeSection sectionAt(const HomeList::Built& b, int i) {
    return HomeSection(b.sections->at(i));
}

const int kAbsent = -99;
// Stands for a missing key, which is a different result from an empty value: the untyped section
// without a caption gives its entry a classTitleNum of "", while the entry before the first book
// has none.
const QString kNone = QStringLiteral("<absent>");

// A field as the table compares it: its text, or kNone when the record lacks it.
QString field(const Record& r, const QString& key) {
    // has() is asked first because a missing key would otherwise read like empty text and the two
    // cases could not be told apart.
    return r.object()->has(key) ? r.get(key).toText() : kNone;
}
} // namespace

class TestHomeList : public QObject {
    Q_OBJECT
private slots:
    void sections();
    void entryNumbering_data();
    void entryNumbering();
    void cardRows();
    void cardReferences();
    void videos();
    void storedUnderVersionKey();
    void referencesSurviveReopen();
    void unusableFile_data();
    void unusableFile();
};

void TestHomeList::sections() {
    const auto b = walk();
    QCOMPARE(b.sections->size(), 7); // the root's other children do not count
    const HomeSection s1 = sectionAt(b, 1);
    QCOMPARE(s1.source(), QStringLiteral("p1.png"));
    QCOMPARE(s1.text(), QStringLiteral("B1\nsecond line"));
    // The title is the first line of the section's text, here "B1" out of "B1\nsecond line".
    QCOMPARE(s1.title(), QStringLiteral("B1"));
    QCOMPARE(s1.type(), QStringLiteral("1"));
    QCOMPARE(s1.num(), 1);
    QCOMPARE(sectionAt(b, 2).type(), QString()); // absent type stays empty text
    QCOMPARE(sectionAt(b, 6).num(), 6);
}

void TestHomeList::entryNumbering_data() {
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("num");
    QTest::addColumn<int>("bookNum");
    QTest::addColumn<int>("classNum");
    QTest::addColumn<QString>("classTitleNum");
    QTest::addColumn<QString>("grammerNum");

    // Before the first book: book 0 and no book title; naming both kinds makes an alphabet video.
    QTest::newRow("alphabet and grammar in one title")
        << 0 << 0 << "alphabetVideo" << kNone << 0 << 0 << kNone << kNone;
    // Text lessons are counted through the whole file and not per book: 0 here, and 1 for the
    // first one of book 2.
    QTest::newRow("book 1 text lesson") << 1 << 0 << "book"
                                        << "0" << 1 << 1 << "B1" << kNone;
    // Word lists have a counter of their own, apart from the text lessons. It gives 0 here, 1 in
    // section 2 and 2 in section 6, whatever book those belong to.
    QTest::newRow("book 1 word list") << 1 << 1 << "word"
                                      << "0" << 1 << 1 << "B1" << kNone;
    // Grammar videos are counted in grammerNum and carry no num. The count also runs on across
    // books, from 0 here to 1 in section 3.
    QTest::newRow("first grammar video") << 1 << 2 << "grammerVideo" << kNone << 1 << 1 << "B1"
                                         << "0";
    QTest::newRow("web type before type") << 1 << 3 << "exam" << kNone << 1 << 1 << "B1" << kNone;
    QTest::newRow("video before web type") << 1 << 4 << "bookVideo" << kNone << 1 << 1 << "B1" << kNone;
    QTest::newRow("verbs of book 1") << 1 << 5 << "verbs"
                                     << "1" << 1 << 1 << "B1" << kNone;
    // An entry that no rule matches still becomes a record with its book and section numbers, but
    // gets neither type nor num.
    QTest::newRow("no rule matches") << 1 << 6 << kNone << kNone << 1 << 1 << "B1" << kNone;
    // A section without a type stays in the current book, so bookNum remains 1, yet its entries
    // take the section's own title.
    QTest::newRow("untyped section: own title") << 2 << 0 << "word"
                                                << "1" << 1 << 2 << "B1b" << kNone;
    // Pre-course words do not share the word list counter: this is 0 although the row above has
    // already taken word number 1.
    QTest::newRow("pre-course words") << 2 << 1 << "preWord"
                                      << "0" << 1 << 2 << "B1b" << kNone;
    QTest::newRow("book 2 text lesson") << 3 << 0 << "book"
                                        << "1" << 2 << 3 << "B2" << kNone;
    QTest::newRow("alphabet video") << 3 << 1 << "alphabetVideo" << kNone << 2 << 3 << "B2" << kNone;
    QTest::newRow("second grammar video") << 3 << 2 << "grammerVideo" << kNone << 2 << 3 << "B2"
                                          << "1";
    QTest::newRow("phonetics page keeps its text") << 3 << 3 << "phoneticUi"
                                                   << "4" << 2 << 3 << "B2" << kNone;
    // The grammar section moves classNum on to 4 but leaves book number and title as section 3 set
    // them.
    QTest::newRow("grammar section keeps the title")
        << 4 << 0 << "question" << kNone << 2 << 4 << "B2" << kNone;
    // Section 5 in between starts book 3, hence bookNum 3. The section has no caption, so the
    // title is stored as empty text and is not left out.
    QTest::newRow("untyped, no caption") << 6 << 0 << "word"
                                         << "2" << 3 << 6 << "" << kNone;
}

void TestHomeList::entryNumbering() {
    QFETCH(int, section);
    QFETCH(int, index);
    const auto b = walk();
    const LessonEntry e(sectionAt(b, section).ac()->at(index));
    QVERIFY(!e.isNull());
    QTEST(field(e, "type"), "type");
    QTEST(field(e, "num"), "num");
    QTEST(e.bookNum(), "bookNum");
    QTEST(e.classNum(), "classNum");
    QTEST(field(e, "classTitleNum"), "classTitleNum");
    QTEST(field(e, "grammerNum"), "grammerNum");
}

void TestHomeList::cardRows() {
    const auto b = walk();
    // Each element of the array is wrapped as a row, the lesson entry at index 0 included, which
    // is why the cards begin at index 1.
    const QList<PhoneticCardRow> rows0 = recordsOf<PhoneticCardRow>(sectionAt(b, 0).ac());
    // The section's entry comes first, then its three rows.
    QCOMPARE(sectionAt(b, 0).ac()->size(), 4);
    QCOMPARE(rows0.size(), 4);
    const PhoneticCardRow A = rows0.at(1), B = rows0.at(2), C = rows0.at(3);
    QCOMPARE(A.name(1), 0);
    QCOMPARE(A.nameType(1), 0.0);
    QCOMPARE(A.source(1), QStringLiteral("a.png"));
    QCOMPARE(A.describe(1), QStringLiteral("0/1"));
    QCOMPARE(A.alpha(1), 0.5);
    QVERIFY(!A.isFilled(2));
    // The marker key is written for filled slots alone, so its presence matches isFilled().
    QVERIFY(!A.object()->has("name2Alpha"));
    // Numbering runs on through slots and rows: the first row holds 0, and the next holds 1 and 2.
    QCOMPARE(B.name(1), 1);
    QCOMPARE(B.name(2), 2);
    QCOMPARE(B.source(2), QStringLiteral("b2.png"));
    QCOMPARE(B.alpha(2), 0.5);
    // A video card has its video and no lesson number.
    QCOMPARE(C.videoUrl(1), QStringLiteral("card-video.mp4"));
    QVERIFY(!C.hasName(1));
    QVERIFY(!C.object()->has("name1Type"));
    QCOMPARE(C.alpha(1), 0.5);
    QCOMPARE(C.describe(1), QString());

    struct Expect {
        int section;
        int index;
        int name;
        double kind;
    };
    // Book 1 starts a new kind (count from 0); book 2 continues it; after the grammar
    // section, book 3 starts again.
    for (const Expect& x : {Expect{1, 7, 0, 1}, Expect{3, 4, 1, 1}, Expect{5, 0, 0, 1}}) {
        const PhoneticCardRow row(sectionAt(b, x.section).ac()->at(x.index));
        QCOMPARE(row.name(1), x.name);
        QCOMPARE(row.nameType(1), x.kind);
    }
    // A row without pictures is still a row, with nothing in it.
    const PhoneticCardRow empty(sectionAt(b, 2).ac()->at(2));
    QVERIFY(!empty.isNull());
    // Not null and yet without a single key: code that walks the rows has to ask isFilled() for a
    // slot and cannot go by isNull().
    QCOMPARE(empty.object()->count(), 0);
}

void TestHomeList::cardReferences() {
    const auto b = walk();
    const QList<CardAlphaRef> refs = recordsOf<CardAlphaRef>(b.alphaArray);
    const ArrayPtr ac0 = sectionAt(b, 0).ac();
    struct Expect {
        ObjectPtr row;
        QString key;
    };
    // References follow file order, then slot order within a row. Section 0 gives four and the
    // later card rows one each, seven in all; the row without pictures gives none.
    const QList<Expect> expected = {
        {ac0->at(1).toObject(), "name1Alpha"},
        {ac0->at(2).toObject(), "name1Alpha"},
        {ac0->at(2).toObject(), "name2Alpha"},
        {ac0->at(3).toObject(), "name1Alpha"}, // video cards have a reference too
        {sectionAt(b, 1).ac()->at(7).toObject(), "name1Alpha"},
        {sectionAt(b, 3).ac()->at(4).toObject(), "name1Alpha"},
        {sectionAt(b, 5).ac()->at(0).toObject(), "name1Alpha"},
    };
    QCOMPARE(refs.size(), expected.size());
    for (int i = 0; i < refs.size(); ++i) {
        // Compares object pointers and not contents: the reference must share the row's object, or
        // a marker raised through it would not show in the list.
        QVERIFY2(refs.at(i).obj().object() == expected.at(i).row, qPrintable(QString::number(i)));
        QCOMPARE(refs.at(i).title(), expected.at(i).key);
    }
}

void TestHomeList::videos() {
    const auto b = walk();
    const HomeSection s0 = sectionAt(b, 0);
    QVERIFY(s0.hasVideoAc());
    const QList<VideoEntry> v = recordsOf<VideoEntry>(s0.videoAc());
    QCOMPARE(v.size(), 2);
    QCOMPARE(v.at(0).title(), QStringLiteral("V1"));
    QCOMPARE(v.at(0).url(), QStringLiteral("u1.mp4"));
    QCOMPARE(v.at(0).redUrl(), QStringLiteral("r1.flv"));
    QCOMPARE(v.at(0).webUrl(), QStringLiteral("http://w/1"));
    QCOMPARE(v.at(1).redUrl(), QString());
    // A card group without videos leaves the key out.
    QVERIFY(!sectionAt(b, 1).hasVideoAc());
    QVERIFY(!sectionAt(b, 2).hasVideoAc());

    // Grammar levels follow the section's entries; each holds both teachers' lists.
    const ArrayPtr ac4 = sectionAt(b, 4).ac();
    QCOMPARE(ac4->size(), 3);
    const VideoLevel l1(ac4->at(1)), l2(ac4->at(2));
    QCOMPARE(l1.list()->size(), 2);
    QCOMPARE(l1.videos(0).size(), 2);
    QCOMPARE(l1.videos(0).at(1).title(), QStringLiteral("L1T1b"));
    QCOMPARE(l1.videos(1).at(0).webUrl(), QStringLiteral("http://w/c"));
    // The second level lacks its first teacher but still has two lists, so the second teacher
    // stays at index 1.
    QCOMPARE(l2.list()->size(), 2);
    QVERIFY(l2.teacher(0) && l2.teacher(0)->isEmpty()); // no teacherOne: an empty list
    QCOMPARE(l2.videos(1).at(0).title(), QStringLiteral("L2T2a"));
}

void TestHomeList::storedUnderVersionKey() {
    TestEnv env(TestEnv::testDataDir() + "/home/pkg");
    Store& per = Config::per();
    const ArrayPtr list = HomeList::buildFromPackage(per, "1.2.0");
    QVERIFY(list);
    QCOMPARE(HomeList::storeKey("1.2.0"), QStringLiteral("1.2.0Ac"));
    QVERIFY(per.hasProperty("1.2.0Ac"));
    QVERIFY(per.getProperty("1.2.0Ac").toArray() == list);
    QVERIFY(HomeList::stored(per, "1.2.0") == list);
    QVERIFY(!HomeList::stored(per, "1.3.0")); // another version has no list yet

    // A new version builds its own list and leaves the older one in the store.
    const ArrayPtr next = HomeList::buildFromPackage(per, "1.3.0");
    // The same file is read for both versions, yet the second build makes new records and does not
    // hand out the stored ones.
    QVERIFY(next && next != list);
    QVERIFY(per.hasProperty("1.2.0Ac"));
    QVERIFY(per.getProperty("alphaArray").toArray());
    QVERIFY(CardAlphaRef(per.getProperty("alphaArray").toArray()->at(0)).obj().object() ==
            HomeSection(next->at(0)).ac()->at(0).toObject()); // "alphaArray" follows the last build
}

void TestHomeList::referencesSurviveReopen() {
    TestEnv env(TestEnv::testDataDir() + "/home/pkg");
    QVERIFY(HomeList::buildFromPackage(Config::per(), "2.0.0"));
    env.reopenStore(); // a restart: everything comes back from disk

    Store& per = Config::per();
    const ArrayPtr list = HomeList::stored(per, "2.0.0");
    const ArrayPtr refs = per.getProperty("alphaArray").toArray();
    QVERIFY(list && refs);
    const PhoneticCardRow row(HomeSection(list->at(0)).ac()->at(0));
    QCOMPARE(refs->size(), 2);
    const CardAlphaRef first(refs->at(0)), second(refs->at(1));
    // Saving and loading must keep the sharing: both references and the list lead to one row
    // object after the restart, not to equal copies.
    QVERIFY(first.obj().object() == row.object());
    QVERIFY(second.obj().object() == row.object());
    QCOMPARE(second.title(), QStringLiteral("name2Alpha"));

    // Raising a marker through its reference changes the very row of the list, and persists.
    second.setAlpha(0.8);
    QCOMPARE(row.alpha(2), 0.8);
    // Saved before the reopen, so that the raised marker is on disk when the store is read back.
    QVERIFY(per.save());
    env.reopenStore();
    const ArrayPtr again = HomeList::stored(Config::per(), "2.0.0");
    QCOMPARE(PhoneticCardRow(HomeSection(again->at(0)).ac()->at(0)).alpha(2), 0.8);
    QVERIFY(CardAlphaRef(Config::per().getProperty("alphaArray").toArray()->at(1)).obj().object() ==
            HomeSection(again->at(0)).ac()->at(0).toObject());
}

void TestHomeList::unusableFile_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not well-formed") << QByteArray(
        "<navigator><Asset type=\"1\"><navigatorClass title=\"x\"></navigator>");
    QTest::newRow("not XML at all") << QByteArray("\x89PNG\r\n");
    // This content is well-formed and its entity is declared, so the document type is what sets it
    // apart from a usable list.
    QTest::newRow("with a document type")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE n [<!ENTITY x \"boom\">]><navigator><Asset "
                      "text=\"&x;\"/></navigator>");
}

void TestHomeList::unusableFile() {
    QFETCH(QByteArray, content);
    QTemporaryDir pkg;
    // For the "missing" row the package folder exists but stays empty. In the other rows the file
    // object closes at the end of this block, so the content is on disk before the build reads it.
    if (!content.isEmpty()) {
        QDir(pkg.path()).mkpath("XML");
        QFile f(pkg.path() + "/XML/navigator.xml");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    TestEnv env(pkg.path());
    Store& per = Config::per();
    QVERIFY(!HomeList::buildFromPackage(per, "1.0.0"));
    QVERIFY(!per.hasProperty("1.0.0Ac"));
    QVERIFY(!per.hasProperty("alphaArray"));
    env.reopenStore();
    // A failed build leaves nothing behind on disk either. A half-written list would be taken for
    // a good one at the next start.
    QVERIFY(Config::per().keys().isEmpty());
}

QTEST_GUILESS_MAIN(TestHomeList)
#include "tst_homelist.moc"
