// A sound lesson download survives being killed: a child process downloads a lesson of 40
// sounds from a loopback server and is killed with SIGKILL at random moments, then started
// again; the lesson finishes, every sound equals the server's bytes, the store is intact and
// nothing else is left in the media folder.
#include "core/records/MediaAddress.h"
#include "core/records/SoundLesson.h"
#include "phonetics/PDownLoad.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"
#include "textbook/LessonCache.h"
#include "textbook/LoaderChild.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

constexpr int words = 39; // and the model sound

/// The child: downloads sound lesson position 5 ("392") and exits 0 on "loadFinish", 3 on
/// "netDisconnect".
int runChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Config::localLanguage = QStringLiteral("cn");
    Config::xmlAdress = QStringLiteral("XML/");
    return LoaderChild::runChild<PDownLoad>(app, [](PDownLoad& loader) {
        PDownLoad::phoneticType = QStringLiteral("dj");
        loader.startDownLoad(5, PDownLoad::KANNA_LEARN);
    });
}

} // namespace

class TestPDownLoadKill : public QObject {
    Q_OBJECT

private slots:
    void killedDownloadsFinishIntact() {
        QTemporaryDir assets;
        TestEnv env(assets.path());
        Config::closeStore(); // the children own the store until the end

        QHash<QString, QByteArray> served; // path under the lesson id -> bytes
        QString xml =
            "<xml><important>说明</important><slides videoUrl='phonetics/392-teach.mp4' "
            "imgStr='[o]*...'><dialogLines enMp3Url='/slideShow/sound/model.mp3' enSub='[o]'/></slides>";
        served.insert("/slideShow/sound/model.mp3", TestMedia::body("model.mp3", 9000));
        for (int w = 0; w < words; ++w) {
            const QString path = QStringLiteral("/slideShow/sound/w%1.mp3").arg(w);
            served.insert(path, TestMedia::body(path, int(QRandomGenerator::global()->bounded(4000, 30000))));
            xml += QStringLiteral(
                       "<slides><dialogLines enMp3Url='%1' enSub='m#o&amp;t %2' cnSub='词'/></slides>")
                       .arg(path)
                       .arg(w);
        }
        xml += "</xml>";
        QVERIFY(LoaderChild::writeFile(assets.path() + "/XML/kana/392.xml", xml.toUtf8()));
        TestHttpServer server;
        QVERIFY(server.start());
        LoaderChild::serveSlowly(server, "/newClass/392", served);

        const QProcessEnvironment childEnv =
            LoaderChild::childEnvironment(env.dataPath(), assets.path(), server.baseUrl());
        LoaderChild::KillRun run;
        LoaderChild::killAndFinish(childEnv, env.dataPath(), "cn392", 15, 8, run);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Config::per().getProperty("cn392" + LessonCache::loadFinish).toText(), LessonCache::finish);
        const SoundLesson lesson(Config::per().getProperty("cn392" + PDownLoad::phoneticDataKey));
        const QList<LessonLine> ac = recordsOf<LessonLine>(lesson.ac());
        QCOMPARE(ac.size(), words);
        QSet<QString> expectedFiles;
        const auto check = [&](const QString& address, const QString& servedPath) {
            const QString path = MediaAddress::storagePathOfAddress(address);
            QFile f(env.dataPath() + "/" + path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            QCOMPARE(f.readAll(), served.value(servedPath));
            expectedFiles.insert(path);
        };
        check(lesson.mp3(), "/slideShow/sound/model.mp3");
        for (const LessonLine& w : ac) {
            QVERIFY2(w.isLoad(), qPrintable(w.saveUrl()));
            check(w.mp3(), w.saveUrl().mid(QStringLiteral("cn392").size()));
        }
        LoaderChild::checkOnlyFiles(env.dataPath(), expectedFiles);
        LoaderChild::logRun(run, int(served.size()));
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], LoaderChild::flag) == 0) return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestPDownLoadKill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pdownloadkill.moc"
