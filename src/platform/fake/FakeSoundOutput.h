#pragma once
// Scriptable doubles of SoundOutput and SampleOutput. A test installs them with
// FakeSound::install() and then drives each sound itself: complete or fail its load, move
// its position, play it to its end, pull generated samples synchronously. Every call the
// code under test makes is written to one journal, in order:
//   "load <address>", "play <address> @<volume>", "volume <address> <volume>",
//   "stop <address>", "release <address>",
//   "samples start @<volume>", "samples volume <volume>", "samples stop", "samples release".
// Tests may append their own lines (for example when an event arrives) to see the order.
#include "platform/SoundOutput.h"

#include <QList>
#include <QStringList>
#include <QVector>
#include <memory>

class FakeSound;

class FakeSoundOutput : public SoundOutput {
public:
    explicit FakeSoundOutput(std::shared_ptr<FakeSound> hub);
    ~FakeSoundOutput() override;

    void load(const QString& pathOrUrl) override;
    void play(double volume, int loops = 1) override;
    void setVolume(double volume) override;
    void stop() override;
    bool isLoaded() const override { return m_loaded; }
    qint64 position() const override { return m_position; }
    qint64 length() const override { return m_length; }

    // Scripting.
    /// The load has arrived: the length becomes known and onLoaded is called.
    void completeLoad(qint64 lengthMs = 1000);
    /// The load failed: onError is called.
    void fail(const QString& message = QStringLiteral("cannot open"));
    void setPosition(qint64 ms) { m_position = ms; }
    /// Plays to the end: position = length, not playing, onEnded is called.
    void finish();

    QString address() const { return m_address; }
    bool isPlaying() const { return m_playing; }
    double volume() const { return m_volume; }
    int loops() const { return m_loops; }

private:
    std::shared_ptr<FakeSound> m_hub;
    QString m_address;
    bool m_loaded = false;
    bool m_playing = false;
    double m_volume = 1;
    int m_loops = 1;
    qint64 m_position = 0;
    qint64 m_length = 0;
};

class FakeSampleOutput : public SampleOutput {
public:
    explicit FakeSampleOutput(std::shared_ptr<FakeSound> hub);
    ~FakeSampleOutput() override;

    void start(double volume) override;
    void setVolume(double volume) override;
    void stop() override;

    // Scripting.
    /// One sample request of `frames` frames (at most kMaxFrames); the answer is appended
    /// to `received`. A short answer ends the sound: onEnded is called. Returns the frames
    /// written.
    int pull(int frames = kMaxFrames);
    /// Pulls until the sound ends (or is stopped); returns the number of requests.
    int pullAll();

    bool isStarted() const { return m_started; }
    bool isEnded() const { return m_ended; }
    double volume() const { return m_volume; }
    /// Every frame received so far, interleaved left/right.
    QVector<float> received;
    /// The number of frames each request was answered with.
    QList<int> answers;

private:
    std::shared_ptr<FakeSound> m_hub;
    bool m_started = false;
    bool m_stopped = false;
    bool m_ended = false;
    double m_volume = 1;
};

/// The registry of the doubles made so far.
class FakeSound : public std::enable_shared_from_this<FakeSound> {
public:
    /// Installs both factories into Platform; the hub lives as long as they do.
    static std::shared_ptr<FakeSound> install();

    QStringList journal;
    /// Sound outputs made so far, in order (null once destroyed).
    QList<FakeSoundOutput*> sounds;
    QList<FakeSampleOutput*> sampleOutputs;

    /// The newest sound output that still exists, or null.
    FakeSoundOutput* lastSound() const;
    FakeSampleOutput* lastSamples() const;
    int liveCount() const;

private:
    friend class FakeSoundOutput;
    friend class FakeSampleOutput;
    void forget(const void* output);
};
