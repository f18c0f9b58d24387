// The real sound outputs where there is no sound server (as on CI): files and addresses still
// load, play for their real length and end, above volume 1 through the gain stage played on
// a clock; generated sound is asked for and ends at the real rate. Also the gain stage and the
// conversion to a device's sample format, as pure functions.
#include "SoundChecks.h"
#include "platform/Platform.h"
#include "platform/qt/QtHttpClient.h"
#include "platform/qt/QtSoundDevice.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <limits>

using namespace SoundChecks;

namespace {
// Exercises the sound outputs in three ways: applyGain() and convertFrames() on literal tables,
// file sounds through a SoundWatch that counts loads, ends and errors, and generated samples
// through the checks shared in SoundChecks.h. initTestCase() prepares what the rest relies on: the
// sound server setting, the http client and the local server for the fixtures. The helpers above
// the class turn literals into raw bytes in the machine's order, the form convertFrames() writes.
QByteArray floats(std::initializer_list<float> v) {
    return QByteArray(reinterpret_cast<const char*>(std::data(v)), qsizetype(v.size() * sizeof(float)));
}
// T is named at the call, as in ints<qint16>, because plain literals would be deduced as int and
// give four bytes each.
template <class T> QByteArray ints(std::initializer_list<T> v) {
    return QByteArray(reinterpret_cast<const char*>(std::data(v)), qsizetype(v.size() * sizeof(T)));
}
QAudioFormat format(QAudioFormat::SampleFormat sf, int channels) {
    return QtSoundDevice::formatAt(sf, channels);
}
} // namespace

class TestQtSound : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    TestHttpServer server;
    // Set once in initTestCase(). It can stay false despite the redirected sound server if Qt
    // still lists an output, and samplesPlayOnTheClock() then skips.
    bool noDevice = false;

