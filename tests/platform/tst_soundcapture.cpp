// Lesson lines reach a real sound server whole: a private PulseAudio null sink with nothing
// else playing on it (skipped where pulseaudio cannot start), its monitor recorded while the
// app's shared player and the exam engine's player play real lesson lines one after another,
// the first of them on the idle server, and one after a new sound cut the running one short.
// Each line is found in the recording by its loudness envelope; from there its audible stretch
// (first to last audible 10 ms) must start where the file's does and be as long, within 5 %.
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

// How far the recording may differ from the file. A window is 10 ms; the start must be
// there from its first audible window on (a loss of 50 ms shows as five windows), the end
// within two windows, the whole within 5 % of the file's audible stretch.
constexpr qint64 kStartSlackMs = 10;
constexpr qint64 kEndSlackMs = 20;
constexpr double kLengthSlack = 0.05;
constexpr double kMinScore = 0.8;
constexpr int kPauseMs = 700; // between lines, longer than any pause within one

QString fixture(const QString& name) {
    return TestEnv::testDataDir() + QLatin1Char('/') + name;
}

enum class Player { Shared, Engine };

SoundPlayerCore& player(Player which) {
    if (which == Player::Shared) return CustomPlayMp3::getStance();
    return Exam::CustomPlayMp3::getStance();
}

/// One line as it was played and as the recording holds it.
struct Line {
    QString file;
    std::vector<float> samples; // decoded, with the gain of the volume it played at
    Audible::Stretch own;       // its audible stretch in the file
    Audible::Found found;
    Audible::Stretch heard; // the audible stretch of the recording from where it was found
};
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

        QList<Line> lines;
        for (const QString& f :
             withTap ? QStringList{kShort, kCut, kLong, kMiddle} : QStringList{kShort, kMiddle}) {
            Line l;
            l.file = f;
            l.samples = Audible::withGain(Audible::decodeFile(fixture(f)), float(volume));
            QVERIFY2(!l.samples.empty(), qPrintable(f));
            l.own = Audible::span(l.samples);
            lines.append(l);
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

        // Every line is looked for in the whole recording; the order follows from where each
        // is found. The line cut short is found by its first quarter, which played.
        for (Line& l : lines)
            l.found =
                Audible::locate(recording, l.samples, l.file == kCut ? qint64(l.samples.size() / 8) : 0);
        QStringList figures;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Line& l = lines[i];
            const qint64 until =
                i + 1 < lines.size() ? lines[i + 1].found.frame : qint64(recording.size() / 2);
            if (l.found.frame >= 0 && until > l.found.frame)
                l.heard = Audible::span(Audible::slice(
                    recording, l.found.frame, std::min(until, l.found.frame + qint64(l.samples.size() / 2))));
            figures << QStringLiteral("%1 at %2 s (score %3): audible %4..%5 ms, in the file %6..%7 ms")
                           .arg(l.file)
                           .arg(double(l.found.frame) / Audible::kRate, 0, 'f', 3)
                           .arg(l.found.score, 0, 'f', 3)
                           .arg(l.heard.startMs)
                           .arg(l.heard.endMs)
                           .arg(l.own.startMs)
                           .arg(l.own.endMs);
        }
        const QByteArray all = figures.join(u'\n').toUtf8();
        qInfo("%s", all.constData());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            QVERIFY2(l.found.frame >= 0 && l.found.score >= kMinScore, all.constData());
            if (i > 0) QVERIFY2(l.found.frame > lines[i - 1].found.frame, all.constData()); // in order
            QVERIFY2(std::abs(l.heard.startMs - l.own.startMs) <= kStartSlackMs, all.constData());
            if (l.file == kCut) {
                QVERIFY2(l.heard.endMs < l.own.endMs - 200, all.constData()); // cut short
                continue;
            }
            QVERIFY2(std::abs(l.heard.endMs - l.own.endMs) <= kEndSlackMs, all.constData());
            QVERIFY2(std::abs(l.heard.lengthMs() - l.own.lengthMs()) <= l.own.lengthMs() * kLengthSlack,
                     all.constData());
        }
    }
};

QTEST_MAIN(TestSoundCapture)
#include "tst_soundcapture.moc"
