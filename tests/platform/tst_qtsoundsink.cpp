// The real sound outputs with a sound server: a private PulseAudio null sink started by the
// test (skipped where pulseaudio cannot start). Generated sound goes to the device in the
// same requests as without one; amplified files play through it; and when the server goes
// away in the middle of a sound, the sound goes on in real time and still ends.
#include "SoundChecks.h"
#include "support/PulseSink.h"

#include <QAudioDevice>
#include <QMediaDevices>

using namespace SoundChecks;

class TestQtSoundSink : public QObject {
    Q_OBJECT
    PulseSink pulse;

private slots:
    void initTestCase() {
        if (!pulse.start()) QSKIP(qPrintable(QStringLiteral("no PulseAudio null sink: ") + pulse.error()));
        QVERIFY(!QMediaDevices::audioOutputs().isEmpty());
    }

    void playsToEnd_data() {
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("loops");
        QTest::newRow("volume 1") << 1.0 << 1;
        QTest::newRow("volume 4 amplified, two loops") << 4.0 << 2;
    }
    void playsToEnd() {
        QFETCH(double, volume);
        QFETCH(int, loops);
        playToEnd(QStringLiteral("bonjour.mp3"), 724, volume, loops, nullptr);
    }

    void samplesPlayOnTheSink_data() {
        QTest::addColumn<double>("volume");
        QTest::newRow("volume 1") << 1.0;
        QTest::newRow("volume 4 clips") << 4.0;
    }
    void samplesPlayOnTheSink() {
        QFETCH(double, volume);
        tenThousandFrames(volume, true);
    }

    void sampleStopEndsTheSound() { sampleStopEndsIt(); }

    // Last: it ends the server. Both sounds go on in real time without it, and end.
    void serverGoneMidSound() {
        SampleRun run(SampleOutput::kRate); // one second
        SoundWatch file;
        file.out->load(fixture(QStringLiteral("merci.mp3")));
        QTRY_COMPARE_WITH_TIMEOUT(file.loaded, 1, 5000);
        file.out->play(1);
        run.out->start(1);
        QTRY_VERIFY_WITH_TIMEOUT(run.deviceSeen && run.out->playedFrames() > 0 && file.out->position() > 0,
                                 3000);
        QVERIFY(pulse.kill());
        QTRY_VERIFY_WITH_TIMEOUT(!run.out || !run.out->hasDevice(), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(run.ended, 1, 5000);
        QCOMPARE(run.served, qint64(SampleOutput::kRate));
        QCOMPARE(run.answered.last(), SampleOutput::kRate % SampleOutput::kMaxFrames);
        QTRY_COMPARE_WITH_TIMEOUT(file.ended, 1, 5000);
        QVERIFY2(file.errors.isEmpty(), qPrintable(file.errors.join(u'\n')));
        QCOMPARE(file.positionAtEnd, file.lengthAtEnd);
    }
};

QTEST_MAIN(TestQtSoundSink)
#include "tst_qtsoundsink.moc"
