#pragma once
// Checks of the real sound outputs shared by the runs with and without a sound server. Each
// plays real sound in real time, so every wait is bounded by the sound's own length.
#include "platform/Platform.h"
#include "platform/qt/QtSampleOutput.h"
#include "platform/qt/QtSoundOutput.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"

#include <QElapsedTimer>
#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

namespace SoundChecks {

inline QString fixture(const QString& name) {
    return TestEnv::testDataDir() + QLatin1Char('/') + name;
}

/// What one sound output told, and what was seen when it told it.
struct SoundWatch {
    std::unique_ptr<QtSoundOutput> out = std::make_unique<QtSoundOutput>(&Platform::http);
    int loaded = 0;
    int ended = 0;
    QStringList errors;
    qint64 lengthAtEnd = -1;
    qint64 positionAtEnd = -1;
    bool playingAtEnd = true;
    qint64 amplifiedFrames = 0;
    float amplifiedPeak = 0;
    qint64 clippedSamples = 0;   // exactly at -1 or 1
    qint64 unclippedSamples = 0; // strictly between, and not silent
    bool releaseAtEnd = false;   // the owner drops the output from within onEnded

    SoundWatch() {
        out->onLoaded = [this] { ++loaded; };
        out->onError = [this](const QString& message) { errors << message; };
        out->onEnded = [this] {
            ++ended;
            lengthAtEnd = out->length();
            positionAtEnd = out->position();
            playingAtEnd = out->isPlaying();
            if (releaseAtEnd) out.reset();
        };
        out->onAmplifiedOutput = [this](const float* data, int frames) {
            amplifiedFrames += frames;
            for (int i = 0; i < 2 * frames; ++i) {
                const float a = std::abs(data[i]);
                amplifiedPeak = std::max(amplifiedPeak, a);
                if (a == 1.0f)
                    ++clippedSamples;
                else if (a > 0.01f)
                    ++unclippedSamples;
            }
        };
    }
};

/// Loads source (a fixture name, or "http:" + a fixture name to fetch it from server), checks
/// its length, plays it at volume for loops loops and checks that it lasts its real length
/// and ends, amplified and clipped exactly when the volume is above 1. Asked to play while
/// loading, it starts once loaded.
inline void playToEnd(const QString& source, qint64 expectedLengthMs, double volume, int loops,
                      TestHttpServer* server, bool playWhileLoading = false) {
    SoundWatch w;
    w.releaseAtEnd = true;
    const bool web = source.startsWith(QLatin1String("http:"));
    const QString address = web ? server->baseUrl() + QLatin1Char('/') + source.mid(5) : fixture(source);
    QElapsedTimer clock;
    w.out->load(address);
    if (playWhileLoading) {
        clock.start();
        w.out->play(volume, loops);
        QVERIFY(!w.out->isLoaded());
    }
    QTRY_COMPARE_WITH_TIMEOUT(w.loaded, 1, 5000);
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join(u'\n')));
    QVERIFY(w.out->isLoaded());
    const qint64 length = w.out->length();
    QVERIFY2(std::abs(length - expectedLengthMs) <= 80, qPrintable(QString::number(length)));
    if (!playWhileLoading) {
        QCOMPARE(w.out->position(), 0);
        clock.start();
        w.out->play(volume, loops);
    }
    QVERIFY(w.out->isPlaying());
    QCOMPARE(w.out->isAmplified(), volume > 1);
    QVERIFY(w.out->playsFromSamples()); // short sounds play from their decoded samples
    QTRY_COMPARE_WITH_TIMEOUT(w.ended, 1, int(loops * length) + 5000);
    const qint64 took = clock.elapsed();
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join(u'\n')));
    QVERIFY(!w.out); // released from within its own notice without harm
    QVERIFY2(took >= loops * length * 8 / 10, qPrintable(QStringLiteral("ended after %1 ms").arg(took)));
    QCOMPARE(w.lengthAtEnd, length);
    QCOMPARE(w.positionAtEnd, length);
    QVERIFY(!w.playingAtEnd);
    if (volume > 1) {
        const qint64 expectedFrames = loops * length * SampleOutput::kRate / 1000;
        QVERIFY2(
            std::abs(w.amplifiedFrames - expectedFrames) <= expectedFrames / 20,
            qPrintable(QStringLiteral("%1 frames, %2 expected").arg(w.amplifiedFrames).arg(expectedFrames)));
        // The fixtures peak well above a quarter of full scale: the gain clips them.
        QCOMPARE(w.amplifiedPeak, 1.0f);
        QVERIFY(w.clippedSamples > 0);
        QVERIFY(w.unclippedSamples > w.clippedSamples);
    } else {
        QCOMPARE(w.amplifiedFrames, qint64(0));
    }
    QTest::qWait(100); // nothing more comes
    QCOMPARE(w.ended, 1);
}

