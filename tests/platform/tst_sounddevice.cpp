// Without a sound device the app plays on quietly: a child run of this test, pointed at a
// sound server that is not there, plays a lesson line through the shared player and a file
// through the media player (as longer sounds do); both end, and all it prints is the one line
// saying that sound is off.
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "platform/qt/QtSoundDevice.h"
#include "shell/CustomPlayMp3.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// main() gives the executable two roles: with the flag as first argument it plays sounds and
// reports on stdout, otherwise it runs the Qt tests, one of which starts the same executable again
// with the flag. The parent judges that child by its exit code, stdout and stderr, so whatever the
// child prints is part of the agreement between them. The other test hands category and message
// pairs straight to the noise filter and needs no child.
const char* const kChildFlag = "--play-without-device";

/// The child run: prints "ended" for each sound that played to its end.
int playWithoutDevice(int argc, char** argv) {
    QApplication app(argc, argv);
    QtPlatform::install();
    const QString file = TestEnv::testDataDir() + QStringLiteral("/comment-allez-vous.mp3");
    CustomPlayMp3& shared = CustomPlayMp3::getStance();
    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    // Connected before a source is set, so no status is missed. LoadedMedia starts the playing,
    // EndOfMedia reports and leaves the event loop with code 0.
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app, [&](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::LoadedMedia) player.play();
        if (s != QMediaPlayer::EndOfMedia) return;
        std::printf("ended\n");
        app.quit();
    });
    // The media player gets its source only once the shared player has finished, so the two sounds
    // run one after the other.
    shared.addEventListener(CustomPlayMp3::MP3_PLAY_FINISH, [&](const Event&) {
        std::printf("ended\n");
        std::fflush(stdout);
        player.setSource(QUrl::fromLocalFile(file));
    });
    shared.playMp3(file);
    // Ends a stuck child with code 1 after 15 s, well inside the parent's 30 s wait, so the parent
    // still gets its stderr to show.
    QTimer::singleShot(15000, &app, [&] { app.exit(1); });
    const int rc = app.exec();
    std::fflush(stdout);
    Platform::reset();
    return rc;
}
} // namespace

class TestSoundDevice : public QObject {
    Q_OBJECT
private slots:
    void noiseOfAMissingDevice_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("media player") << "qt.multimedia.player"
                                      << "Warning: \"Failed to connect\"" << true;
        QTest::newRow("other multimedia category") << "qt.multimedia.audiooutput"
                                                   << "anything" << true;
        QTest::newRow("sound server connection") << "default"
                                                 << "PulseAudioService: pa_context_connect() failed" << true;
        QTest::newRow("the app's own warning") << "default"
                                               << "cannot open the store" << false;
        // Same words as in the first row under another category: the text alone must not get a
        // message dropped.
        QTest::newRow("network category") << "qt.network.ssl"
                                          << "Failed to connect" << false;
    }
    void noiseOfAMissingDevice() {
        QFETCH(QString, category);
        QFETCH(QString, message);
        QFETCH(bool, dropped);
        QCOMPARE(QtSoundDevice::isDeviceNoise(category.toUtf8().constData(), message), dropped);
    }

    void playsOnQuietly() {
        QTemporaryDir runtime;
        // The XDG rules want a runtime directory open to its owner only, and Qt warns about other
        // permissions; such a warning would spoil the exact stderr comparison.
        QFile::setPermissions(runtime.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Names a socket inside the new, empty directory, so there is no server to connect to.
        env.insert(QStringLiteral("PULSE_SERVER"),
                   QStringLiteral("unix:") + runtime.filePath(QStringLiteral("none")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("PARLINO_DATA_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Inherited values of these two could change the choice of GStreamer elements or the
        // messages that are logged.
        env.remove(QStringLiteral("GST_PLUGIN_FEATURE_RANK"));
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildFlag)});
        QVERIFY(child.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(err));
        QCOMPARE(out, QStringLiteral("ended\nended\n"));
        QCOMPARE(err.trimmed(), QString::fromLatin1(QtSoundDevice::kSoundOffLine));
    }
};

int main(int argc, char** argv) {
    // Decided before a QApplication is made, because the child makes its own and a process may
    // hold only one.
    if (argc > 1 && qstrcmp(argv[1], kChildFlag) == 0) return playWithoutDevice(argc, argv);
    QApplication app(argc, argv);
    TestSoundDevice test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sounddevice.moc"
