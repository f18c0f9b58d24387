// Lesson lines reach a real sound server whole: a private PulseAudio null sink with nothing
// else playing on it (skipped where pulseaudio cannot start), its monitor recorded while the
// app's shared player and the exam engine's player play real lesson lines one after another,
// the first of them on the idle server, and one after a new sound cut the running one short.
// Each line is found in the recording by its loudness envelope, in the order played; from there
// its audible stretch (first to last audible 10 ms) must start where the file's does and be as
// long, within 5 %.
#include "exam/CustomPlayMp3.h"
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "shell/CustomPlayMp3.h"
#include "support/MonitorCapture.h"
#include "support/PulseSink.h"
#include "support/TestEnv.h"

#include <QtTest>

namespace {
// Three lines of different lengths (their audible stretches last about 0.9, 2.2 and 2.9 s)
// and the line that the tap cuts short.
const QString kShort = QStringLiteral("comment-allez-vous.mp3");
const QString kMiddle = QStringLiteral("tres-bien-merci.mp3");
const QString kLong = QStringLiteral("salut-je-m-appelle-paul.mp3");
const QString kCut = QStringLiteral("moi-c-est-marie.mp3");

constexpr int kPauseMs = 500; // between lines, as the dialogue player pauses

QString fixture(const QString& name) {
    return TestEnv::testDataDir() + QLatin1Char('/') + name;
}

enum class Player { Shared, Engine };

SoundPlayerCore& player(Player which) {
    if (which == Player::Shared) return CustomPlayMp3::getStance();
    return Exam::CustomPlayMp3::getStance();
}

} // namespace

class TestSoundCapture : public QObject {
    Q_OBJECT
    PulseSink pulse;
    QTemporaryDir data;

    /// Plays file and waits until its "mp3PlayFinsih".
    void playWhole(SoundPlayerCore& p, const QString& file, int& ended) {
        const int before = ended;
        p.playMp3(fixture(file));
        QTRY_VERIFY_WITH_TIMEOUT(ended > before, 10000);
    }

private slots:
    void initTestCase() {
        // No keep-alive stream: every line starts a stream of its own on a server where
        // nothing else plays.
        if (!pulse.start(8000, false)) QSKIP(qPrintable(QStringLiteral("no PulseAudio: ") + pulse.error()));
        qputenv("PARLINO_DATA_DIR", data.path().toLocal8Bit());
        QtPlatform::install();
    }
    void cleanupTestCase() { Platform::reset(); }
    void cleanup() {
        CustomPlayMp3::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
    }

    void linesArriveWhole_data() {
        QTest::addColumn<Player>("which");
        QTest::addColumn<double>("volume");
        QTest::addColumn<bool>("withTap");
        // The first row plays the first sound of the process.
        QTest::newRow("shared player") << Player::Shared << 1.0 << true;
        QTest::newRow("engine player") << Player::Engine << 1.0 << true;
        QTest::newRow("shared player at volume 4, through the gain stage") << Player::Shared << 4.0 << false;
    }
    void linesArriveWhole() {
        QFETCH(Player, which);
        QFETCH(double, volume);
        QFETCH(bool, withTap);
        SoundPlayerCore& p = player(which);
        p.controlVolume(volume);
        int ended = 0;
        p.addEventListener(SoundPlayerCore::MP3_PLAY_FINISH, [&](const Event&) { ++ended; });
        // The engine player measures its progress only while someone listens.
        p.addEventListener(SoundPlayerCore::MP3_PROGRESS, [](const Event&) {});

        QList<Audible::Played> lines;
        for (const QString& f :
             withTap ? QStringList{kShort, kCut, kLong, kMiddle} : QStringList{kShort, kMiddle}) {
            lines.append(Audible::sound(fixture(f), float(volume), f == kCut));
            QVERIFY2(!lines.last().samples.empty(), qPrintable(f));
        }

        MonitorCapture capture;
        QVERIFY2(capture.start(pulse), qPrintable(capture.error()));
        QTest::qWait(200);
        playWhole(p, kShort, ended);
        QTest::qWait(kPauseMs);
        if (withTap) {
            // A tap starts a new line while one plays: the new one stops it.
            p.playMp3(fixture(kCut));
            QTRY_VERIFY_WITH_TIMEOUT(p.mp3ProgressRate() < 0.2, 5000); // this line's own progress
            QTRY_VERIFY_WITH_TIMEOUT(p.mp3ProgressRate() >= 0.35, 5000);
            QCOMPARE(ended, 1);
            playWhole(p, kLong, ended);
            QCOMPARE(ended, 2); // the line cut short did not finish
            QTest::qWait(kPauseMs);
        }
        playWhole(p, kMiddle, ended);
        QTest::qWait(400);
        const std::vector<float> recording = capture.stop();
        QVERIFY(recording.size() > size_t(2 * Audible::kRate));

        Audible::findInOrder(recording, lines);
        const QByteArray figures = Audible::describe(lines).toUtf8();
        qInfo("%s", figures.constData());
        const QStringList faults = Audible::faults(lines);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n') + u'\n' + QString::fromUtf8(figures)));
        for (const Audible::Played& l : lines)
            if (l.cut) QVERIFY2(l.heard.endMs < l.own.endMs - 200, figures.constData()); // it was cut short
    }
};

QTEST_MAIN(TestSoundCapture)
#include "tst_soundcapture.moc"
