// The media download queue against a loopback server: order, progress, failure and resume,
// cancel, faulty replies and unsafe paths, and a restart in the middle of a lesson.
#include "core/records/MediaAddress.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "textbook/LessonCache.h"
#include "textbook/LoaderHarness.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QtTest>

namespace {

/// A web client whose replies the test drives by hand.
class ScriptedReply : public HttpReply {
public:
    QUrl url;
    bool aborted = false;
    void abort() override { aborted = true; }
};
class ScriptedHttp : public HttpClient {
public:
    QList<std::shared_ptr<ScriptedReply>> replies;
    HttpReplyPtr get(const QUrl& url) override {
        auto r = std::make_shared<ScriptedReply>();
        r->url = url;
        replies.append(r);
        return r;
    }
    HttpReplyPtr post(const QUrl&, const QByteArray&, const HttpHeaders&) override { return get(QUrl()); }
};

// Lesson "10" (text lesson position 1): four sounds and two pictures.
const QStringList lesson10Sounds = {"/slideShow/sound/s1.mp3", "/slideShow/sound/s2.mp3",
                                    "/slideShow/sound/s3.mp3", "/slideShow/sound/s4.mp3"};
const QStringList lesson10Pictures = {"/slideShow/image/p1.png", "/slideShow/image/p2.png"};

} // namespace

