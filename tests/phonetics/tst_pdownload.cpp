// The sound lesson loader: the packaged lessons and the chapter lists open without a request;
// a lesson downloads from a loopback server, stops at a failed file and resumes at its first
// missing file; a complete lesson, its sound lesson record included, comes back from the store
// inside the request, also after a restart; requests that name no lesson load nothing; a
// lesson with no file to fetch finishes at once at rate 1; a path that would leave the media
// folder is never written.
#include "core/records/MediaAddress.h"
#include "phonetics/PDownLoad.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"
#include "textbook/LessonCache.h"
#include "textbook/LoaderHarness.h"

#include <QDirIterator>
#include <QtTest>

namespace {

PDownLoad& loader() {
    return PDownLoad::getInstance();
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

/// The shipped media of a downloaded lesson, as the media server serves them.
QString shippedMedia() {
    return qEnvironmentVariable("PARLINO_SOURCE_DIR") + "/media";
}

} // namespace

class TestPDownLoad : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TestHttpServer> server;
    QList<double> rates;

    void startEnv(const QString& assets = {}) {
        env = std::make_unique<TestEnv>(assets);
        Config::localLanguage = "cn";
        Config::xmlAdress = "XML/";
        PDownLoad::phoneticType = "dj";
        loader().setRateHandler([this](double r) { rates.append(r); });
    }
    void startServer(const QString& root) {
        server = std::make_unique<TestHttpServer>();
        server->setRoot(root);
        QVERIFY(server->start());
        qputenv("PARLINO_MEDIA_BASE", (server->baseUrl() + "/newClass/").toUtf8());
    }
    /// Runs the event loop until the loader has finished or failed.
    bool settle(LoaderEvents& events, int before) {
        return QTest::qWaitFor([&]() { return events.seen.size() > before; }, 20000);
    }

private slots:
    void init() { rates.clear(); }
    void cleanup() {
        PDownLoad::resetForTests();
        server.reset();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
    }