private slots:
    void initTestCase() {
        // Point Qt at a server that is not there, so that a sound server on the machine
        // running the tests does not change what is tested.
        qputenv("PULSE_SERVER", QByteArray("unix:") + runtime.filePath(QStringLiteral("none")).toLocal8Bit());
        // Asked only after PULSE_SERVER is set; an earlier question could already have connected
        // Qt to the machine's own server.
        noDevice = QMediaDevices::audioOutputs().isEmpty();
        Platform::Services s;
        s.http = std::make_shared<QtHttpClient>();
        Platform::install(s);
        server.setRoot(TestEnv::testDataDir());
        QVERIFY(server.start());
    }
    void cleanupTestCase() { Platform::reset(); }

    // Each row gives a gain and what it makes of the samples: multiply, then keep the result
    // within -1 to 1.
    void gainStage_data() {
        QTest::addColumn<double>("gain");
        QTest::addColumn<QList<float>>("input");
        QTest::addColumn<QList<float>>("expected");
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("1 keeps samples")
            << 1.0 << QList<float>{0, 0.5f, -0.5f, 1, -1} << QList<float>{0, 0.5f, -0.5f, 1, -1};
        QTest::newRow("0.5 halves") << 0.5 << QList<float>{1, -0.5f, 0.2f}
                                    << QList<float>{0.5f, -0.25f, 0.1f};
        QTest::newRow("4 amplifies quiet samples")
            << 4.0 << QList<float>{0.1f, -0.2f, 0.25f} << QList<float>{0.4f, -0.8f, 1};
        // 0.3 * 4 = 1.2 is over full scale and becomes 1, while 0.25 * 4 in the row above just
        // reaches it.
        QTest::newRow("4 clips loud samples")
            << 4.0 << QList<float>{0.3f, -0.3f, 0.9f, -1} << QList<float>{1, -1, 1, -1};
        // A gain of 1 must not be a shortcut that skips the clipping.
        QTest::newRow("above full scale at 1 is clipped")
            << 1.0 << QList<float>{1.5f, -3} << QList<float>{1, -1};
        QTest::newRow("0 silences") << 0.0 << QList<float>{0.7f, -0.7f} << QList<float>{0, 0};
        // A negative gain counts as 0 and does not invert the sound: 0.5 * -2 would otherwise give
        // -1.
        QTest::newRow("negative gain silences") << -2.0 << QList<float>{0.5f} << QList<float>{0};
        QTest::newRow("gain not a number silences") << std::nan("") << QList<float>{0.5f} << QList<float>{0};
        // A sample that is not a number becomes silence, and the infinities become the limits, so
        // nothing but finite values reaches a device.
        QTest::newRow("broken samples") << 4.0 << QList<float>{nan, inf, -inf} << QList<float>{0, 1, -1};
    }
    void gainStage() {
        QFETCH(double, gain);
        QFETCH(QList<float>, input);
        QFETCH(QList<float>, expected);
        // Works in place: input holds the results from here on. The comparison allows a small
        // difference because values such as 0.1f have no exact binary form.
        QtSampleOutput::applyGain(input.data(), input.size(), gain);
        for (qsizetype i = 0; i < input.size(); ++i)
            QVERIFY2(std::abs(input[i] - expected[i]) < 1e-6f,
                     qPrintable(
                         QStringLiteral("sample %1: %2, %3 expected").arg(i).arg(input[i]).arg(expected[i])));
    }

    // When the device takes no floats, or not two channels.
    void deviceFormats_data() {
        QTest::addColumn<QAudioFormat>("format");
        QTest::addColumn<QList<float>>("frames"); // stereo
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("float stereo as it is")
            << format(QAudioFormat::Float, 2) << QList<float>{0.25f, -1, 1, 0} << floats({0.25f, -1, 1, 0});
        // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. Half of it,
        // 16383.5, is rounded to 16384.
        QTest::newRow("int16") << format(QAudioFormat::Int16, 2) << QList<float>{1, -1, 0.5f, 0}
                               << ints<qint16>({32767, -32767, 16384, 0});
        QTest::newRow("int32") << format(QAudioFormat::Int32, 2) << QList<float>{1, -1}
                               << ints<qint32>({2147483647, -2147483647});
        // Unsigned samples have their silence at 128: 1 gives 128 + 127 = 255, -1 gives 1, and 0
        // gives 128.
        QTest::newRow("uint8") << format(QAudioFormat::UInt8, 2) << QList<float>{1, -1, 0, 0}
                               << ints<quint8>({255, 1, 128, 128});
        // The first frame's 0.5 and -0.5 cancel to 0; the second has a mean of 0.5, which becomes
        // 16384.
        QTest::newRow("mono takes the mean")
            << format(QAudioFormat::Int16, 1) << QList<float>{0.5f, -0.5f, 1, 0} << ints<qint16>({0, 16384});
        QTest::newRow("extra channels are silent")
            << format(QAudioFormat::Float, 4) << QList<float>{0.25f, -0.25f} << floats({0.25f, -0.25f, 0, 0});
    }
    void deviceFormats() {
        QFETCH(QAudioFormat, format);
        QFETCH(QList<float>, frames);
        QFETCH(QByteArray, expected);
        // Filled with a value that is not silence, so a byte convertFrames() fails to write shows
        // up. For the four-channel row this is one frame of 16 bytes, of which the last 8 must be
        // set to zero.
        QByteArray out(frames.size() / 2 * format.bytesPerFrame(), '\x55');
        QtSampleOutput::convertFrames(frames.constData(), frames.size() / 2, format, out.data());
        QCOMPARE(out.toHex(' '), expected.toHex(' '));
    }

    // The length is that of one pass, the same 724 ms for one loop and for two. Volumes up to 1
    // and above 1 are both covered because only the latter go through the gain stage.
    void playsToEnd_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<qint64>("lengthMs");
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("loops");
        QTest::addColumn<bool>("whileLoading"); // play() is called before the load completes
        // bonjour.mp3 states its length; merci.mp3 does not, so it is found by decoding.
        QTest::newRow("length in the file, volume 1") << "bonjour.mp3" << qint64(724) << 1.0 << 1 << false;
        QTest::newRow("length by decoding, volume 0.7") << "merci.mp3" << qint64(1071) << 0.7 << 1 << false;
        QTest::newRow("volume 4 amplified") << "bonjour.mp3" << qint64(724) << 4.0 << 1 << false;
        QTest::newRow("two loops") << "bonjour.mp3" << qint64(724) << 1.0 << 2 << false;
        QTest::newRow("two loops amplified") << "bonjour.mp3" << qint64(724) << 4.0 << 2 << false;
        QTest::newRow("over http") << "http:bonjour.mp3" << qint64(724) << 1.0 << 1 << false;
        QTest::newRow("over http amplified") << "http:merci.mp3" << qint64(1071) << 4.0 << 1 << false;
        QTest::newRow("asked while loading") << "merci.mp3" << qint64(1071) << 4.0 << 1 << true;
    }
    void playsToEnd() {
        QFETCH(QString, source);
        QFETCH(qint64, lengthMs);
        QFETCH(double, volume);
        QFETCH(int, loops);
        QFETCH(bool, whileLoading);
        playToEnd(source, lengthMs, volume, loops, &server, whileLoading);
    }

    void loadFails_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("missing file") << fixture(QStringLiteral("nothing-here.mp3"));
        QTest::newRow("not a sound") << fixture(QStringLiteral("notsound.mp3"));
        // Only a path, since the server's address is known at run time; loadFails() puts it in
        // front of anything that starts with a slash.
        QTest::newRow("http 404") << QStringLiteral("/nothing-here.mp3");
        QTest::newRow("no server") << QStringLiteral("http://127.0.0.1:9/bonjour.mp3");
    }
    void loadFails() {
        QFETCH(QString, address);
        if (address.startsWith(u'/')) address.prepend(server.baseUrl());
        SoundWatch w;
        w.out->load(address);
        w.out->play(1); // asked before the load: never plays
        QTRY_COMPARE_WITH_TIMEOUT(w.errors.size(), 1, 5000);
        QVERIFY(!w.out->isLoaded());
        // Time for a second error, a late load or an end to arrive, none of which may follow the
        // first error.
        QTest::qWait(200);
        QCOMPARE(w.errors.size(), 1);
        QCOMPARE(w.loaded, 0);
        QCOMPARE(w.ended, 0);
    }

    // stop() ends the sound at once, keeps its position and sends no end.
    void stopPreventsEnd_data() {
        QTest::addColumn<double>("volume");
        QTest::newRow("volume 1") << 1.0;
        QTest::newRow("volume 4") << 4.0;
    }
    // Runs at both volumes because sound above volume 1 takes the amplified path, which has to
    // stop and restart in the same way.
    void stopPreventsEnd() {
        QFETCH(double, volume);
        SoundWatch w;
        w.out->load(fixture(QStringLiteral("bonjour.mp3")));
        QTRY_COMPARE_WITH_TIMEOUT(w.loaded, 1, 5000);
        w.out->play(volume);
        // Well into the sound, so a position that stop() wrongly set back to 0 would be noticed.
        QTRY_VERIFY_WITH_TIMEOUT(w.out->position() >= 150, 3000);
        w.out->stop();
        const qint64 at = w.out->position();
        QVERIFY2(at >= 150 && at < w.out->length(), qPrintable(QString::number(at)));
        QVERIFY(!w.out->isPlaying());
        // Longer than the whole sound, so an end still scheduled from before stop() would have
        // come by now.
        QTest::qWait(int(w.out->length()) + 300);
        QCOMPARE(w.ended, 0);
        QCOMPARE(w.out->position(), at);
        QVERIFY(w.errors.isEmpty());

        w.out->play(volume); // and it can play again, from the start
        QTRY_COMPARE_WITH_TIMEOUT(w.ended, 1, int(w.out->length()) + 5000);
    }

    // Raising the volume above 1 while playing goes on from the same place, amplified.
    void volumeRaisedDuringPlayback() {
        SoundWatch w;
        w.out->load(fixture(QStringLiteral("merci.mp3")));
        QTRY_COMPARE_WITH_TIMEOUT(w.loaded, 1, 5000);
        const qint64 length = w.out->length();
        w.out->play(1);
        QTRY_VERIFY_WITH_TIMEOUT(w.out->position() >= 300, 3000);
        QCOMPARE(w.out->isAmplified(), false);
        // Read just before the switch; the checks on position and on the number of amplified
        // frames are measured from here.
        const qint64 switchedAt = w.out->position();
        w.out->setVolume(4);
        QVERIFY(w.out->isAmplified());
        // Handing over to the gain stage may shift the position by up to 50 ms, but must not start
        // the sound again.
        QVERIFY2(std::abs(w.out->position() - switchedAt) <= 50,
                 qPrintable(QString::number(w.out->position())));
        QTRY_VERIFY_WITH_TIMEOUT(w.amplifiedFrames > 0, 2000);
        QVERIFY2(w.out->position() >= switchedAt, qPrintable(QString::number(w.out->position())));
        QTRY_COMPARE_WITH_TIMEOUT(w.ended, 1, int(length) + 5000);
        // Only the rest of the sound went through the gain stage.
        const qint64 restFrames = (length - switchedAt) * SampleOutput::kRate / 1000;
        // If the switch came at 300 ms of 1071, about 771 ms of frames are due. The tolerance is
        // 100 ms, so a replay of the whole sound, some 300 ms too much, would fail.
        QVERIFY2(std::abs(w.amplifiedFrames - restFrames) <= SampleOutput::kRate / 10,
                 qPrintable(
                     QStringLiteral("%1 frames, about %2 expected").arg(w.amplifiedFrames).arg(restFrames)));
        // Exactly 1: at volume 4 the loud parts are clipped to full scale, and nothing goes beyond
        // it.
        QCOMPARE(w.amplifiedPeak, 1.0f);
        QCOMPARE(w.positionAtEnd, length);
        QVERIFY(w.errors.isEmpty());
    }

    void samplesPlayOnTheClock_data() {
        QTest::addColumn<double>("volume");
        QTest::newRow("volume 1") << 1.0;
        QTest::newRow("volume 0.5") << 0.5;
        QTest::newRow("volume 4 clips") << 4.0;
    }
    void samplesPlayOnTheClock() {
        // The shared check is told to expect no device, which does not hold where Qt lists one.
        if (!noDevice) QSKIP("a sound device is present");
        QFETCH(double, volume);
        tenThousandFrames(volume, false);
    }

    void sampleStopEndsTheSound() { sampleStopEndsIt(); }
};

QTEST_MAIN(TestQtSound)
#include "tst_qtsound.moc"