class TestMediaQueue : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QTemporaryDir> serverRoot;
    std::unique_ptr<TestHttpServer> server;
    QHash<QString, QByteArray> served; // server path below the media folder -> bytes

    BookDownLoad& loader() { return BookDownLoad::getInstance(); }

    void serve(const QString& mediaPath, int size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(QRandomGenerator::global()->bounded(256));
        const QString file = serverRoot->path() + "/newClass" + mediaPath;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        served.insert(mediaPath, bytes);
    }
    QString requestPath(const QString& mediaPath) const { return "/newClass/" + mediaPath; }
    QStringList lesson10RequestPaths() const {
        QStringList out;
        for (const QString& s : lesson10Sounds + lesson10Pictures)
            out.append(requestPath("/10" + s));
        return out;
    }
    QByteArray onDisk(const QString& storagePath) const {
        QFile f(env->dataPath() + "/" + storagePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /// Waits until a request that the server answers after the given delay has completed:
    /// whatever the server sent before it has reached the client by then.
    void barrier(int delayMs) {
        TestHttpServer::Response r;
        r.body = "ok";
        r.delayMs = delayMs;
        server->route("/barrier", r);
        bool done = false;
        HttpReplyPtr reply = Platform::http().get(QUrl(server->baseUrl() + "/barrier"));
        reply->onFinished = [&](const QByteArray&) { done = true; };
        reply->onError = [&](int, const QString&) { done = true; };
        QTRY_VERIFY(done);
    }
    /// Lines and pictures of lesson "10" as the lesson lists hold them.
    void verifyLesson10Local() {
        const QList<LessonLine> lines = linesOf(stored("10", LessonCache::msArray).toArray());
        QCOMPARE(lines.size(), 4);
        for (const LessonLine& l : lines) {
            QVERIFY2(l.isLoad(), qPrintable(l.saveUrl()));
            const QUrl local = MediaAddress::toUrl(l.playAddress());
            QVERIFY(local.isLocalFile());
            QFile f(local.toLocalFile());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), served.value(l.saveUrl()));
        }
        for (const SlidePicture& p : recordsOf<SlidePicture>(stored("10", LessonCache::pvArray).toArray())) {
            QVERIFY(p.isLoad());
            QCOMPARE(onDisk(MediaAddress::storagePath(p.pictureName())),
                     served.value("/10" + p.pictureName()));
        }
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>(TestEnv::testDataDir());
        serverRoot = std::make_unique<QTemporaryDir>();
        server = std::make_unique<TestHttpServer>();
        server->setRoot(serverRoot->path());
        QVERIFY(server->start());
        qputenv("PARLINO_MEDIA_BASE", (server->baseUrl() + "/newClass/").toUtf8());
        served.clear();
        int size = 3000;
        for (const QString& s : lesson10Sounds + lesson10Pictures)
            serve("/10" + s, size += 1111);
        serve("/22/slideShow/sound/ok.mp3", 500);
        serve("/23/slideShow/sound/ok.mp3", 500);
        // What a client would get for the unsafe paths of lessons 22 and 23 once the server
        // address is normalised: bytes that must never replace the store file.
        serve("/store.sqlite", 800);
    }
    void cleanup() {
        BookDownLoad::resetForTests();
        server.reset();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
    }

    void storagePaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storagePath");
        QTest::newRow("sound") << "/n1002/1.mp3"
                               << "OrlinBrellyFrench/n1002/1.mp3";
        QTest::newRow("doubled slashes") << "//slideShow//image/a.png"
                                         << "OrlinBrellyFrench/slideShow/image/a.png";
        QTest::newRow("dot-dot inside") << "/a/../b.mp3"
                                        << "OrlinBrellyFrench/b.mp3";
        QTest::newRow("onto the store file") << "/../store.sqlite"
                                             << "";
        QTest::newRow("out of storage") << "/x/../../../etc/passwd"
                                        << "";
        QTest::newRow("backslash") << "/..\\store.sqlite"
                                   << "";
        QTest::newRow("the folder itself") << "/"
                                           << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void storagePaths() {
        QFETCH(QString, path);
        QFETCH(QString, storagePath);
        QCOMPARE(MediaAddress::storagePath(path), storagePath);
        QCOMPARE(MediaAddress::storagePathOfAddress(MediaAddress::storageAddress(path)), storagePath);
        QCOMPARE(MediaAddress::toUrl(MediaAddress::storageAddress(path)).isEmpty(), storagePath.isEmpty());
    }

    // Sounds 1 to 4, then pictures 1 and 2, one request at a time; every progress value lies
    // within the share of the file in flight, and each file's last notice reaches its end.
    void fetchesInOrderWithProgress() {
        LoaderEvents events(loader());
        QList<QPair<int, double>> rates; // files done when the notice came, rate
        loader().setRateHandler([&](double r) {
            rates.append({int(loader().queue().haveDownLoadNum()), r});
        });
        loader().startDownLoad(1, 1);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad"}));
        QTRY_COMPARE(events.count("loadFinish"), 1);
        QCOMPARE(server->requestedPaths(), lesson10RequestPaths());
        QVERIFY(!rates.isEmpty());
        QList<double> lastOfFile(6, -1);
        double previous = 0;
        for (const auto& [done, r] : rates) {
            QVERIFY(r >= previous - 1e-9);
            QVERIFY(r >= done / 6.0 - 1e-9 && r <= (done + 1) / 6.0 + 1e-9);
            lastOfFile[done] = r;
            previous = r;
        }
        for (int i = 0; i < 6; ++i)
            QVERIFY(qFuzzyCompare(lastOfFile[i], (i + 1) / 6.0));
        QCOMPARE(loader().downLoadRate(), 1.0);
        QCOMPARE(stored("10", LessonCache::haveDownLoadNum).toInt(), 6);
        QVERIFY(stored("10", LessonCache::mp3Array).toArray()->isEmpty());
        QVERIFY(stored("10", LessonCache::pictureArray).toArray()->isEmpty());
        QCOMPARE(stored("10", LessonCache::loadFinish).toText(), QStringLiteral("finish"));
        verifyLesson10Local();
        env->reopenStore();
        verifyLesson10Local();

        // Finished: never touches the network again.
        server->clearRequests();
        loader().startDownLoad(1, 1);
        QCOMPARE(events.count("loadFinish"), 2);
        QVERIFY(!loader().queue().isFetching());
        QVERIFY(server->requests().isEmpty());
    }

    // A failure on picture 1 leaves 4 files done and both pictures queued; the next
    // loadClass() resumes at picture 1 with the progress base 4/6.
    void failureOnPictureResumes() {
        TestHttpServer::Response missing;
        missing.status = 404;
        missing.body = "not here";
        server->route(requestPath("/10" + lesson10Pictures[0]), missing);
        {
            LoaderEvents events(loader());
            loader().startDownLoad(1, 1);
            QTRY_COMPARE(events.count("netDisconnect"), 1);
            QCOMPARE(events.count("loadFinish"), 0);
        }
        env->reopenStore();
        QCOMPARE(stored("10", LessonCache::haveDownLoadNum).toInt(), 4);
        QVERIFY(stored("10", LessonCache::mp3Array).toArray()->isEmpty());
        const QList<SlidePicture> queued =
            recordsOf<SlidePicture>(stored("10", LessonCache::pictureArray).toArray());
        QCOMPARE(queued.size(), 2);
        QCOMPARE(queued[0].pictureName(), lesson10Pictures[0]);
        QVERIFY(!queued[0].isLoad());
        QVERIFY(!QFile::exists(env->dataPath() + "/OrlinBrellyFrench" + lesson10Pictures[0]));

        server->clearRoutes();
        server->clearRequests();
        LoaderEvents events(loader());
        QList<double> rates;
        loader().setRateHandler([&](double r) { rates.append(r); });
        loader().startDownLoad(1, 1);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad"}));
        QTRY_COMPARE(events.count("loadFinish"), 1);
        QCOMPARE(server->requestedPaths(), lesson10RequestPaths().mid(4));
        QVERIFY(rates.first() >= 4 / 6.0 - 1e-9);
        verifyLesson10Local();
    }

    // cleanAll() while a sound is on its way: nothing is written, no "loadFinish" follows,
    // and the stored queue still starts with that sound.
    void cleanAllDuringTransfer() {
        TestHttpServer::Response slow;
        slow.body = served.value("/10" + lesson10Sounds[1]);
        slow.delayMs = 100;
        server->route(requestPath("/10" + lesson10Sounds[1]), slow);
        LoaderEvents events(loader());
        loader().startDownLoad(1, 1);
        QTRY_VERIFY(server->requestedPaths().contains(requestPath("/10" + lesson10Sounds[1])));
        loader().cleanAll();
        barrier(300); // the slow answer has come and gone
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad"}));
        QVERIFY(!QFile::exists(env->dataPath() + "/OrlinBrellyFrench/10" + lesson10Sounds[1]));
        QCOMPARE(server->requestedPaths().count(requestPath("/10" + lesson10Sounds[2])), 0);
        env->reopenStore();
        QCOMPARE(stored("10", LessonCache::haveDownLoadNum).toInt(), 1);
        const QList<LessonLine> queued = recordsOf<LessonLine>(stored("10", LessonCache::mp3Array).toArray());
        QCOMPARE(queued.value(0).saveUrl(), "/10" + lesson10Sounds[1]);
        QVERIFY(!queued.value(0).isLoad());
    }

    // A reply that brings no whole file, or a file that cannot be placed safely, is a failed
    // request: the store stays as it was before that file and nothing lands on disk.
    void faultyFiles_data() {
        QTest::addColumn<unsigned>("position"); // text lesson position
        QTest::addColumn<QString>("faultPath"); // media path answered with the fault, or ""
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("truncateAt");
        QTest::addColumn<bool>("emptyBody");
        QTest::addColumn<bool>("blockTarget"); // a folder stands where the file would go
        QTest::addColumn<int>("filesBefore");
        const QString s3 = "/10" + lesson10Sounds[2];
        QTest::newRow("404") << 1u << s3 << 404 << -1 << false << false << 2;
        QTest::newRow("server error") << 1u << s3 << 500 << -1 << false << false << 2;
        QTest::newRow("truncated body") << 1u << s3 << 200 << 700 << false << false << 2;
        QTest::newRow("empty body") << 1u << s3 << 200 << -1 << true << false << 2;
        QTest::newRow("write fails") << 1u << "" << 200 << -1 << false << true << 2;
        QTest::newRow("sound path leaves the media folder") << 4u << "" << 200 << -1 << false << false << 1;
        QTest::newRow("picture path leaves the media folder") << 5u << "" << 200 << -1 << false << false << 1;
    }
    void faultyFiles() {
        QFETCH(unsigned, position);
        QFETCH(QString, faultPath);
        QFETCH(int, status);
        QFETCH(int, truncateAt);
        QFETCH(bool, emptyBody);
        QFETCH(bool, blockTarget);
        QFETCH(int, filesBefore);
        if (!faultPath.isEmpty()) {
            TestHttpServer::Response r;
            r.status = status;
            r.body = emptyBody ? QByteArray() : served.value(faultPath);
            r.truncateAt = truncateAt;
            server->route(requestPath(faultPath), r);
        }
        const QString blocked = env->dataPath() + "/OrlinBrellyFrench/10" + lesson10Sounds[2];
        if (blockTarget) QVERIFY(QDir().mkpath(blocked));
        QFile storeFile(env->dataPath() + "/store.sqlite");
        const QString id = BookDownLoad::lessonIdAt(1, position);

        LoaderEvents events(loader());
        loader().startDownLoad(position, 1);
        QTRY_COMPARE(events.count("netDisconnect"), 1);
        barrier(50);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "netDisconnect"}));
        QVERIFY(!loader().queue().isFetching());

        env->reopenStore();
        QVERIFY(Config::per().isOpen());
        QVERIFY(Config::per().movedAsidePath().isEmpty());
        QCOMPARE(stored(id, LessonCache::haveDownLoadNum).toInt(), filesBefore);
        QVERIFY(!Config::per().hasProperty(id + LessonCache::loadFinish));
        const ArrayPtr sounds = stored(id, LessonCache::mp3Array).toArray();
        const ArrayPtr pictures = stored(id, LessonCache::pictureArray).toArray();
        const int queued = sounds->size() + pictures->size();
        QCOMPARE(queued + filesBefore, stored(id, LessonCache::allDownLoadNum).toInt());
        const Value head = sounds->isEmpty() ? pictures->at(0) : sounds->at(0);
        QVERIFY(!head.toObject()->flag("isLoad"));
        if (!faultPath.isEmpty()) QVERIFY(!QFile::exists(env->dataPath() + "/OrlinBrellyFrench" + faultPath));
        if (blockTarget) QVERIFY(QFileInfo(blocked).isDir());
        // Only the files before the failing one were written; none after it.
        int files = 0;
        QDirIterator it(env->dataPath() + "/OrlinBrellyFrench", QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++files;
        }
        QCOMPARE(files, filesBefore);
        // The unsafe paths were never requested.
        for (const QString& p : server->requestedPaths())
            QVERIFY2(!p.contains("store.sqlite"), qPrintable(p));
    }

    // After a restart in the middle of a lesson the resumed queue holds the same records as
    // the slides: once finished, every line plays from its local file.
    void restartResumesTheSameRecords() {
        TestHttpServer::Response missing;
        missing.status = 404;
        server->route(requestPath("/10" + lesson10Sounds[2]), missing);
        {
            LoaderEvents events(loader());
            loader().startDownLoad(1, 1);
            QTRY_COMPARE(events.count("netDisconnect"), 1);
        }
        BookDownLoad::resetForTests();
        env->reopenStore();
        server->clearRoutes();
        {
            LoaderEvents events(loader());
            loader().startDownLoad(1, 1);
            QTRY_COMPARE(events.count("loadFinish"), 1);
            loader().loadFinish();
            const QList<LessonLine> published = linesOf(loader().msArray());
            for (const LessonLine& l : published)
                QVERIFY2(l.isLoad(), qPrintable(l.saveUrl()));
            for (const SlidePicture& p : recordsOf<SlidePicture>(loader().pvArray()))
                QVERIFY(p.isLoad());
        }
        BookDownLoad::resetForTests();
        env->reopenStore();
        verifyLesson10Local();
    }

    // Progress values as a scripted client reports bytes of the file in flight.
    void progressValues_data() {
        QTest::addColumn<unsigned>("position");
        QTest::addColumn<double>("examRate");
        QTest::addColumn<int>("filesDone");
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("rate");
        QTest::newRow("half-way through sound 3 of 6")
            << 1u << 0.0 << 2 << qint64(50) << qint64(100) << 0.5 / 6 + 2.0 / 6;
        QTest::newRow("first of 10 files half arrived")
            << 6u << 0.0 << 0 << qint64(50) << qint64(100) << 0.05;
        QTest::newRow("unit test, middle third")
            << 6u << 1.0 / 3 << 0 << qint64(50) << qint64(100) << 0.05 / 3 + 1.0 / 3;
        QTest::newRow("unit test, later file")
            << 6u << 2.0 / 3 << 4 << qint64(25) << qint64(100) << 0.425 / 3 + 2.0 / 3;
        QTest::newRow("total unknown") << 1u << 0.0 << 2 << qint64(500) << qint64(-1) << 2.0 / 6;
        QTest::newRow("more than announced") << 1u << 0.0 << 5 << qint64(300) << qint64(100) << 1.0;
    }
    void progressValues() {
        QFETCH(unsigned, position);
        QFETCH(double, examRate);
        QFETCH(int, filesDone);
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(double, rate);
        auto http = std::make_shared<ScriptedHttp>();
        Platform::Services s;
        s.http = http;
        Platform::install(s);
        QList<double> rates;
        loader().setRateHandler([&](double r) { rates.append(r); });
        loader().setExamRate(examRate);
        loader().startDownLoad(position, 1);
        loader().loadClass();
        for (int i = 0; i < filesDone; ++i) {
            QCOMPARE(http->replies.size(), i + 1);
            http->replies[i]->onFinished("bytes");
        }
        QCOMPARE(http->replies.size(), filesDone + 1);
        http->replies.last()->onProgress(received, total);
        QCOMPARE(rates.size(), 1);
        QVERIFY2(qAbs(rates[0] - rate) < 1e-9, qPrintable(QString::number(rates[0])));
        QCOMPARE(loader().downLoadRate(), rates[0]);
    }

    // A client that hands over fewer bytes than it announced brought no file; a reply that
    // still calls back after cleanAll() is not heard.
    void scriptedClientFaults() {
        auto http = std::make_shared<ScriptedHttp>();
        Platform::Services s;
        s.http = http;
        Platform::install(s);
        LoaderEvents events(loader());
        loader().startDownLoad(1, 1);
        http->replies[0]->onProgress(100, 100);
        http->replies[0]->onFinished(QByteArray(60, 'x'));
        QCOMPARE(events.count("netDisconnect"), 1);
        QCOMPARE(stored("10", LessonCache::haveDownLoadNum).toInt(), 0);
        QVERIFY(!QFile::exists(env->dataPath() + "/OrlinBrellyFrench/10" + lesson10Sounds[0]));

        loader().startDownLoad(1, 1);
        QCOMPARE(http->replies.size(), 2);
        loader().cleanAll();
        QVERIFY(http->replies[1]->aborted);
        http->replies[1]->onProgress(10, 10);
        http->replies[1]->onFinished(QByteArray(10, 'x'));
        QCOMPARE(http->replies.size(), 2);
        QCOMPARE(events.count("loadFinish"), 0);
        QVERIFY(!QFile::exists(env->dataPath() + "/OrlinBrellyFrench/10" + lesson10Sounds[0]));
    }
};

QTEST_MAIN(TestMediaQueue)
#include "tst_mediaqueue.moc"
