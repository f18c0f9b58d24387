// The record step over the real sound devices, fed by a private PulseAudio null sink with a
// remap source of its monitor as the microphone: a known tone playing on the sink is recorded
// through the real three-step recorder while the record button is held; at the release the
// recording plays back into the sink, and what the sink's monitor hears is the recording's
// own samples, on both channels (skipped where pulseaudio cannot start).
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "support/MonitorCapture.h"
#include "support/PulseSink.h"
#include "support/TestMedia.h"
#include "threestep/CustomMic.h"
#include "threestep/RecordStep.h"

#include <QtTest>
#include <cmath>

namespace {
constexpr double kTone = 440;
constexpr int kRate = 44100;
} // namespace

class TestRecordSink : public QObject {
    Q_OBJECT
    PulseSink pulse;
    QTemporaryDir data;

private slots:
    void cleanupTestCase() {
        CustomMic::resetForTests();
        Platform::reset();
    }

    void aRecordedTonePlaysBackWithItsSamples() {
        if (!pulse.start(8000, true)) QSKIP(qPrintable(QStringLiteral("no PulseAudio: ") + pulse.error()));
        QVERIFY2(pulse.addMicrophone(), qPrintable(pulse.error()));
        const QString tone = data.filePath(QStringLiteral("tone.raw"));
        QVERIFY(TestMedia::writeFile(tone, TestMedia::toneRaw(20, kTone, 0.5)));
        qputenv("PARLINO_DATA_DIR", data.path().toLocal8Bit());
        QtPlatform::install();
        Config::openStore(data.path());

        // A lesson of one line without a model sound, so that only the recording plays.
        const ArrayPtr lines = Array::create();
        const ArrayPtr slide = Array::create();
        LessonLine line = LessonLine::create();
        line.setESub(QStringLiteral("Bonjour !"));
        line.setCSub(QStringLiteral("你好！"));
        slide->append(line.value());
        lines->append(Value(slide));
        RecordStep step;
        step.start(Array::create(), lines, QStringLiteral("sink"));
        QVERIFY(step.mic() && step.mic()->permissionGranted());

        // The learner "speaks": the tone plays on the sink while the button is held.
        QVERIFY2(pulse.startPlayback(tone), qPrintable(pulse.error()));
        QTest::qWait(500);
        step.onRecordControl(step.control().press());
        QVERIFY(step.mic()->handlerAttached());
        QTRY_VERIFY_WITH_TIMEOUT(step.recordByte()->size() >= 4 * kRate, 8000); // a second at least
        pulse.stopPlayback();
        QTest::qWait(300);

        // The release plays the recording back; the monitor hears it.
        MonitorCapture monitor;
        QVERIFY2(monitor.start(pulse), qPrintable(monitor.error()));
        step.onRecordControl(step.control().release());
        const QByteArray recorded = step.recordByte()->data();
        QVERIFY(step.times() > 0);
        QVERIFY(step.progress().recordShowsStop());
        QTRY_VERIFY_WITH_TIMEOUT(!step.progress().recordShowsStop(), 20000); // its bar has run out
        QTest::qWait(500);
        const std::vector<float> heard = monitor.stop();
        QCOMPARE(step.recordByte()->data(), recorded); // playing read it, changed nothing

        // Kept in the store as recorded.
        const ObjectPtr kept =
            Config::per().getProperty(RecordStep::recordObjKey(QStringLiteral("sink"), 0, 0)).toObject();
        QVERIFY(kept);
        QCOMPARE(kept->get(QStringLiteral("recordByte")).toBytes()->data(), recorded);

        // The recording carries the tone.
        const std::vector<float> samples = TestMedia::floatsFromBigEndian(recorded);
        size_t first = samples.size();
        for (size_t i = 0; i < samples.size(); ++i)
            if (std::abs(samples[i]) > 0.05f) {
                first = i;
                break;
            }
        QVERIFY2(first + kRate / 2 < samples.size(), "the tone was not recorded");

        // Where the recording starts on the monitor: the first loud frame, then the offset
        // (within 10 ms) at which the frames match the recording's samples best.
        size_t loud = heard.size() / 2;
        for (size_t f = 0; f < heard.size() / 2; ++f)
            if (std::abs(heard[2 * f]) > 0.05f) {
                loud = f;
                break;
            }
        QVERIFY2(loud < heard.size() / 2, "nothing was heard");
        const size_t span = kRate / 2; // half a second of the tone
        auto error = [&](size_t frame) {
            double e = 0;
            for (size_t k = 0; k < 2000; ++k)
                e += std::abs(heard[2 * (frame + k)] - samples[first + k]);
            return e / 2000;
        };
        size_t best = loud;
        double bestError = 1e9;
        for (size_t f = loud > 441 ? loud - 441 : 0; f < loud + 441 && 2 * (f + span) < heard.size(); ++f)
            if (const double e = error(f); e < bestError) {
                bestError = e;
                best = f;
            }
        QVERIFY2(2 * (best + span) <= heard.size(), "the playback was heard cut short");
        // Through 16-bit output and the server's volume stage a sample may differ a little
        // (measured: under 0.002); a frame off, other bytes or another order would differ by
        // far more (one frame of this tone moves a sample by up to 0.02).
        constexpr float kSlack = 0.004f;
        float worst = 0;
        size_t same = 0;
        for (size_t k = 0; k < span; ++k) {
            const float want = samples[first + k];
            const float left = heard[2 * (best + k)], right = heard[2 * (best + k) + 1];
            worst = std::max({worst, std::abs(left - want), std::abs(right - want)});
            if (std::abs(left - want) <= kSlack && std::abs(right - want) <= kSlack) ++same;
        }
        qInfo("recorded %zu samples (%u tenths); heard from frame %zu: %zu of %zu samples the same, "
              "largest difference %.5f",
              samples.size(), step.times(), best, same, span, double(worst));
        // A server scheduled late may drop or repeat a few frames (seen: 13 of 22050 samples
        // apart); an offset, other bytes or another order make nearly every sample differ.
        QVERIFY2(same >= span - span / 200,
                 qPrintable(QStringLiteral("%1 of %2 samples the same").arg(same).arg(span)));
        step.cleanAll();
    }
};

QTEST_MAIN(TestRecordSink)
#include "tst_recordsink.moc"
