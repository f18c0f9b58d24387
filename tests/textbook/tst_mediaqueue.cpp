// The media download queue against a loopback server: order, progress, failure and resume,
// cancel, faulty replies and unsafe paths, and a restart in the middle of a lesson.
#include "core/records/MediaAddress.h"
#include "platform/qt/QtHttpClient.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"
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
        const QByteArray bytes = TestMedia::body(mediaPath, size);
        const QString file = serverRoot->path() + "/newClass" + mediaPath;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        served.insert(mediaPath, bytes);
    }
    QString requestPath(const QString& mediaPath) const { return "/newClass/" + mediaPath; }
    /// Lesson 10's sound at index answers after delayMs.
    void delaySound(int index, int delayMs) {
        TestHttpServer::Response slow;
        slow.body = served.value("/10" + lesson10Sounds[index]);
        slow.delayMs = delayMs;
        server->route(requestPath("/10" + lesson10Sounds[index]), slow);
    }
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
    /// Every file below the media folder, hidden ones too.
    QStringList mediaFilesOnDisk() const {
        QStringList out;
        QDirIterator it(env->dataPath() + "/OrlinBrellyFrench", QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out.append(it.next());
        return out;
    }
    /// Waits until a request that the server answers after the given delay has completed:
    /// whatever the server sent before it has reached the client by then.
    void barrier(int delayMs) { server->barrier(delayMs); }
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
        serve("/25/slideShow/sound/ok.mp3", 500);
        serve("/25/slideShow/image/ok.png", 500);
        // What a client would get for the unsafe paths of lessons 22 and 23 once the server
        // address is normalised: bytes that must never replace the store file.
        serve("/store.sqlite", 800);
    }
    void cleanup() {
        BookDownLoad::resetForTests();
        server.reset();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
        qunsetenv("PARLINO_MEDIA_MAX_BYTES");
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
        delaySound(1, 100);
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

    // A reply that brings no whole file of the kind asked for, or a file that cannot be put in
    // place, is a failed request: the store stays as it was before that file and nothing lands
    // on disk.
    void faultyFiles_data() {
        QTest::addColumn<QString>("faultPath"); // media path answered with the fault, or ""
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("truncateAt");
        QTest::addColumn<QByteArray>("body"); // null: the served bytes
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<qint64>("announcedLength");
        QTest::addColumn<qint64>("maxBytes");  // PARLINO_MEDIA_MAX_BYTES, 0: not set
        QTest::addColumn<bool>("blockTarget"); // a folder stands where the file would go
        QTest::addColumn<int>("filesBefore");
        const QString s3 = "/10" + lesson10Sounds[2];
        const QString p1 = "/10" + lesson10Pictures[0];
        const QByteArray octets = "application/octet-stream";
        const QByteArray page = "<!DOCTYPE html>\n<html><body><h1>Not Found</h1></body></html>\n";
        const QByteArray none;
        QTest::newRow("404") << s3 << 404 << -1 << none << octets << qint64(-1) << qint64(0) << false << 2;
        QTest::newRow("server error")
            << s3 << 500 << -1 << none << octets << qint64(-1) << qint64(0) << false << 2;
        QTest::newRow("truncated body")
            << s3 << 200 << 700 << none << octets << qint64(-1) << qint64(0) << false << 2;
        QTest::newRow("empty body") << s3 << 200 << -1 << QByteArray("") << octets << qint64(-1) << qint64(0)
                                    << false << 2;
        QTest::newRow("write fails") << "" << 200 << -1 << none << octets << qint64(-1) << qint64(0) << true
                                     << 2;
        QTest::newRow("error page served as 200")
            << s3 << 200 << -1 << page << QByteArray("text/html; charset=utf-8") << qint64(-1) << qint64(0)
            << false << 2;
        QTest::newRow("error page without its type")
            << s3 << 200 << -1 << page << octets << qint64(-1) << qint64(0) << false << 2;
        QTest::newRow("sound bytes declared as a page")
            << s3 << 200 << -1 << none << QByteArray("Text/HTML") << qint64(-1) << qint64(0) << false << 2;
        QTest::newRow("a picture where a sound belongs")
            << s3 << 200 << -1 << TestMedia::body("x.png", 6000) << QByteArray("image/png") << qint64(-1)
            << qint64(0) << false << 2;
        QTest::newRow("a sound where a picture belongs")
            << p1 << 200 << -1 << TestMedia::body("x.mp3", 6000) << QByteArray("audio/mpeg") << qint64(-1)
            << qint64(0) << false << 4;
        QTest::newRow("a few bytes of nothing")
            << s3 << 200 << -1 << QByteArray("\0\0\0", 3) << octets << qint64(-1) << qint64(0) << false << 2;
        // Sounds 1 and 2 (4111 and 5222 bytes) fit below 6000, sound 3 (6333) does not.
        QTest::newRow("announced above the maximum")
            << s3 << 200 << -1 << none << octets << qint64(-1) << qint64(6000) << false << 2;
        QTest::newRow("unannounced and above the maximum")
            << s3 << 200 << -1 << none << octets << qint64(-2) << qint64(6000) << false << 2;
    }
    void faultyFiles() {
        QFETCH(QString, faultPath);
        QFETCH(int, status);
        QFETCH(int, truncateAt);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(qint64, announcedLength);
        QFETCH(qint64, maxBytes);
        QFETCH(bool, blockTarget);
        QFETCH(int, filesBefore);
        if (!faultPath.isEmpty()) {
            TestHttpServer::Response r;
            r.status = status;
            r.body = body.isNull() ? served.value(faultPath) : body;
            r.contentType = contentType;
            r.announcedLength = announcedLength;
            r.truncateAt = truncateAt;
            server->route(requestPath(faultPath), r);
        }
        if (maxBytes > 0) qputenv("PARLINO_MEDIA_MAX_BYTES", QByteArray::number(maxBytes));
        const QString blocked = env->dataPath() + "/OrlinBrellyFrench/10" + lesson10Sounds[2];
        if (blockTarget) QVERIFY(QDir().mkpath(blocked));

        LoaderEvents events(loader());
        loader().startDownLoad(1, 1);
        QTRY_COMPARE(events.count("netDisconnect"), 1);
        barrier(50);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "netDisconnect"}));
        QVERIFY(!loader().queue().isFetching());

        env->reopenStore();
        QVERIFY(Config::per().isOpen());
        QVERIFY(Config::per().movedAsidePath().isEmpty());
        QCOMPARE(stored("10", LessonCache::haveDownLoadNum).toInt(), filesBefore);
        QVERIFY(!Config::per().hasProperty("10" + LessonCache::loadFinish));
        const ArrayPtr sounds = stored("10", LessonCache::mp3Array).toArray();
        const ArrayPtr pictures = stored("10", LessonCache::pictureArray).toArray();
        const int queued = sounds->size() + pictures->size();
        QCOMPARE(queued + filesBefore, stored("10", LessonCache::allDownLoadNum).toInt());
        const Value head = sounds->isEmpty() ? pictures->at(0) : sounds->at(0);
        QVERIFY(!head.toObject()->flag("isLoad"));
        if (!faultPath.isEmpty()) QVERIFY(!QFile::exists(env->dataPath() + "/OrlinBrellyFrench" + faultPath));
        if (blockTarget) QVERIFY(QFileInfo(blocked).isDir());
        // Only the files before the failing one were written; none after it, and nothing
        // half-written was left.
        QCOMPARE(mediaFilesOnDisk().size(), filesBefore);
    }

    // The first bytes that make a body a sound or a picture.
    void mediaKinds_data() {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("accepted");
        const QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\x0D", 12), jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
        const QByteArray mp4("\0\0\0\x20"
                             "ftypM4A ",
                             12);
        QTest::newRow("ID3 tag") << true << QByteArray("ID3\x04\0\0\0\0\x10\x76", 10) << true;
        QTest::newRow("MPEG-2 layer III frame") << true << QByteArray("\xFF\xF3\x40\xC4", 4) << true;
        QTest::newRow("MPEG-1 layer III frame") << true << QByteArray("\xFF\xFB\x90\x64", 4) << true;
        QTest::newRow("AAC stream, not MP3") << true << QByteArray("\xFF\xF1\x50\x80", 4) << false;
        QTest::newRow("reserved MPEG version") << true << QByteArray("\xFF\xEB\x90\x64", 4) << false;
        QTest::newRow("MP4 sound") << true << mp4 << true;
        QTest::newRow("PNG picture") << false << png << true;
        QTest::newRow("JPEG picture") << false << jpeg << true;
        QTest::newRow("PNG as a sound") << true << png << false;
        QTest::newRow("MP3 as a picture") << false << QByteArray("ID3\x04\0\0\0\0\x10\x76", 10) << false;
        QTest::newRow("MP4 as a picture") << false << mp4 << false;
        QTest::newRow("HTML as a sound") << true << QByteArray("<!DOCTYPE h") << false;
        QTest::newRow("one sync byte") << true << QByteArray("\xFF", 1) << false;
        QTest::newRow("nothing") << false << QByteArray() << false;
    }
    void mediaKinds() {
        QFETCH(bool, sound);
        QFETCH(QByteArray, head);
        QFETCH(bool, accepted);
        QCOMPARE(MediaQueue::looksLike(sound, head), accepted);
    }

    // A record whose path would leave the media folder is dropped from its queue, unfetched:
    // the files behind it still come, the lesson finishes, and the dropped line plays (or its
    // picture shows) nothing.
    void refusedPathsAreDropped_data() {
        QTest::addColumn<unsigned>("position");   // text lesson position
        QTest::addColumn<QStringList>("fetched"); // media paths written, in order
        QTest::newRow("last sound") << 4u << QStringList{"/22/slideShow/sound/ok.mp3"};
        QTest::newRow("picture") << 5u << QStringList{"/23/slideShow/sound/ok.mp3"};
        QTest::newRow("first sound, files behind it")
            << 7u << QStringList{"/25/slideShow/sound/ok.mp3", "/25/slideShow/image/ok.png"};
    }
    void refusedPathsAreDropped() {
        QFETCH(unsigned, position);
        QFETCH(QStringList, fetched);
        const QString id = BookDownLoad::lessonIdAt(1, position);
        LoaderEvents events(loader());
        loader().startDownLoad(position, 1);
        QTRY_COMPARE(events.count("loadFinish"), 1);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "loadFinish"}));
        QStringList expectedRequests;
        for (const QString& f : fetched)
            expectedRequests.append(requestPath(f));
        QCOMPARE(server->requestedPaths(), expectedRequests);

        env->reopenStore();
        QVERIFY(Config::per().isOpen());
        QVERIFY(Config::per().movedAsidePath().isEmpty());
        QCOMPARE(stored(id, LessonCache::loadFinish).toText(), QStringLiteral("finish"));
        QCOMPARE(stored(id, LessonCache::haveDownLoadNum).toInt(),
                 stored(id, LessonCache::allDownLoadNum).toInt());
        QVERIFY(stored(id, LessonCache::mp3Array).toArray()->isEmpty());
        QVERIFY(stored(id, LessonCache::pictureArray).toArray()->isEmpty());
        int silent = 0;
        for (const LessonLine& l : linesOf(stored(id, LessonCache::msArray).toArray())) {
            if (l.isLoad())
                QCOMPARE(onDisk(MediaAddress::storagePathOfAddress(l.mp3())), served.value(l.saveUrl()));
            else if (l.playAddress().isEmpty())
                ++silent;
            QVERIFY(!MediaAddress::toUrl(l.playAddress()).toString().contains("store.sqlite"));
        }
        for (const SlidePicture& p : recordsOf<SlidePicture>(stored(id, LessonCache::pvArray).toArray())) {
            if (p.isLoad())
                QCOMPARE(onDisk(MediaAddress::storagePath(p.pictureName())),
                         served.value("/" + id + p.pictureName()));
            else if (p.showAddress().isEmpty())
                ++silent;
        }
        QCOMPARE(silent, 1); // the refused record, and only it
        QCOMPARE(silent + int(fetched.size()), stored(id, LessonCache::allDownLoadNum).toInt());
        QCOMPARE(mediaFilesOnDisk().size(), fetched.size());
    }

    // A media file is taken from where it was asked for, or from a redirect on the same
    // origin; a redirect to another origin is a failed file, and that origin is never asked.
    void redirects_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameOrigin");
        QTest::newRow("302 on the same origin") << 302 << true;
        QTest::newRow("307 on the same origin") << 307 << true;
        QTest::newRow("302 to another origin") << 302 << false;
        QTest::newRow("301 to another origin") << 301 << false;
    }
    void redirects() {
        QFETCH(int, status);
        QFETCH(bool, sameOrigin);
        TestHttpServer elsewhere;
        QVERIFY(elsewhere.start());
        const QString s3 = "/10" + lesson10Sounds[2];
        TestHttpServer::Response moved;
        moved.body = served.value(s3);
        server->route("/moved/s3.mp3", moved);
        elsewhere.route("/moved/s3.mp3", moved);
        TestHttpServer::Response redirect;
        redirect.status = status;
        redirect.headers = {
            {"Location",
             ((sameOrigin ? server->baseUrl() : elsewhere.baseUrl()) + "/moved/s3.mp3").toUtf8()}};
        server->route(requestPath(s3), redirect);

        LoaderEvents events(loader());
        loader().startDownLoad(1, 1);
        QTRY_VERIFY(events.count("loadFinish") + events.count("netDisconnect") > 0);
        barrier(50);
        QVERIFY(elsewhere.requests().isEmpty());
        if (sameOrigin) {
            QCOMPARE(events.count("loadFinish"), 1);
            QCOMPARE(onDisk("OrlinBrellyFrench" + s3), served.value(s3));
            verifyLesson10Local();
        } else {
            QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "netDisconnect"}));
            QCOMPARE(stored("10", LessonCache::haveDownLoadNum).toInt(), 2);
            QVERIFY(!QFile::exists(env->dataPath() + "/OrlinBrellyFrench" + s3));
        }
    }

    // A transfer that receives nothing for the client's time-out fails as a reset would: the
    // lesson stops with "netDisconnect" and resumes with that file later.
    void stalledTransferFails_data() {
        QTest::addColumn<int>("stallAt"); // body bytes sent before the silence; -1: no answer
        QTest::newRow("no answer") << -1;
        QTest::newRow("silent in the middle of the body") << 700;
    }
    void stalledTransferFails() {
        QFETCH(int, stallAt);
        Platform::Services s;
        s.http = std::make_shared<QtHttpClient>(300);
        Platform::install(s);
        const QString s3 = "/10" + lesson10Sounds[2];
        TestHttpServer::Response stalled;
        stalled.body = served.value(s3);
        if (stallAt >= 0)
            stalled.stallAt = stallAt;
        else
            stalled.delayMs = 3600 * 1000;
        server->route(requestPath(s3), stalled);

        LoaderEvents events(loader());
        QElapsedTimer clock;
        clock.start();
        loader().startDownLoad(1, 1);
        QTRY_COMPARE(events.count("netDisconnect"), 1);
        QVERIFY(clock.elapsed() >= 300);
        QCOMPARE(stored("10", LessonCache::haveDownLoadNum).toInt(), 2);
        QCOMPARE(mediaFilesOnDisk().size(), 2);

        server->clearRoutes();
        loader().startDownLoad(1, 1);
        QTRY_COMPARE(events.count("loadFinish"), 1);
        verifyLesson10Local();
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

    // A run that ends without a word (killed) while the third file is on its way, its
    // bookkeeping last saved at the start or after the first file: the next run counts the
    // files already in place as fetched without asking for them again and goes on with the
    // first missing one. An empty file (what a power cut may leave) is no file in place.
    void resumeTakesFilesInPlace_data() {
        QTest::addColumn<qint64>("clockAtStart"); // how far the clock moves before the first file
        QTest::addColumn<int>("savedDone");       // files done in the store file at the end of the run
        QTest::addColumn<bool>("secondEmptied");  // the second file is left empty after the run
        QTest::addColumn<int>("firstAsked");      // the first file the next run asks for
        QTest::newRow("no save since the start") << qint64(0) << 0 << false << 2;
        QTest::newRow("saved after the first file") << MediaQueue::saveIntervalMs << 1 << false << 2;
        QTest::newRow("an empty file in place") << qint64(0) << 0 << true << 1;
    }
    void resumeTakesFilesInPlace() {
        QFETCH(qint64, clockAtStart);
        QFETCH(int, savedDone);
        QFETCH(bool, secondEmptied);
        QFETCH(int, firstAsked);
        delaySound(2, 2000);
        {
            LoaderEvents events(loader());
            loader().startDownLoad(1, 1);
            env->fakes.scheduler->advance(clockAtStart);
            QTRY_VERIFY(server->requestedPaths().contains(requestPath("/10" + lesson10Sounds[2])));
            QCOMPARE(loader().queue().haveDownLoadNum(), 2u);
        }
        // Gone without a save, as a kill leaves it: the store file holds what was saved.
        BookDownLoad::resetForTests();
        env->reopenStore();
        QCOMPARE(stored("10", LessonCache::haveDownLoadNum).toInt(), savedDone);
        if (secondEmptied) {
            QFile second(env->dataPath() + "/OrlinBrellyFrench/10" + lesson10Sounds[1]);
            QVERIFY(second.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }

        server->clearRoutes();
        server->clearRequests();
        {
            LoaderEvents events(loader());
            loader().startDownLoad(1, 1);
            QTRY_COMPARE(events.count("loadFinish"), 1);
            QCOMPARE(server->requestedPaths(), lesson10RequestPaths().mid(firstAsked));
        }
        BookDownLoad::resetForTests();
        env->reopenStore();
        QCOMPARE(stored("10", LessonCache::haveDownLoadNum).toInt(), 6);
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
            http->replies[i]->onFinished(TestMedia::body(http->replies[i]->url.path(), 20));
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
