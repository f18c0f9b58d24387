// Lesson files turned into lesson records: id tables and file names, media ids, local and
// server addresses, packaged lessons, nested lines, page rows and tables, queue order.
#include "core/records/PageRow.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "textbook/BookControlData.h"
#include "textbook/LessonCache.h"
#include "textbook/LessonFile.h"
#include "textbook/LoaderHarness.h"

#include <QtTest>

// Feeds sample lesson files through the lesson loader and checks the records it leaves in the
// store. Before each data row a fresh test environment and loopback server are set up; a test then
// asks the loader singleton for a kind and position, which it turns into a lesson id, a file and
// lists of lines, pictures and page rows. The tests read those lists back from the store under
// keys made of the lesson id and a field name, as in "10msArray". Time moves only when a test
// advances the fake scheduler, so delayed events can be checked to the millisecond.
class TestLessonFile : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Loopback server whose address stands in the expected server addresses; it has to be started
    // before that address is read.
    std::unique_ptr<TestHttpServer> server;
    // Media base the expected addresses are built from. It ends in "/" and the saved paths begin
    // with "/", so a joined address holds a double slash, as in "/newClass//n1001/1.mp3", and the
    // tests expect exactly that.
    QString base;

    /// Requests kind/position as the controller does and returns the events seen.
    QStringList load(unsigned kind, unsigned position) {
        // The recorder is created before the request because "decideDown" and "startLoad" are sent
        // while startDownLoad runs. It goes away on return, so a test that waits for later events
        // needs a recorder of its own.
        LoaderEvents events(BookDownLoad::getInstance());
        // The loader takes the position first and the kind second, the reverse of this helper and
        // of the data columns. Both are unsigned, so the compiler would not notice a swap.
        BookDownLoad::getInstance().startDownLoad(position, kind);
        return events.seen;
    }
    // Reads the sound queue from the store in its queued order. It takes the lesson id, not the
    // media id, since the store keys are built from the lesson id.
    QList<LessonLine> queue(const QString& id) {
        return recordsOf<LessonLine>(stored(id, LessonCache::mp3Array).toArray());
    }

