// A three-step lesson download survives being killed: a child process downloads a letter
// lesson of 60 files (nested lines and pictures under the lesson id) from a loopback server
// and is killed with SIGKILL at random moments, then started again; the lesson finishes,
// every file equals the server's bytes, the finished id is kept for its group, the store is
// intact and nothing else is left in the media folder.
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"
#include "textbook/LessonCache.h"
#include "textbook/LoaderChild.h"
#include "threestep/DownLoad.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

constexpr int slides = 10; // each: a picture, a line with three nested lines, one more line

/// The child: downloads letter lesson position 0 ("372") and exits 0 on "loadFinish", 3 on
/// "netDisconnect".
int runChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return LoaderChild::runChild<DownLoad>(app, [](DownLoad& loader) { loader.startDownLoad(0, 0); });
}

} // namespace

class TestStepLoaderKill : public QObject {
    Q_OBJECT

private slots:
    void killedDownloadsFinishIntact() {
        QTemporaryDir assets;
        TestEnv env(assets.path());
        Config::closeStore(); // the children own the store until the end

        QHash<QString, QByteArray> served; // path under the lesson id -> bytes
        const auto serve = [&served](const QString& path) {
            served.insert(path, TestMedia::body(path, int(QRandomGenerator::global()->bounded(4000, 30000))));
            return path;
        };
        QString xml = "<xml><important>[a]</important><title>A a</title>";
        for (int s = 0; s < slides; ++s) {
            xml += QStringLiteral("<slides pictureUrl='%1'>")
                       .arg(serve(QStringLiteral("/slideShow/image/k%1.png").arg(s)));
            xml += QStringLiteral("<dialogLines frMp3Url='%1' frSub='a' cnSub='啊'>")
                       .arg(serve(QStringLiteral("/slideShow/sound/k%1.mp3").arg(s)));
            for (int c = 0; c < 3; ++c)
                xml += QStringLiteral("<dialogLines frMp3Url='%1' frSub='mot %2' cnSub='词'/>")
                           .arg(serve(QStringLiteral("/slideShow/sound/k%1-%2.mp3").arg(s).arg(c)))
                           .arg(c);
            xml += QStringLiteral(
                       "</dialogLines><dialogLines frMp3Url='%1' frSub='Ça va ?' cnSub='好吗？'/></slides>")
                       .arg(serve(QStringLiteral("/slideShow/sound/p%1.mp3").arg(s)));
        }
        xml += "</xml>";
        QVERIFY(LoaderChild::writeFile(assets.path() + "/XML/372.xml", xml.toUtf8()));
        TestHttpServer server;
        QVERIFY(server.start());
        // The queued path is "/372" + the file's path, after the base's "/newClass/".
        LoaderChild::serveSlowly(server, "/newClass//372", served);

        const QProcessEnvironment childEnv =
            LoaderChild::childEnvironment(env.dataPath(), assets.path(), server.baseUrl());
        LoaderChild::KillRun run;
        LoaderChild::killAndFinish(childEnv, env.dataPath(), "372", 15, 8, run);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Config::per().getProperty("372" + LessonCache::loadFinish).toText(), LessonCache::finish);
        QCOMPARE(Config::per().getProperty("372" + LessonCache::haveDownLoadNum).toInt(), served.size());
        const ArrayPtr finished = Config::per().getProperty(DownLoad::HAVE_DOWN_ARRAY).toArray();
        QVERIFY(finished && finished->at(0).toArray());
        QCOMPARE(finished->at(0).toArray()->items(), (QList<Value>{Value("372")}));

        QSet<QString> expectedFiles;
        const auto check = [&](bool isLoad, const QString& address) {
            const QString path = MediaAddress::storagePathOfAddress(address);
            QVERIFY2(isLoad, qPrintable(address));
            QFile f(env.dataPath() + "/" + path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            QCOMPARE(f.readAll(), served.value(address.mid(QStringLiteral("OrlinBrellyFrench/372").size())));
            expectedFiles.insert(path);
        };
        const QList<LessonLine> lines =
            recordsOf<LessonLine>(Config::per().getProperty("372allSubArray").toArray());
        QCOMPARE(lines.size(), 2 * slides);
        for (const LessonLine& l : lines) {
            check(l.isLoad(), l.mp3());
            for (const LessonLine& child : recordsOf<LessonLine>(l.childAc()))
                check(child.isLoad(), child.mp3());
        }
        for (const SlidePicture& p :
             recordsOf<SlidePicture>(Config::per().getProperty("372pvArray").toArray()))
            check(p.isLoad(), p.picture());
        QCOMPARE(expectedFiles.size(), served.size());
        LoaderChild::checkOnlyFiles(env.dataPath(), expectedFiles);
        LoaderChild::logRun(run, int(served.size()));
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], LoaderChild::flag) == 0) return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestStepLoaderKill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_steploaderkill.moc"
