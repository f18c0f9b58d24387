// Play, record and compare through the real devices: a private PulseAudio null sink, and a
// remap source of its monitor as the microphone. A known tone playing on the sink is recorded
// through the real microphone into the visit's buffer; then the model sound and the recording
// are played by the control and recorded from the sink's monitor: the model is heard whole,
// then the recording, whose samples carry the tone (skipped where pulseaudio cannot start).
#include "phonetics/PhonetciControlState.h"
#include "phonetics/PlayRecordCompare.h"
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "shell/CustomPlayMp3.h"
#include "shell/RecordMic.h"
#include "support/MonitorCapture.h"
#include "support/PulseSink.h"
#include "support/TestMedia.h"

#include <QtTest>
#include <cmath>

namespace {
constexpr double kTone = 660;
constexpr int kRate = 44100;

/// Zero crossings per second of the samples (every step `stride`), for a tone twice its pitch.
double crossingRate(const std::vector<float>& s, size_t from, size_t to, size_t stride) {
    int crossings = 0;
    for (size_t i = from + stride; i < to; i += stride)
        if ((s[i - stride] < 0) != (s[i] < 0)) ++crossings;
    return crossings / (double(to - from) / stride / kRate);
}
} // namespace

class TestCompareSink : public QObject {
    Q_OBJECT
    PulseSink pulse;
    QTemporaryDir data;

private slots:
    void cleanupTestCase() {
        RecordMic::resetForTests();
        CustomPlayMp3::resetForTests();
        Platform::reset();
    }

    void recordsTheToneAndComparesIt() {
        if (!pulse.start(8000, true)) QSKIP(qPrintable(QStringLiteral("no PulseAudio: ") + pulse.error()));
        QVERIFY2(pulse.addMicrophone(), qPrintable(pulse.error()));
        QFile tone(data.filePath(QStringLiteral("tone.raw")));
        QVERIFY(tone.open(QIODevice::WriteOnly));
        tone.write(TestMedia::toneRaw(20, kTone, 0.5));
        tone.close();
        qputenv("PARLINO_DATA_DIR", data.path().toLocal8Bit());
        qputenv("PARLINO_ASSETS_DIR", qgetenv("PARLINO_ASSETS_DIR"));
        QtPlatform::install();
        QVERIFY(RecordMic::getInstance().permissionGranted());

        PhonetciControlState control;
        QList<BytesPtr> kept;
        PlayRecordCompare host(control,
                               {[](const BytesPtr& b) { RecordMic::getInstance().startRecord(b); },
                                []() { RecordMic::getInstance().stopRecord(); }},
                               [&](const BytesPtr& b) { kept.append(b); });
        control.notice = [&](const QString& s) { host.onNotice(s); };
        const QString model = QStringLiteral("Asset/kana/372/slideShow/sound/372-model.mp3");
        host.setLocalMp3(model);

        // The learner "speaks": the tone plays on the sink, the microphone hears it.
        QVERIFY2(pulse.startPlayback(tone.fileName()), qPrintable(pulse.error()));
        QTest::qWait(500);
        control.tapRecord(true);
        QVERIFY(host.isRecord());
        QTRY_VERIFY_WITH_TIMEOUT(host.recordByte()->size() >= 4 * kRate, 8000); // a second at least
        pulse.stopPlayback();
        QTest::qWait(300);

        // Compare: the record tap ends the recording and plays it back; then the model.
        MonitorCapture monitor;
        QVERIFY2(monitor.start(pulse), qPrintable(monitor.error()));
        control.setBtnState(QStringLiteral("setPlaying")); // the model row: the recording ends
        QVERIFY(!host.isRecord());
        const qsizetype recorded = host.recordByte()->size();
        QTRY_COMPARE_WITH_TIMEOUT(control.nowState(), QStringLiteral("normal"), 10000); // the model ended
        control.tapOwn();
        QCOMPARE(control.nowState(), QStringLiteral("playRecording"));
        QTRY_COMPARE_WITH_TIMEOUT(control.nowState(), QStringLiteral("normal"), 15000);
        QTest::qWait(300);
        const std::vector<float> heard = monitor.stop();
        QCOMPARE(host.recordByte()->size(), recorded);

        // The recording's own samples carry the tone.
        const std::vector<float> samples = TestMedia::floatsFromBigEndian(host.recordByte()->data());
        // The tone's stretch: from the first to the last loud sample (the recording ran on a
        // little after the tone stopped), a tenth of a second trimmed at both ends.
        float peak = 0;
        size_t first = samples.size(), last = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(samples[i]));
            if (std::abs(samples[i]) > 0.05f) {
                first = std::min(first, i);
                last = i;
            }
        }
        QVERIFY2(last > first + size_t(kRate / 2), "less than half a second of the tone was recorded");
        const double pitch = crossingRate(samples, first + kRate / 10, last - kRate / 10, 1) / 2;
        qInfo("recorded %zu samples, %.2f s of the tone; peak %.3f, pitch %.1f Hz", samples.size(),
              double(last - first) / kRate, double(peak), pitch);
        QVERIFY2(peak > 0.1, qPrintable(QString::number(peak)));
        QVERIFY2(std::abs(pitch - kTone) < 0.05 * kTone, qPrintable(QString::number(pitch)));
        // Handed on once, as its own copy.
        QVERIFY(!kept.isEmpty());
        QCOMPARE(kept.last()->data(), host.recordByte()->data());
        QVERIFY(kept.last() != host.recordByte());

        // On the sink: the model sound whole, then the recording with the tone's pitch.
        QList<Audible::Played> sounds{
            Audible::sound(Platform::package().filePath(model)),
        };
        Audible::findInOrder(heard, sounds);
        qInfo("%s", qPrintable(Audible::describe(sounds)));
        QVERIFY2(Audible::faults(sounds).isEmpty(), qPrintable(Audible::faults(sounds).join("; ")));
        const qint64 after = sounds.at(0).found.frame + (sounds.at(0).heard.endMs + 50) * kRate / 1000;
        const QList<Audible::Stretch> later =
            Audible::stretches(Audible::slice(heard, after, qint64(heard.size() / 2)), 200);
        QVERIFY2(!later.isEmpty(), "the recording was not heard after the model");
        const Audible::Stretch rec = later.first();
        QVERIFY2(rec.lengthMs() >= 800, qPrintable(QString::number(rec.lengthMs())));
        const qint64 from = after + (rec.startMs + 100) * kRate / 1000;
        const qint64 to = after + (rec.endMs - 100) * kRate / 1000;
        const double heardPitch = crossingRate(heard, size_t(2 * from), size_t(2 * to), 2) / 2;
        QVERIFY2(std::abs(heardPitch - kTone) < 0.05 * kTone, qPrintable(QString::number(heardPitch)));
    }
};

QTEST_MAIN(TestCompareSink)
#include "tst_comparesink.moc"
