// A lesson download survives being killed: a child process downloads a lesson of 60 files
// from a loopback server and is killed with SIGKILL at random moments, then restarted; the
// lesson finishes, every file equals the server's bytes, and the store is intact.
#include "core/records/MediaAddress.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"
#include "textbook/LessonCache.h"
#include "textbook/LoaderChild.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

constexpr int slides = 10;
constexpr int soundsPerSlide = 5; // 50 sounds and 10 pictures

/// The child: downloads text lesson position 1 ("10") into PARLINO_DATA_DIR with the real
/// platform services and exits 0 on "loadFinish", 3 on "netDisconnect".
int runChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return LoaderChild::runChild<BookDownLoad>(app, [](BookDownLoad& loader) { loader.startDownLoad(1, 1); });
}

} // namespace

class TestLoaderKill : public QObject {
    Q_OBJECT

private slots:
    void killedDownloadsFinishIntact() {
        QTemporaryDir assets, serverRoot;
        TestEnv env(assets.path());
        Config::closeStore(); // the children own the store until the end

        // The lesson file and the server's files.
        QHash<QString, QByteArray> served; // media path -> bytes
        QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xml><title>Kill</title>\n";
        auto serve = [&](const QString& path) {
            served.insert(path, TestMedia::body(path, int(QRandomGenerator::global()->bounded(4000, 30000))));
        };
        for (int s = 0; s < slides; ++s) {
            const QString picture = QStringLiteral("/slideShow/image/k%1.png").arg(s);
            serve("/10" + picture);
            xml += QStringLiteral("<slides pictureUrl=\"%1\">\n").arg(picture);
            for (int l = 0; l < soundsPerSlide; ++l) {
                const QString sound = QStringLiteral("/slideShow/sound/k%1-%2.mp3").arg(s).arg(l);
                serve("/10" + sound);
                xml += QStringLiteral("<dialogLines frMp3Url=\"%1\" frSub=\"ligne %2\" cnSub=\"第%2行\"/>\n")
                           .arg(sound)
                           .arg(s * soundsPerSlide + l);
            }
            xml += "</slides>\n";
        }
        xml += "</xml>\n";
        QVERIFY(LoaderChild::writeFile(assets.path() + "/BookXML/book/10.xml", xml.toUtf8()));
        TestHttpServer server;
        QVERIFY(server.start());
        // 60 files outlast the 20 kill windows together (at most 8 s).
        LoaderChild::serveSlowly(server, "/newClass/", served);

        const QProcessEnvironment childEnv =
            LoaderChild::childEnvironment(env.dataPath(), assets.path(), server.baseUrl());
        LoaderChild::KillRun run;
        LoaderChild::killAndFinish(childEnv, env.dataPath(), "10", 20, 10, run);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(stored("10", LessonCache::loadFinish).toText(), QStringLiteral("finish"));
        QCOMPARE(stored("10", LessonCache::haveDownLoadNum).toInt(), served.size());

        // Every line and picture of the slides is local and equals the server's bytes.
        QSet<QString> expectedFiles;
        const QList<LessonLine> lines = linesOf(stored("10", LessonCache::msArray).toArray());
        QCOMPARE(lines.size(), slides * soundsPerSlide);
        for (const LessonLine& l : lines) {
            QVERIFY2(l.isLoad(), qPrintable(l.saveUrl()));
            const QString path = MediaAddress::storagePathOfAddress(l.mp3());
            QFile f(env.dataPath() + "/" + path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            QCOMPARE(f.readAll(), served.value(l.saveUrl()));
            expectedFiles.insert(path);
        }
        for (const SlidePicture& p : recordsOf<SlidePicture>(stored("10", LessonCache::pvArray).toArray())) {
            QVERIFY(p.isLoad());
            const QString path = MediaAddress::storagePath(p.pictureName());
            QFile f(env.dataPath() + "/" + path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            QCOMPARE(f.readAll(), served.value("/10" + p.pictureName()));
            expectedFiles.insert(path);
        }
        // Nothing else was left in the media folder (no half-written or temporary files).
        LoaderChild::checkOnlyFiles(env.dataPath(), expectedFiles);
        LoaderChild::logRun(run, int(served.size()));
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], LoaderChild::flag) == 0) return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestLoaderKill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loaderkill.moc"
