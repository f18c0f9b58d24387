// One lesson cache for the textbook loader and the three-step loader: a real lesson of both
// (the packaged lesson files, the course's media served from media/) downloaded by one is
// found complete by the other inside its request, with nothing fetched, and every sound and
// picture of its records plays from a file that is there.
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "textbook/BookDownLoad.h"
#include "textbook/LessonCache.h"
#include "textbook/LoaderKind.h"
#include "threestep/DownLoad.h"

#include <QtTest>

namespace {

/// The events of a loader, answering "decideDown" with loadClass().
struct Seen {
    DownLoadCore& loader;
    QStringList types;
    explicit Seen(DownLoadCore& l) : loader(l) {
        for (const QString& type :
             {DownLoadCore::DECIDE_DOWN, DownLoadCore::START_LOAD, DownLoadCore::LOAD_FINISH,
              DownLoadCore::NET_DISCONNECT, DownLoadCore::LOAD_FAIL})
            loader.addEventListener(
                type,
                [this, type](Event&) {
                    types.append(type);
                    if (type == DownLoadCore::DECIDE_DOWN) loader.loadClass();
                },
                this, type.toUtf8());
    }
    ~Seen() { loader.removeListenersOf(this); }
};

/// Every sound and picture of the published lesson plays or shows from a local file.
void everythingIsLocal(const DownLoadCore& loader) {
    QVERIFY(loader.allSubArray() && !loader.allSubArray()->isEmpty());
    for (const LessonLine& l : recordsOf<LessonLine>(loader.allSubArray())) {
        QVERIFY2(l.isLoad(), qPrintable(l.eSub()));
        const QUrl url = MediaAddress::toUrl(l.playAddress());
        QVERIFY2(url.isLocalFile() && QFile::exists(url.toLocalFile()), qPrintable(l.playAddress()));
    }
    for (const SlidePicture& p : recordsOf<SlidePicture>(loader.pvArray())) {
        if (p.pictureName().isEmpty()) continue;
        QVERIFY2(p.isLoad(), qPrintable(p.pictureName()));
        const QUrl url = MediaAddress::toUrl(p.showAddress());
        QVERIFY2(url.isLocalFile() && QFile::exists(url.toLocalFile()), qPrintable(p.showAddress()));
    }
}

} // namespace

class TestSharedCache : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TestHttpServer> server;

private slots:
    void init() {
        env = std::make_unique<TestEnv>(); // the packaged lesson files
        server = std::make_unique<TestHttpServer>();
        server->setRoot(qEnvironmentVariable("PARLINO_SOURCE_DIR") + "/media"); // the course's media
        QVERIFY(server->start());
        qputenv("PARLINO_MEDIA_BASE", (server->baseUrl() + "/newClass/").toUtf8());
    }
    void cleanup() {
        BookDownLoad::resetForTests();
        DownLoad::resetForTests();
        server.reset();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
    }

    void completeForTheOther_data() {
        QTest::addColumn<bool>("textbookFirst");
        QTest::addColumn<unsigned>("group");    // of the three-step loader
        QTest::addColumn<unsigned>("position"); // the same in both loaders' lists
        QTest::addColumn<QString>("id");
        QTest::newRow("text lesson 10, textbook first") << true << 1u << 1u << "10";
        QTest::newRow("dialogue lesson 10, three-step first") << false << 1u << 1u << "10";
        QTest::newRow("dialogue lesson 267, three-step first") << false << 1u << 0u << "267";
    }
    void completeForTheOther() {
        QFETCH(bool, textbookFirst);
        QFETCH(unsigned, group);
        QFETCH(unsigned, position);
        QFETCH(QString, id);
        DownLoadCore& textbook = BookDownLoad::getInstance();
        DownLoadCore& step = DownLoad::getInstance();
        DownLoadCore& first = textbookFirst ? textbook : step;
        DownLoadCore& second = textbookFirst ? step : textbook;
        const unsigned firstKind = textbookFirst ? unsigned(LoaderKind::BOOK_LEARN) : group;
        const unsigned secondKind = textbookFirst ? group : unsigned(LoaderKind::BOOK_LEARN);
        {
            Seen seen(first);
            first.startDownLoad(position, firstKind);
            QTRY_VERIFY_WITH_TIMEOUT(seen.types.contains(DownLoadCore::LOAD_FINISH), 15000);
            QVERIFY(!seen.types.contains(DownLoadCore::NET_DISCONNECT));
            QVERIFY(!server->requestedPaths().isEmpty()); // downloaded, not packaged
            QCOMPARE(first.jsonStr(), id);
            first.loadFinish();
            everythingIsLocal(first);
        }
        env->reopenStore();
        server->clearRequests();
        Seen seen(second);
        second.startDownLoad(position, secondKind);
        QCOMPARE(seen.types, (QStringList{DownLoadCore::DECIDE_DOWN, DownLoadCore::LOAD_FINISH}));
        QCOMPARE(second.jsonStr(), id);
        second.loadFinish();
        QCOMPARE(second.title(), Config::per().getProperty(id + LessonCache::title).toText());
        everythingIsLocal(second);
        // The dialogue player's teacher picture is there whichever loader read the file.
        for (const LessonLine& l : recordsOf<LessonLine>(second.allSubArray()))
            QCOMPARE(l.teacher(), QStringLiteral("Asset/Exam/computer.jpg"));
        QVERIFY(server->requestedPaths().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSharedCache)
#include "tst_sharedcache.moc"
