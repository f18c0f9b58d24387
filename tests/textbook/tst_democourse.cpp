// The demo course as it ships: every lesson of books 1 and 2 loads from the app package and
// the course media folder, its sounds are mp3 files and its pictures open, and its pages use
// every kind of page row.
#include "core/records/MediaAddress.h"
#include "core/records/PageRow.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "textbook/LessonCache.h"
#include "textbook/LessonFile.h"
#include "textbook/LoaderHarness.h"

#include <QImage>
#include <QSet>
#include <QtTest>

namespace {
struct DemoLesson {
    const char* name;
    unsigned kind;
    unsigned position;
    const char* id;
};
const DemoLesson demoLessons[] = {
    {"text lesson 1", 1, 0, "267"},         {"text lesson 2", 1, 1, "10"},
    {"word list 1", 2, 0, "n1001"},         {"word list 2", 2, 1, "n1002"},
    {"word list 3", 2, 2, "n1003"},         {"word list 4", 2, 3, "n1004"},
    {"pre-course words", 7, 0, "11"},       {"phonetics page 1", 3, 0, "901"},
    {"phonetics page 2", 3, 1, "902"},      {"verbs page 1", 5, 1, "v101"},
    {"verbs page 2", 5, 2, "v102"},         {"conjugation slides 1", 6, 1, "b101"},
    {"conjugation slides 2", 6, 2, "b102"}, {"grammar page 1", 8, 0, "g101-1"},
    {"grammar page 2", 8, 1, "g101-2"},     {"grammar page 3", 8, 2, "g102-1"},
    {"grammar page 4", 8, 3, "g102-2"},     {"companion books", 9, 0, "101"},
};

bool isMp3(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(4);
    return head.startsWith("ID3") ||
           (head.size() == 4 && uchar(head[0]) == 0xFF && (uchar(head[1]) & 0xE0) == 0xE0);
}
} // namespace

class TestDemoCourse : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TestHttpServer> server;

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        server = std::make_unique<TestHttpServer>();
        server->setRoot(QString::fromLocal8Bit(qgetenv("PARLINO_SOURCE_DIR")) + "/media");
        QVERIFY(server->start());
        qputenv("PARLINO_MEDIA_BASE", (server->baseUrl() + "/newClass/").toUtf8());
    }
    void cleanup() {
        BookDownLoad::resetForTests();
        server.reset();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
    }

    void lessonLoadsWithItsMedia_data() {
        QTest::addColumn<unsigned>("kind");
        QTest::addColumn<unsigned>("position");
        QTest::addColumn<QString>("id");
        for (const DemoLesson& l : demoLessons)
            QTest::newRow(l.name) << l.kind << l.position << QString(l.id);
    }
    void lessonLoadsWithItsMedia() {
        QFETCH(unsigned, kind);
        QFETCH(unsigned, position);
        QFETCH(QString, id);
        BookDownLoad& loader = BookDownLoad::getInstance();
        LoaderEvents events(loader);
        loader.startDownLoad(position, kind);
        QCOMPARE(loader.jsonStr(), id);
        QVERIFY(events.seen.contains("startLoad"));
        env->fakes.scheduler->advance(BookDownLoad::finishDelayMs);
        QTRY_VERIFY(events.count("loadFinish") + events.count("netDisconnect") > 0);
        QCOMPARE(events.count("netDisconnect"), 0);
        loader.loadFinish();

        const bool packaged = LessonFile::isPackagedMedia(LessonFile::mediaIdOf(id, kind));
        if (packaged) QVERIFY(server->requests().isEmpty());
        int sounds = 0;
        for (const LessonLine& line : recordsOf<LessonLine>(loader.allSubArray())) {
            QList<LessonLine> all{line};
            all += recordsOf<LessonLine>(line.childAc());
            for (const LessonLine& l : all) {
                if (l.mp3().isEmpty()) continue;
                ++sounds;
                QVERIFY2(l.isLoad(), qPrintable(l.saveUrl()));
                const QUrl local = MediaAddress::toUrl(l.playAddress());
                QVERIFY2(local.isLocalFile(), qPrintable(l.playAddress()));
                QVERIFY2(isMp3(local.toLocalFile()), qPrintable(local.toLocalFile()));
            }
        }
        for (const SlidePicture& p : recordsOf<SlidePicture>(loader.pvArray())) {
            if (p.pictureName().isEmpty()) continue;
            QVERIFY(p.isLoad());
            const QUrl local = MediaAddress::toUrl(p.showAddress());
            QVERIFY2(!QImage(local.toLocalFile()).isNull(), qPrintable(p.showAddress()));
        }
        for (const PageRow& row : recordsOf<PageRow>(loader.uiArray())) {
            if (row.type() != QLatin1String("img")) continue;
            const QString file = Platform::package().filePath(row.contentText());
            QVERIFY2(!QImage(file).isNull(), qPrintable(row.contentText()));
        }
        // Grammar pages are mostly without sound; every other lesson speaks.
        if (kind != 8 && kind != 9) QVERIFY(sounds > 0);
        // A phonetics page ends with its whole-lesson sound.
        if (kind == 3) QCOMPARE(linesOf(loader.msArray()).last().type(), QStringLiteral("audio"));
        QCOMPARE(stored(id, LessonCache::loadFinish).toText(), LessonCache::finish);
    }

    void pagesUseEveryRowType() {
        QSet<QString> types;
        for (const DemoLesson& l : demoLessons) {
            const QString path = BookDownLoad::lessonFilePath(BookDownLoad::folderOf(l.kind), l.id);
            const std::optional<QByteArray> text = Platform::package().read(path);
            QVERIFY2(text.has_value(), qPrintable(path));
            const std::optional<ParsedLesson> lesson =
                LessonFile::parse(*text, l.id, l.kind, "http://x/newClass/");
            QVERIFY2(lesson.has_value(), qPrintable(path));
            for (const PageRow& row : recordsOf<PageRow>(lesson->uiArray)) {
                types.insert(row.type());
                if (row.type() == QLatin1String("table")) {
                    for (const TableRowTitle& t : recordsOf<TableRowTitle>(row.table().rowArray()))
                        if (t.rowNum().toInt() > 1) types.insert("table with spans");
                }
            }
        }
        for (const char* type : {"txtTitle", "txtTitleSmall", "txt", "txtTip", "img", "wordSound",
                                 "wordNoSound", "table", "table with spans", "verbs"})
            QVERIFY2(types.contains(type), type);
    }
};

QTEST_MAIN(TestDemoCourse)
#include "tst_democourse.moc"
