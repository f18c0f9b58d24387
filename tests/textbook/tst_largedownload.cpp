// A lesson sound of many megabytes: a child process downloads it through the lesson loader
// from a loopback server that streams the body, and reports how far its memory grew and the
// longest time its event loop went without a turn. The file must arrive whole while memory
// stays flat. PARLINO_LARGE_BODY_MB sets the body's size (64 by default).
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"
#include "textbook/LessonCache.h"
#include "textbook/LoaderChild.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString soundPath = QStringLiteral("/slideShow/sound/long.mp3");

/// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when it cannot be read.
qint64 statusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

/// The child: downloads text lesson position 1 ("10") with the real platform services,
/// prints its figures and exits 0 on "loadFinish", 3 on "netDisconnect".
int runChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BookDownLoad& loader = LoaderChild::setUp(app);
    // The longest gap between two turns of a 5 ms timer while the lesson downloads, up to
    // the end of the download (which may come at the end of a long turn).
    QElapsedTimer clock;
    qint64 lastTick = 0, longestGap = 0;
    auto tick = [&]() {
        const qint64 now = clock.elapsed();
        longestGap = qMax(longestGap, now - lastTick);
        lastTick = now;
    };
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, tick);
    loader.addEventListener(BookDownLoad::LOAD_FINISH, [&](Event&) { tick(); });
    qint64 rssBefore = 0;
    QTimer::singleShot(0, &app, [&]() {
        rssBefore = statusKb("VmRSS");
        clock.start();
        ticker.start(5);
        loader.startDownLoad(1, 1);
    });
    const int code = app.exec();
    const qint64 took = clock.elapsed();
    std::printf("rssBeforeKb=%lld peakKb=%lld longestStallMs=%lld tookMs=%lld\n", (long long)rssBefore,
                (long long)statusKb("VmHWM"), (long long)longestGap, (long long)took);
    std::fflush(stdout);
    LoaderChild::tearDown();
    return code;
}

} // namespace

class TestLargeDownload : public QObject {
    Q_OBJECT

private slots:
    void largeSoundStreamsToDisk() {
        const qint64 mb = qEnvironmentVariableIntValue("PARLINO_LARGE_BODY_MB") > 0
                              ? qEnvironmentVariableIntValue("PARLINO_LARGE_BODY_MB")
                              : 64;
        const qint64 size = mb * 1024 * 1024;
        QTemporaryDir assets;
        TestEnv env(assets.path());
        Config::closeStore(); // the child owns the store

        QVERIFY(QDir().mkpath(assets.path() + "/BookXML/book"));
        QFile lessonFile(assets.path() + "/BookXML/book/10.xml");
        QVERIFY(lessonFile.open(QIODevice::WriteOnly));
        lessonFile.write(
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xml><title>Long</title>"
                           "<slides><dialogLines frMp3Url=\"%1\" frSub=\"Bonjour\" cnSub=\"你好\"/>"
                           "</slides></xml>\n")
                .arg(soundPath)
                .toUtf8());
        lessonFile.close();

        // An ID3 tag, then noise: the pattern the server repeats up to the body's size.
        const QByteArray pattern = TestMedia::body(soundPath, 4096);
        TestHttpServer server;
        QVERIFY(server.start());
        TestHttpServer::Response r;
        r.contentType = "audio/mpeg";
        r.body = pattern;
        r.streamedSize = size;
        server.route("/newClass//10" + soundPath, r); // the media base ends in "/", the path begins with one

        QProcessEnvironment childEnv = QProcessEnvironment::systemEnvironment();
        childEnv.insert("PARLINO_DATA_DIR", env.dataPath());
        childEnv.insert("PARLINO_ASSETS_DIR", assets.path());
        childEnv.insert("PARLINO_MEDIA_BASE", server.baseUrl() + "/newClass/");
        childEnv.insert("PARLINO_MEDIA_MAX_BYTES", QString::number(2 * size));
        // Under AddressSanitizer freed blocks wait in a quarantine, which would read as held memory.
        const QString asan = childEnv.value("ASAN_OPTIONS");
        childEnv.insert("ASAN_OPTIONS", (asan.isEmpty() ? QString() : asan + ":") + "quarantine_size_mb=0");
        QProcess child;
        QVERIFY(LoaderChild::start(child, childEnv));
        QVERIFY(LoaderChild::runUntilFinished(child, 240000));
        const QString said = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(said));

        static const QRegularExpression figures(
            QStringLiteral("rssBeforeKb=(\\d+) peakKb=(\\d+) longestStallMs=(\\d+) tookMs=(\\d+)"));
        const auto m = figures.match(said);
        QVERIFY2(m.hasMatch(), qPrintable(said));
        const qint64 growthKb = m.captured(2).toLongLong() - m.captured(1).toLongLong();
        qInfo("%lld MiB body: memory grew %lld kB at its peak, longest event-loop stall %s ms, %s ms in all",
              (long long)mb, (long long)growthKb, qPrintable(m.captured(3)), qPrintable(m.captured(4)));
        // Holding the body would grow memory by at least its size.
        QVERIFY2(growthKb * 1024 < size / 4, qPrintable(said));

        // The file arrived whole.
        QFile f(env.dataPath() + "/OrlinBrellyFrench/10" + soundPath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.size(), size);
        qint64 offset = 0;
        while (!f.atEnd()) {
            const QByteArray block = f.read(1 << 20);
            for (qsizetype i = 0; i < block.size(); ++i)
                if (block[i] != TestHttpServer::streamedByte(pattern, offset + i))
                    QFAIL(qPrintable(QStringLiteral("byte %1 differs").arg(offset + i)));
            offset += block.size();
        }
        Config::openStore(env.dataPath());
        QCOMPARE(stored("10", LessonCache::loadFinish).toText(), QStringLiteral("finish"));
        Config::closeStore();
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], LoaderChild::flag) == 0) return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestLargeDownload test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_largedownload.moc"