private slots:
    // QtTest runs this before every data row, not once per test function, so no row sees the store
    // or the loader state of another.
    void init() {
        env = std::make_unique<TestEnv>(TestEnv::testDataDir());
        server = std::make_unique<TestHttpServer>();
        QVERIFY(server->start());
        // The server's address is known only once it has started, so the base is put together here
        // and handed to the loader through the environment before a test makes its first request.
        base = server->baseUrl() + QStringLiteral("/newClass/");
        qputenv("PARLINO_MEDIA_BASE", base.toUtf8());
    }
    // Runs after every row. The loader is reset first, while the server and the environment it was
    // working with still exist; the variable is cleared last so that the base of a stopped server
    // does not reach the next row.
    void cleanup() {
        BookDownLoad::resetForTests();
        server.reset();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
    }

    // Picks the ends of the tables and the places where the numbering jumps. The ids are not
    // arithmetic: text lesson 17 is "37" and 18 is "36", so a position can only be turned into an
    // id by lookup.
    void idTables_data() {
        QTest::addColumn<unsigned>("kind");
        QTest::addColumn<unsigned>("position");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("file");
        // The u suffixes matter: QtTest checks each value against the type of its column, and a
        // plain 0 would be an int where unsigned is declared.
        QTest::newRow("first text lesson") << 1u << 0u << "267"
                                           << "BookXML/book/267.xml";
        QTest::newRow("text lesson 17 is 37") << 1u << 17u << "37"
                                              << "BookXML/book/37.xml";
        QTest::newRow("text lesson 18 is 36") << 1u << 18u << "36"
                                              << "BookXML/book/36.xml";
        QTest::newRow("last text lesson") << 1u << 41u << "156"
                                          << "BookXML/book/156.xml";
        // The text table has 42 entries, positions 0 to 41, so 42 is the first one outside it. An
        // empty id is the answer for "no such lesson", and no file is expected.
        QTest::newRow("past the text lessons") << 1u << 42u << ""
                                               << "";
        // Only the file name loses the "n"; the id keeps it, and so do store keys and media
        // folders. Verb and grammar ids keep their letter in the file name as well.
        QTest::newRow("word list 0 drops its letter") << 2u << 0u << "n1001"
                                                      << "BookXML/word/1001.xml";
        QTest::newRow("word list 19") << 2u << 19u << "n20010"
                                      << "BookXML/word/20010.xml";
        // The word table changes its id form here: positions 0 to 19 carry an "n", 20 to 41 are
        // bare numbers, so both forms lead to files in the same folder.
        QTest::newRow("word list 20") << 2u << 20u << "30001"
                                      << "BookXML/word/30001.xml";
        QTest::newRow("last word list") << 2u << 41u << "40011"
                                        << "BookXML/word/40011.xml";
        QTest::newRow("pre-course words") << 7u << 0u << "11"
                                          << "BookXML/word/11.xml";
        QTest::newRow("last pre-course words") << 7u << 5u << "740"
                                               << "BookXML/word/740.xml";
        QTest::newRow("phonetics page") << 3u << 13u << "914"
                                        << "BookXML/abc/914.xml";
        QTest::newRow("phonetics practice") << 4u << 0u << "2001"
                                            << "BookXML/abc/2001.xml";
        // The verb tables begin with a blank entry, so the first page is at position 1. Position 0
        // is inside the table yet gives the same empty id as a position past its end.
        QTest::newRow("verbs position 0 is empty") << 5u << 0u << ""
                                                   << "";
        QTest::newRow("verbs page of book 1") << 5u << 1u << "v101"
                                              << "BookXML/verbs/v101.xml";
        // Up to here position and page run together within book 2: 12 is v201 and 17 is v206. The
        // table has no v207, so 18 gives v208 and the later pages sit one place lower than their
        // number suggests.
        QTest::newRow("verbs page 17 skips 207") << 5u << 17u << "v206"
                                                 << "BookXML/verbs/v206.xml";
        QTest::newRow("verbs page 18") << 5u << 18u << "v208"
                                       << "BookXML/verbs/v208.xml";
        QTest::newRow("conjugation slides") << 6u << 8u << "b108"
                                            << "BookXML/verbs/b108.xml";
        QTest::newRow("last conjugation slides") << 6u << 20u << "b210"
                                                 << "BookXML/verbs/b210.xml";
        QTest::newRow("phonetic lesson") << 0u << 42u << "414"
                                         << "BookXML/phonetic/414.xml";
        QTest::newRow("first grammar page") << 8u << 0u << "g101-1"
                                            << "BookXML/grammer/g101-1.xml";
        // Book 1 of the grammar fills positions 0 to 25 and book 2 begins at 26, so this row and
        // the next hold the seam between them.
        QTest::newRow("grammar 25") << 8u << 25u << "g111-4"
                                    << "BookXML/grammer/g111-4.xml";
        QTest::newRow("grammar 26") << 8u << 26u << "g201-1"
                                    << "BookXML/grammer/g201-1.xml";
        QTest::newRow("last grammar page") << 8u << 61u << "g209-4"
                                           << "BookXML/grammer/g209-4.xml";
        QTest::newRow("past the grammar pages") << 8u << 62u << ""
                                                << "";
        QTest::newRow("companion books") << 9u << 0u << "101"
                                         << "BookXML/GetBook/101.xml";
    }
    // Checks the static lookups first, then that a real request leaves the same kind, position and
    // id in the loader.
    void idTables() {
        QFETCH(unsigned, kind);
        QFETCH(unsigned, position);
        QFETCH(QString, id);
        QFETCH(QString, file);
        QCOMPARE(BookDownLoad::lessonIdAt(kind, position), id);
        // With no id there is no file path to compare, so the rows with an empty id check only the
        // lookup and the loader's state.
        if (!id.isEmpty()) QCOMPARE(BookDownLoad::lessonFilePath(BookDownLoad::folderOf(kind), id), file);
        BookDownLoad& loader = BookDownLoad::getInstance();
        load(kind, position);
        // Kind and position are kept even when the position has no lesson: for kind 1, position 42
        // the loader reports 42 together with an empty id.
        QCOMPARE(loader.nowClassNum(), kind);
        QCOMPARE(loader.temJsonNum(), position);
        QCOMPARE(loader.jsonStr(), id);
    }

    // Every position of every table, against the tables written out in full.
    void everyTablePosition_data() {
        QTest::addColumn<unsigned>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("ids");
        // Cuts at every single blank and keeps empty parts. Where a list runs over several
        // literals, each but the last must therefore end in one blank: without it two ids would
        // fuse, with two an empty id would appear and shift the rest.
        const auto split = [](const char* list) { return QString::fromLatin1(list).split(u' '); };
        QTest::newRow("normalPhonetic")
            << 0u << "normalPhonetic"
            << split(
                   "372 373 374 375 376 377 378 379 380 381 382 383 384 385 386 387 388 389 390 391 392 "
                   "393 394 395 396 397 398 399 400 401 402 403 404 405 406 407 408 409 410 411 412 413 414");
        QTest::newRow("bookLearn")
            << 1u << "bookLearn"
            << split("267 10 20 21 22 23 24 25 26 27 28 29 30 31 32 33 35 37 36 38 134 135 "
                     "136 137 138 139 140 141 142 143 144 146 147 148 149 150 151 152 153 "
                     "154 155 156");
        QTest::newRow("wordLearn")
            << 2u << "wordLearn"
            << split("n1001 n1002 n1003 n1004 n1005 n1006 n1007 n1008 n1009 n1010 n1011 "
                     "n20001 n20002 n20003 n20004 n20005 n20006 n20008 n20009 n20010 "
                     "30001 30002 30003 30004 30005 30006 30007 30008 30009 30010 30011 "
                     "40001 40002 40003 40004 40005 40006 40007 40008 40009 40010 40011");
        QTest::newRow("phoneticLearn")
            << 3u << "phoneticLearn" << split("901 902 903 904 905 906 907 908 909 910 911 912 913 914");
        QTest::newRow("phoneticPractise")
            << 4u << "phoneticPractise"
            << split("2001 2002 2003 2004 2005 2006 2007 2008 2009 2010 2011 2012 2013 2014");
        // The blank first entry is added by hand because it belongs to the table: it puts v101 at
        // position 1. The verbsPractise table has the same shape, so a position names matching
        // pages in both, such as v108 and b108 at 8.
        QTest::newRow("verbsLearn") << 5u << "verbsLearn"
                                    << QStringList{QString()} +
                                           split(
                                               "v101 v102 v103 v104 v105 v106 v107 v108 v109 v110 v111 v201 "
                                               "v202 v203 v204 v205 v206 v208 v209 v210");
        QTest::newRow("verbsPractise")
            << 6u << "verbsPractise"
            << QStringList{QString()} + split("b101 b102 b103 b104 b105 b106 b107 b108 b109 b110 b111 "
                                              "b201 b202 b203 b204 b205 b206 b208 b209 b210");
        QTest::newRow("preWordLearn") << 7u << "preWordLearn" << split("11 735 736 737 739 740");
        QTest::newRow("grammer")
            << 8u << "grammer"
            << split("g101-1 g101-2 g102-1 g102-2 g102-3 g103-1 g103-2 g104-1 g104-2 g105-1 g105-2 g106-1 "
                     "g106-2 g107-1 g107-2 g108-1 g108-2 g109-1 g109-2 g110-1 g110-2 g110-3 g111-1 g111-2 "
                     "g111-3 g111-4 g201-1 g201-2 g202-1 g202-2 g202-3 g202-4 g203-1 g203-2 g203-3 g203-4 "
                     "g203-5 g204-1 g204-2 g204-3 g205-1 g205-2 g205-3 g205-4 g206-1 g206-2 g206-3 g206-4 "
                     "g206-5 g207-1 g207-2 g207-3 g207-4 g208-1 g208-2 g208-3 g208-4 g208-5 g209-1 g209-2 "
                     "g209-3 g209-4");
        QTest::newRow("getBook") << 9u << "getBook" << split("101");
    }
    // Compares the table as a whole, which also fixes its length, and then each position through
    // lessonIdAt, the call that has to handle the range.
    void everyTablePosition() {
        QFETCH(unsigned, kind);
        QFETCH(QString, table);
        QFETCH(QStringList, ids);
        QCOMPARE(BookDownLoad::tableNameOf(kind), table);
        QCOMPARE(BookDownLoad::classJsonObj().value(table), ids);
        for (unsigned position = 0; position < unsigned(ids.size()); ++position)
            QCOMPARE(BookDownLoad::lessonIdAt(kind, position), ids.at(int(position)));
        // The first position after the end must give an empty id. For a table of one entry, such
        // as getBook, that is already position 1.
        QCOMPARE(BookDownLoad::lessonIdAt(kind, unsigned(ids.size())), QString());
    }

    // The controller names the grammar exercise files from the loader's grammar table.
    void grammarExerciseNamesFollowTheTable() {
        QCOMPARE(BookControlData::grammerList(),
                 BookDownLoad::classJsonObj().value(QStringLiteral("grammer")));
        // A fixed point that does not depend on the loader's table: two pages of g101 and three of
        // g102 come first, so index 4 is the third page of g102.
        QCOMPARE(BookControlData::grammerList().at(4), QStringLiteral("g102-3"));
    }

    // Valid kinds run from 0 to 9. Setting 10 is ignored as a whole, so kind, folder and table
    // name keep describing kind 5 and cannot drift apart.
    void kindOutsideTheTablesChangesNothing() {
        BookDownLoad& loader = BookDownLoad::getInstance();
        loader.setNowClassNum(5);
        loader.setNowClassNum(10);
        QCOMPARE(loader.nowClassNum(), 5u);
        QCOMPARE(loader.folder(), QStringLiteral("verbs/"));
        QCOMPARE(loader.tableName(), QStringLiteral("verbsLearn"));
    }

    // A lesson may take its sounds and pictures from the folder of another id. The kind is part of
    // the rule: "b101" becomes "v101" for kind 6 but stays as it is for kind 5.
    void mediaIds_data() {
        QTest::addColumn<QString>("lessonId");
        QTest::addColumn<unsigned>("kind");
        QTest::addColumn<QString>("mediaId");
        QTest::newRow("conjugation slides use the verbs page media") << "b101" << 6u << "v101";
        QTest::newRow("b stays outside kind 6") << "b101" << 5u << "b101";
        QTest::newRow("914") << "914" << 3u << "903";
        QTest::newRow("2014") << "2014" << 4u << "2003";
        QTest::newRow("2001") << "2001" << 4u << "901";
        QTest::newRow("word list") << "n1001" << 2u << "n1001";
    }
    void mediaIds() {
        QFETCH(QString, lessonId);
        QFETCH(unsigned, kind);
        QFETCH(QString, mediaId);
        QCOMPARE(LessonFile::mediaIdOf(lessonId, kind), mediaId);
    }

    // Word list "n1001" is packaged: local addresses in the package, already loaded, nothing
    // fetched, finished 500 ms after reading.
    void packagedWordList() {
        // Uses its own recorder instead of load(), because "loadFinish" arrives after
        // startDownLoad has returned.
        LoaderEvents events(BookDownLoad::getInstance());
        BookDownLoad::getInstance().startDownLoad(0, 2);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad"}));
        // The finish mark is in the store at once, while the event of the same name comes 500 ms
        // later. Code that reads the mark must not take it as proof that the event was sent.
        QCOMPARE(stored("n1001", "loadFinish").toText(), QStringLiteral("finish"));
        env->fakes.scheduler->advance(499);
        QCOMPARE(events.count("loadFinish"), 0);
        env->fakes.scheduler->advance(1);
        QCOMPARE(events.count("loadFinish"), 1);

        // The loader's own lists and title are read after this call; the other tests take the
        // lists from the store instead.
        BookDownLoad::getInstance().loadFinish();
        const QList<LessonLine> lines = recordsOf<LessonLine>(BookDownLoad::getInstance().allSubArray());
        QCOMPARE(lines.size(), 2);
        const LessonLine hello = lines[0];
        QCOMPARE(hello.saveUrl(), QStringLiteral("/n1001/1.mp3"));
        // Both addresses are a root plus the saved path: "ClassAsset" for the packaged copy, the
        // media base for the server. Lessons that are downloaded use "OrlinBrellyFrench" as the
        // local root.
        QCOMPARE(hello.mp3(), QStringLiteral("ClassAsset/n1001/1.mp3"));
        QCOMPARE(hello.mp3Server(), base + QStringLiteral("/n1001/1.mp3"));
        QVERIFY(hello.isLoad());
        QCOMPARE(hello.eSub(), QStringLiteral("Bonjour"));
        QCOMPARE(hello.cSub(), QStringLiteral("你好"));
        QCOMPARE(hello.teacher(), QStringLiteral("Asset/Exam/wTeacher.jpg"));
        QCOMPARE(hello.phonetic(), QStringLiteral("[bɔ̃ʒuʁ]"));
        const LessonLine silent = lines[1];
        // A line without a sound keeps a saved path that ends at the media folder, but both sound
        // addresses are empty and it does not count as loaded. Test mp3() for a sound, not
        // saveUrl().
        QCOMPARE(silent.saveUrl(), QStringLiteral("/n1001"));
        QCOMPARE(silent.mp3(), QString());
        QCOMPARE(silent.mp3Server(), QString());
        QVERIFY(!silent.isLoad());
        // The teacher's name is set between folder and extension even when it is empty, so ".jpg"
        // alone marks a line with no teacher named.
        QCOMPARE(silent.teacher(), QStringLiteral("Asset/Exam/.jpg"));
        QVERIFY(!silent.hasDescribe());

        const QList<SlidePicture> pictures = recordsOf<SlidePicture>(BookDownLoad::getInstance().pvArray());
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures[0].picture(), QStringLiteral("ClassAsset/n1001/slideShow/image/salut.png"));
        QCOMPARE(pictures[0].pictureServer(), base + QStringLiteral("/n1001/slideShow/image/salut.png"));
        QVERIFY(pictures[0].isLoad());
        QCOMPARE(BookDownLoad::getInstance().title(), QStringLiteral("问候"));
        QVERIFY(!BookDownLoad::getInstance().queue().isFetching());
    }

    // Nested lines are queued before their line; they keep their blanks, lines are trimmed.
    void nestedLinesAndQueueOrder() {
        load(2, 22); // 30003
        const QList<LessonLine> all = recordsOf<LessonLine>(stored("30003", "allSubArray").toArray());
        QCOMPARE(all.size(), 2);
        const QList<LessonLine> children = recordsOf<LessonLine>(all[0].childAc());
        QCOMPARE(children.size(), 2);
        // The leading blank is expected: nested lines keep their text as written, while the
        // top-level line with the same words is trimmed.
        QCOMPARE(children[1].eSub(), QStringLiteral(" Il vient"));
        QCOMPARE(all[1].eSub(), QStringLiteral("Il vient"));
        QCOMPARE(all[1].cSub(), QStringLiteral("他来"));
        QVERIFY(all[1].childAc() == nullptr);
        QCOMPARE(children[0].mp3(), QStringLiteral("OrlinBrellyFrench/30003/slideShow/sound/je-viens.mp3"));
        QCOMPARE(children[0].mp3Server(), base + QStringLiteral("/30003/slideShow/sound/je-viens.mp3"));
        QCOMPARE(all[0].teacher(), QStringLiteral("Asset/Exam/mTeacher.jpg"));

        const QList<LessonLine> q = queue("30003");
        QCOMPARE(q.size(), 4);
        QVERIFY(q[0] == children[0]);
        QVERIFY(q[1] == children[1]);
        QVERIFY(q[2] == all[0]);
        QVERIFY(q[3] == all[1]);
        // The same sound named twice is queued twice.
        QCOMPARE(q[1].saveUrl(), q[3].saveUrl());
        // The total equals the length of the queue, with the repeated sound counted both times.
        QCOMPARE(stored("30003", "allDownLoadNum").toInt(), 4);
        // Lists and queue share their records: the slide holds the queued line itself.
        const QList<LessonLine> slide = linesOf(stored("30003", "msArray").toArray());
        QVERIFY(slide[0] == q[2]);
    }

    // A phonetics page: page rows with tables, the whole-lesson sound as one more slide and
    // the last item of the line list and of the sound queue.
    void phoneticsPage() {
        load(3, 13); // 914 -> media 903
        const ArrayPtr slides = stored("914", "msArray").toArray();
        const ArrayPtr pictures = stored("914", "pvArray").toArray();
        // Slides and pictures do not pair up to the end: the added audio slide has no picture, so
        // an index taken from msArray can be one past the end of pvArray.
        QCOMPARE(slides->size(), pictures->size() + 1);
        const QList<LessonLine> last = recordsOf<LessonLine>(slides->at(slides->size() - 1).toArray());
        QCOMPARE(last.size(), 1);
        const LessonLine audio = last[0];
        QCOMPARE(audio.type(), QStringLiteral("audio"));
        // The path carries media id 903, while the store keys in this test use lesson id 914.
        QCOMPARE(audio.saveUrl(), QStringLiteral("/903/slideShow/sound/all.mp3"));
        QCOMPARE(audio.mp3(), QStringLiteral("OrlinBrellyFrench/903/slideShow/sound/all.mp3"));
        const QList<LessonLine> all = recordsOf<LessonLine>(stored("914", "allSubArray").toArray());
        QVERIFY(all.last() == audio);
        QVERIFY(queue("914").last() == audio);
        QCOMPARE(stored("914", "allLength").toInt(), 2);
        QCOMPARE(stored("914", "important").toText(), QString());
        QVERIFY(!all[0].hasTeacher());
        QCOMPARE(all[0].describe(), QStringLiteral("ou 读作 [u]"));
        QVERIFY(!all[1].hasDescribe());

        // A slide without a picture is not queued; its addresses end in the folders.
        const QList<SlidePicture> pv = recordsOf<SlidePicture>(pictures);
        QCOMPARE(pv[0].pictureName(), QString());
        QCOMPARE(pv[0].pictureServer(), base + QStringLiteral("/903"));
        QCOMPARE(pv[0].picture(), QStringLiteral("OrlinBrellyFrench"));
        QVERIFY(stored("914", "pictureArray").toArray()->isEmpty());

        const QList<PageRow> rows = recordsOf<PageRow>(stored("914", "uiArray").toArray());
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0].type(), QStringLiteral("txtTitle"));
        QCOMPARE(rows[1].contentText(), QStringLiteral("第一行\n第二行"));
        const PageTable spanned = rows[2].table();
        // The table's row number is a number, but the spans of its columns and row titles are kept
        // as text, and one that is not given stays an empty string.
        QCOMPARE(spanned.rowNum(), 5u);
        const QList<TableColumn> columns = recordsOf<TableColumn>(spanned.columnArray());
        QCOMPARE(columns.size(), 2);
        QCOMPARE(columns[0].text(), QString());
        QCOMPARE(columns[1].maxNum(), QStringLiteral("2"));
        const QList<TableRowTitle> titles = recordsOf<TableRowTitle>(spanned.rowArray());
        QCOMPARE(titles.size(), 3);
        QCOMPARE(titles[0].rowNum(), QStringLiteral("3"));
        QCOMPARE(titles[1].rowNum(), QString());
        QCOMPARE(titles[1].text(), QStringLiteral("où"));
        const QList<TableRowTitle> blank = recordsOf<TableRowTitle>(rows[3].table().rowArray());
        QCOMPARE(blank.size(), 2);
        QCOMPARE(blank[0].text(), QString());
        // The row number is not derived from the titles: this table has two of them and still
        // reports 0.
        QCOMPARE(rows[3].table().rowNum(), 0u);
        // A table without row titles gives a null list, not an empty one, so callers must check
        // the pointer before they walk it.
        QVERIFY(rows[4].table().rowArray() == nullptr);
        QCOMPARE(rows[5].contentText(), QString());
    }

    // Conjugation slides: the media of the verbs page, the slide's tense on its lines.
    void conjugationSlides() {
        // The lesson file and the store keys use b108, but the sounds lie under v108, so the verb
        // page and its slides share one set of files.
        load(6, 8); // b108 -> media v108
        const ArrayPtr slides = stored("b108", "msArray").toArray();
        const QList<LessonLine> first = recordsOf<LessonLine>(slides->at(0).toArray());
        const QList<LessonLine> second = recordsOf<LessonLine>(slides->at(1).toArray());
        QCOMPARE(first[0].saveUrl(), QStringLiteral("/v108/slideShow/sound/aller.mp3"));
        QVERIFY(first[0].hasTenseNum());
        QCOMPARE(first[1].tenseNum(), 1);
        // The tense is given per slide. Lines of a slide without one have no tense at all, which
        // differs from tense 0, so hasTenseNum() has to be asked first.
        QVERIFY(!second[0].hasTenseNum());
        QCOMPARE(first[0].phonetic(), QStringLiteral("[ale]"));
        QVERIFY(!first[0].hasTeacher());
        // Store keys use the lesson id, never the media id.
        QVERIFY(!Config::per().hasProperty("v108msArray"));
    }

    void textLessonLines() {
        load(1, 1); // 10
        const QList<LessonLine> lines = recordsOf<LessonLine>(stored("10", "allSubArray").toArray());
        QCOMPARE(lines[0].teacher(), QStringLiteral("Asset/Exam/computer.jpg"));
        QCOMPARE(lines[1].phonetic(), QString());
        QVERIFY(!lines[1].isLoad());
        const QList<SlidePicture> pv = recordsOf<SlidePicture>(stored("10", "pvArray").toArray());
        QCOMPARE(pv[0].video(), QStringLiteral("salut.flv"));
        // The local picture address of a downloaded lesson has no lesson id, while the server
        // address has "/10" and a packaged picture has its id in both.
        QCOMPARE(pv[0].picture(), QStringLiteral("OrlinBrellyFrench/slideShow/image/p1.png"));
        QCOMPARE(pv[0].pictureServer(), base + QStringLiteral("/10/slideShow/image/p1.png"));
        QCOMPARE(stored("10", "allDownLoadNum").toInt(), 6);
        QCOMPARE(stored("10", "title").toText(), QStringLiteral("Salut !"));
        // A lesson without page rows gets no uiArray key at all, so readers must cope with a
        // missing key as well as an empty list.
        QVERIFY(!Config::per().hasProperty("10uiArray"));
        // Unlike the packaged list, this lesson still has sounds to fetch when load() returns, so
        // the finish mark is not there yet.
        QVERIFY(!Config::per().hasProperty("10loadFinish"));
    }

    // A file that is not well-formed or cannot be read stores nothing and sends nothing
    // after "startLoad".
    void unusableFiles_data() {
        // Covers a file that fails to parse (id 20), one that is missing (id 21), and two requests
        // with an empty id: the blank verb entry and a position past the table.
        QTest::addColumn<unsigned>("kind");
        QTest::addColumn<unsigned>("position");
        QTest::newRow("not well-formed") << 1u << 2u;
        QTest::newRow("no such file") << 1u << 3u;
        QTest::newRow("verbs position 0") << 5u << 0u;
        QTest::newRow("past the table") << 2u << 99u;
    }
    void unusableFiles() {
        QFETCH(unsigned, kind);
        QFETCH(unsigned, position);
        // Key order is not part of the check, so both lists are sorted before they are compared.
        QStringList keysBefore = Config::per().keys();
        keysBefore.sort();
        LoaderEvents events(BookDownLoad::getInstance());
        BookDownLoad::getInstance().startDownLoad(position, kind);
        // Ten seconds of fake time is far beyond the 500 ms after which a packaged lesson
        // finishes, so a late "loadFinish" would show up in the recorder.
        env->fakes.scheduler->advance(10000);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad"}));
        QVERIFY(!BookDownLoad::getInstance().queue().isFetching());
        auto keysNow = []() {
            QStringList k = Config::per().keys();
            k.sort();
            return k;
        };
        QCOMPARE(keysNow(), keysBefore);
        // Checked a second time after reopening, so that a key written to disk but absent from
        // memory would be found too.
        env->reopenStore();
        QCOMPARE(keysNow(), keysBefore);
    }
};

// Supplies main() with an application object. The moc include below is needed because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_MAIN(TestLessonFile)
#include "tst_lessonfile.moc"