    // The first three sound lessons play from the package: read, stored complete, opened at
    // the next turn of the scheduler, and no request reaches the server.
    void packagedLessonsOpenWithoutRequest_data() {
        QTest::addColumn<unsigned>("index");
        QTest::addColumn<QString>("key");
        QTest::newRow("[i]") << 0u << "cn372";
        QTest::newRow("[e]") << 1u << "cn373";
        QTest::newRow("[ɛ]") << 2u << "cn374";
    }
    void packagedLessonsOpenWithoutRequest() {
        QFETCH(unsigned, index);
        QFETCH(QString, key);
        startEnv();
        QTemporaryDir empty;
        startServer(empty.path());
        LoaderEvents events(loader());
        loader().startDownLoad(index, PDownLoad::KANNA_LEARN, 0);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad"}));
        env->fakes.scheduler->advance(0);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "loadFinish"}));
        QCOMPARE(loader().jsonStr(), key);
        QCOMPARE(stored(key, LessonCache::loadFinish).toText(), LessonCache::finish);
        const SoundLesson s = loader().phoneticData();
        QVERIFY(s.isLoad());
        QVERIFY(!Platform::package().filePath(s.mp3()).isEmpty());
        for (const LessonLine& w : recordsOf<LessonLine>(s.ac())) {
            QVERIFY(w.isLoad());
            QVERIFY2(!Platform::package().filePath(w.playAddress()).isEmpty(), qPrintable(w.mp3()));
        }
        QCOMPARE(rates.value(rates.size() - 1), 1.0);
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty());
    }

    // A chapter list finishes without download and gives one slide group per sound.
    void chapterListOpensWithoutRequest() {
        QTemporaryDir assets;
        writeFile(
            assets.path() + "/XML/kana/1002.xml",
            "<?xml version='1.0' encoding='UTF-8'?><xml>"
            "<slides><dialogLines mp3Url='/407.mp3' jpSub='[j]' cnSub='' describe=''/></slides>"
            "<slides><dialogLines mp3Url='/408.mp3' jpSub='[ɥ]' cnSub='' describe=''/></slides>"
            "<slides><dialogLines mp3Url='/409.mp3' jpSub='[w] ' cnSub='' describe=''/></slides></xml>");
        startEnv(assets.path());
        LoaderEvents events(loader());
        loader().startDownLoad(2, PDownLoad::KANA_BASIC, 1);
        env->fakes.scheduler->advance(0);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "loadFinish"}));
        loader().loadFinish();
        QCOMPARE(loader().jsonStr(), QStringLiteral("cn1002"));
        QCOMPARE(loader().msArray()->size(), 3);
        QCOMPARE(LessonLine(loader().msArray()->at(2).toArray()->at(0)).eSub(), QStringLiteral("[w]"));
        QCOMPARE(stored("cn1002", LessonCache::loadFinish).toText(), LessonCache::finish);
        QVERIFY(stored("cn1002", PDownLoad::phoneticDataKey).toObject());
    }

    // Lesson [a] (index 3) downloads its nine sounds from the loopback server. A failed file
    // stops the queue with "netDisconnect"; the next request restores the lesson from the store
    // (its file is not read again), resumes at that file with the bar starting from the files
    // done, and ends at 1; every sound is then the server's bytes and the lesson plays from
    // storage, also after a restart.
    void downloadResumesAtFirstMissingFile_data() {
        QTest::addColumn<int>("failing");
        QTest::newRow("first file fails") << 0;
        QTest::newRow("third file fails") << 2;
    }
    void downloadResumesAtFirstMissingFile() {
        QFETCH(int, failing);
        startEnv();
        startServer(shippedMedia());
        // The order of the files is the lesson's: the model sound, then the words.
        auto log = std::make_unique<LoaderEvents>(loader());
        LoaderEvents& events = *log;
        QStringList files;
        {
            loader().startDownLoad(3, PDownLoad::KANNA_LEARN, 0);
            QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad"}));
            for (const LessonLine& l :
                 recordsOf<LessonLine>(stored("cn375", LessonCache::mp3Array).toArray()))
                files.append(QUrl(l.mp3Server()).path());
        }
        QCOMPARE(files.size(), 9);
        QCOMPARE(files.first(), QStringLiteral("/newClass/375/slideShow/sound/375-model.mp3"));
        // Stop at once and ask again with the failing file refused.
        loader().cleanAll();
        TestHttpServer::Response refused;
        refused.status = 404;
        server->route(files.at(failing), refused);
        server->clearRequests();
        events.seen.clear();
        loader().startDownLoad(3, PDownLoad::KANNA_LEARN, 0);
        QVERIFY(settle(events, 2));
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "netDisconnect"}));
        QCOMPARE(stored("cn375", LessonCache::haveDownLoadNum).toInt(), failing);
        QVERIFY(!Config::per().hasProperty("cn375" + LessonCache::loadFinish));

        server->clearRoutes();
        server->clearRequests();
        events.seen.clear();
        rates.clear();
        loader().startDownLoad(3, PDownLoad::KANNA_LEARN, 0);
        QVERIFY(settle(events, 2));
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "loadFinish"}));
        QCOMPARE(server->requestedPaths(), files.mid(failing));
        QVERIFY(!rates.isEmpty());
        QVERIFY2(rates.first() >= failing / 9.0 - 1e-9, qPrintable(QString::number(rates.first())));
        QCOMPARE(rates.last(), 1.0);
        QCOMPARE(stored("cn375", LessonCache::haveDownLoadNum).toInt(), 9);

        const auto check = [&]() {
            const SoundLesson s = loader().phoneticData();
            QCOMPARE(s.sub(), QStringLiteral("[a]"));
            QCOMPARE(recordsOf<LessonLine>(s.ac()).size(), 8);
            for (const LessonLine& w : recordsOf<LessonLine>(s.ac())) {
                QVERIFY(w.isLoad());
                const QString path = MediaAddress::storagePathOfAddress(w.mp3());
                QCOMPARE(fileBytes(env->dataPath() + "/" + path),
                         fileBytes(shippedMedia() + QUrl(w.mp3Server()).path()));
            }
            QVERIFY(!MediaAddress::toUrl(s.mp3()).isEmpty());
        };
        check();
        log.reset();

        // Complete now: the next request, and one after a restart, answer inside the call.
        for (int restart = 0; restart < 2; ++restart) {
            {
                LoaderEvents again(loader());
                server->clearRequests();
                loader().startDownLoad(3, PDownLoad::KANNA_LEARN, 0);
                QCOMPARE(again.seen, (QStringList{"decideDown", "loadFinish"}));
                check();
                QVERIFY(server->requests().isEmpty());
            }
            PDownLoad::resetForTests();
            env->reopenStore();
            PDownLoad::phoneticType = "dj";
            loader().setRateHandler([this](double r) { rates.append(r); });
        }
    }

    // A request that names no lesson reads, stores and announces nothing beyond "decideDown".
    void requestsThatNameNoLesson_data() {
        QTest::addColumn<QString>("course");
        QTest::addColumn<unsigned>("index");
        QTest::addColumn<unsigned>("kind");
        QTest::newRow("past the sound lessons") << "dj" << 46u << 1u;
        QTest::newRow("past the chapter lists") << "dj" << 8u << 0u;
        QTest::newRow("a kind without a list") << "dj" << 0u << 3u;
        QTest::newRow("a kind the loader lacks") << "dj" << 0u << 9u;
        QTest::newRow("no course type") << "" << 0u << 1u;
    }
    void requestsThatNameNoLesson() {
        QFETCH(QString, course);
        QFETCH(unsigned, index);
        QFETCH(unsigned, kind);
        startEnv();
        PDownLoad::phoneticType = course;
        LoaderEvents events(loader());
        loader().startDownLoad(index, kind, 0);
        env->fakes.scheduler->advance(0);
        QCOMPARE(events.seen, (QStringList{"decideDown"}));
        QCOMPARE(loader().jsonStr(), QString());
        QVERIFY(Config::per().keys().isEmpty());
    }

    // A lesson whose lines have no sound has nothing to fetch: it finishes at once, at rate 1.
    // A line whose path would leave the media folder is dropped; the others still come, and
    // nothing is written outside the folder.
    void lessonWithoutFilesAndConfinedPaths() {
        QTemporaryDir assets, media;
        writeFile(
            assets.path() + "/XML/kana/375.xml",
            "<xml><important>说明</important><slides imgStr='[a]*...'><dialogLines enSub='[a]'/></slides>"
            "<slides><dialogLines enSub='p#a&amp;' cnSub='爸'/></slides></xml>");
        writeFile(assets.path() + "/XML/kana/391.xml",
                  "<xml><important>说明</important><slides imgStr='[u]*...'>"
                  "<dialogLines enMp3Url='/../../../escape.mp3' enSub='[u]'/></slides>"
                  "<slides><dialogLines enMp3Url='/slideShow/sound/vous.mp3' enSub='v#ou&amp;s' cnSub='您'/>"
                  "</slides></xml>");
        writeFile(media.path() + "/escape.mp3", TestMedia::body("escape.mp3", 500, 'e'));
        writeFile(media.path() + "/newClass/391/slideShow/sound/vous.mp3",
                  TestMedia::body("vous.mp3", 700, 'v'));
        startEnv(assets.path());
        startServer(media.path());

        LoaderEvents events(loader());
        loader().startDownLoad(3, PDownLoad::KANNA_LEARN, 0);
        env->fakes.scheduler->advance(0);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "loadFinish"}));
        QCOMPARE(rates, (QList<double>{1.0}));
        QCOMPARE(stored("cn375", LessonCache::allDownLoadNum).toInt(), 0);

        events.seen.clear();
        loader().startDownLoad(4, PDownLoad::KANNA_LEARN, 0);
        QVERIFY(settle(events, 2));
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "loadFinish"}));
        QCOMPARE(server->requestedPaths(), QStringList{"/newClass/391/slideShow/sound/vous.mp3"});
        QCOMPARE(fileBytes(env->dataPath() + "/OrlinBrellyFrench/cn391/slideShow/sound/vous.mp3"),
                 TestMedia::body("vous.mp3", 700, 'v'));
        QVERIFY(!loader().phoneticData().isLoad());
        QDirIterator it(env->dataPath(), {"escape.mp3"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(!it.hasNext());
        QVERIFY(!QFile::exists(env->dataPath() + "/../escape.mp3"));
    }
};

QTEST_GUILESS_MAIN(TestPDownLoad)
#include "tst_pdownload.moc"