/// A generated sound of frameCount frames, each frame (x, -x) with x a ramp through
/// [-0.5, 0.5): what the output was asked for, what it was answered and what it played.
struct SampleRun {
    std::unique_ptr<QtSampleOutput> out = std::make_unique<QtSampleOutput>();
    std::vector<float> source;
    qint64 served = 0;
    QList<int> asked;
    QList<int> answered;
    std::vector<float> played;
    int ended = 0;
    bool runningAtEnd = true;
    bool deviceSeen = false;

    explicit SampleRun(int frameCount) {
        for (int i = 0; i < frameCount; ++i) {
            const float x = float(i % 200) / 200.0f - 0.5f;
            source.push_back(x);
            source.push_back(-x);
        }
        out->onSamples = [this](float* data, int frames) {
            asked << frames;
            deviceSeen = deviceSeen || out->hasDevice();
            const qint64 n = std::min<qint64>(frames, qint64(source.size() / 2) - served);
            std::copy_n(source.begin() + 2 * served, 2 * n, data);
            served += n;
            answered << int(n);
            return int(n);
        };
        out->onOutput = [this](const float* data, int frames) {
            played.insert(played.end(), data, data + 2 * frames);
        };
        out->onEnded = [this] {
            ++ended;
            runningAtEnd = out->isRunning();
            out.reset(); // the usual owner lets go of it here
        };
    }
};

/// 10,000 frames are asked for as 8192 and then the rest; they play in real time through the
/// gain stage and the end follows.
inline void tenThousandFrames(double volume, bool expectDevice) {
    SampleRun run(10000);
    QElapsedTimer clock;
    clock.start();
    run.out->start(volume);
    QTRY_COMPARE_WITH_TIMEOUT(run.ended, 1, 5000);
    const qint64 took = clock.elapsed();
    QCOMPARE(run.asked, (QList<int>{SampleOutput::kMaxFrames, SampleOutput::kMaxFrames}));
    QCOMPARE(run.answered, (QList<int>{SampleOutput::kMaxFrames, 10000 - SampleOutput::kMaxFrames}));
    QCOMPARE(run.deviceSeen, expectDevice);
    QVERIFY(!run.runningAtEnd);
    QVERIFY2(took >= 10000 * 1000 / SampleOutput::kRate * 8 / 10,
             qPrintable(QStringLiteral("ended after %1 ms").arg(took)));
    std::vector<float> expected = run.source;
    QtSampleOutput::applyGain(expected.data(), qsizetype(expected.size()), volume);
    QCOMPARE(run.played.size(), expected.size());
    QVERIFY(run.played == expected);
    QTest::qWait(100);
    QCOMPARE(run.ended, 1);
}

/// stop() during a long sound: no request and no end after it.
inline void sampleStopEndsIt() {
    SampleRun run(44100 * 10);
    run.out->start(1);
    QTRY_VERIFY_WITH_TIMEOUT(!run.asked.isEmpty(), 3000);
    run.out->stop();
    QVERIFY(!run.out->isRunning());
    const auto asked = run.asked;
    QTest::qWait(400);
    QCOMPARE(run.asked, asked);
    QCOMPARE(run.ended, 0);
}

} // namespace SoundChecks
