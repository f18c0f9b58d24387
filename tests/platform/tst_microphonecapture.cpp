// The real microphone: the conversion of the device's blocks to mono float, and a known tone
// captured through a real QAudioSource into the recorder's buffer. For the latter a private
// PulseAudio null sink plays a 440 Hz tone and a remap source of its monitor is the default
// microphone (skipped where pulseaudio cannot start).
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "platform/qt/QtMicrophone.h"
#include "platform/qt/QtSoundDevice.h"
#include "shell/CustomPlayMp3.h"
#include "shell/RecordMic.h"
#include "support/PulseSink.h"
#include "support/TestMedia.h"

#include <QtTest>
#include <cmath>

namespace {
// Checks capture at two levels. The toMono() table passes hand-made blocks to
// QtMicrophone::toMono() and needs no device, while toneLandsInTheBuffer() goes all the way from a
// played file through the installed microphone and RecordMic into a ByteBuffer. The second depends
// on its order: sink and microphone source first, then the data directory and install(), then
// playback, and recording last. The constants are used both to write the tone and to judge what
// was captured.
constexpr double kTone = 440;
// At the recorder's gain of 0.6 a peak near 0.5 * 0.6 = 0.3 is to be expected, well inside the
// limits checked at the end.
constexpr double kAmplitude = 0.5;
} // namespace

class TestMicrophoneCapture : public QObject {
    Q_OBJECT
    PulseSink pulse;
    // Holds the tone file and also serves as the app's data directory.
    QTemporaryDir data;

private slots:
    // The recorder goes before the platform, whose microphone it recorded from.
    void cleanupTestCase() {
        RecordMic::resetForTests();
        CustomPlayMp3::resetForTests();
        Platform::reset();
    }

    // Expected samples are written as text with three significant digits, and "used" is the number
    // of bytes consumed, which can be less than the block.
    void toMono_data() {
        QTest::addColumn<int>("sampleFormat");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("samples");
        QTest::addColumn<int>("used");
        auto f32 = [](std::initializer_list<float> l) {
            QByteArray b;
            for (float v : l)
                b.append(reinterpret_cast<const char*>(&v), 4);
            return b;
        };
        auto i16 = [](std::initializer_list<qint16> l) {
            QByteArray b;
            for (qint16 v : l)
                b.append(reinterpret_cast<const char*>(&v), 2);
            return b;
        };
        QTest::newRow("float mono as it comes")
            << int(QAudioFormat::Float) << 1 << f32({0.25f, -1.0f}) << "0.25,-1" << 8;
        QTest::newRow("float out of range is clipped")
            << int(QAudioFormat::Float) << 1 << f32({3.0f, -2.0f}) << "1,-1" << 8;
        // Two frames of four bytes. The first channel holds 16384 and -16384, which over 32768
        // give 0.5 and -0.5; the second channel's -32768 and 100 must leave no trace.
        QTest::newRow("int16 stereo: the first channel")
            << int(QAudioFormat::Int16) << 2 << i16({16384, -32768, -16384, 100}) << "0.5,-0.5" << 8;
        // Three bytes hold one sample and half of the next, so 2 are used and the caller has to
        // keep the third.
        QTest::newRow("a partial frame is left for the next block")
            << int(QAudioFormat::Int16) << 1 << i16({16384}).append('\x01') << "0.5" << 2;
        QTest::newRow("less than one frame: nothing")
            << int(QAudioFormat::Float) << 1 << QByteArray("\x01\x02", 2) << "" << 0;
    }
    void toMono() {
        QFETCH(int, sampleFormat);
        QFETCH(int, channels);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, samples);
        QFETCH(int, used);
        std::vector<float> out;
        // Returns the bytes consumed, not the samples made; those are in out.
        const qsizetype n = QtMicrophone::toMono(
            bytes.constData(), bytes.size(),
            QtSoundDevice::formatAt(QAudioFormat::SampleFormat(sampleFormat), channels), out);
        QStringList got;
        for (float v : out)
            got << QString::number(v, 'g', 3);
        QCOMPARE(got.join(u','), samples);
        QCOMPARE(int(n), used);
    }

    void toneLandsInTheBuffer() {
        if (!pulse.start(8000, true)) QSKIP(qPrintable(QStringLiteral("no PulseAudio: ") + pulse.error()));
        QVERIFY2(pulse.addMicrophone(), qPrintable(pulse.error()));
        QFile tone(data.filePath(QStringLiteral("tone.raw")));
        QVERIFY(tone.open(QIODevice::WriteOnly));
        tone.write(TestMedia::toneRaw(20, kTone, kAmplitude));
        tone.close();
        qputenv("PARLINO_DATA_DIR", data.path().toLocal8Bit());
        QtPlatform::install();

        RecordMic& rec = RecordMic::getInstance();
        QVERIFY(rec.hasMicrophone());
        QVERIFY(rec.permissionGranted());
        QVERIFY2(pulse.startPlayback(tone.fileName()), qPrintable(pulse.error()));
        QTest::qWait(500);

        BytesPtr buffer = ByteBuffer::create();
        rec.startRecord(buffer);
        QVERIFY(rec.handlerAttached());
        // At least a second of sound: the server may hold a new stream back for a while.
        QTRY_VERIFY_WITH_TIMEOUT(buffer->size() >= 4 * Microphone::kRate, 8000);
        rec.stopRecord();
        // Taken right after stopRecord(). The wait that follows runs the event loop, so a block
        // still on its way would have the chance to arrive and change the size.
        const qsizetype kept = buffer->size();
        QTest::qWait(300);
        QCOMPARE(buffer->size(), kept); // nothing after stopRecord
        pulse.stopPlayback();
        // Samples are stored as four-byte floats, and no part of one may be left at the end.
        QCOMPARE(kept % 4, 0);

        // The last second: the tone at the recorder's gain (0.6), at its frequency.
        const std::vector<float> all = TestMedia::floatsFromBigEndian(buffer->data());
        // Valid only because the wait above made sure of at least kRate samples; with fewer, the
        // start would lie before the buffer.
        const std::vector<float> s(all.end() - Microphone::kRate, all.end());
        float peak = 0;
        int crossings = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            QVERIFY(std::isfinite(s[i]));
            peak = std::max(peak, std::abs(s[i]));
            // A sine changes sign twice a period, so one second at 440 Hz gives about 880
            // crossings, and the 5% tolerance below accepts 837 to 923. The test of i keeps i - 1
            // from wrapping at the first sample.
            if (i && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
        }
        qInfo("captured %lld samples; last second: peak %.3f, %d zero crossings", qlonglong(all.size()),
              double(peak), crossings);
        QVERIFY2(peak > 0.1 && peak <= 1.0, qPrintable(QString::number(peak)));
        QVERIFY2(std::abs(crossings - 2 * kTone) < 0.05 * 2 * kTone, qPrintable(QString::number(crossings)));
    }
};

QTEST_MAIN(TestMicrophoneCapture)
#include "tst_microphonecapture.moc"
