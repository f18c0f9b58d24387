#pragma once
// Scriptable doubles of SoundOutput and SampleOutput. A test installs them with
// FakeSound::install() and then drives each sound itself: complete or fail its load, move
// its position, play it to its end, pull generated samples synchronously. Every call the
// code under test makes is written to one journal, in order:
//   "load <address>", "play <address> @<volume>", "volume <address> <volume>",
//   "stop <address>", "release <address>",
//   "samples start @<volume>", "samples volume <volume>", "samples stop", "samples release".
// Tests may append their own lines (for example when an event arrives) to see the order.
//
// The code under test owns the outputs it makes and may release one at any moment, even
// inside one of its own notices. What a test holds is not that output but its record here,
// which the hub keeps as long as the hub lives: it goes on showing the output's last state
// after the release (a released output does not play). A scripting call on a released
// output changes nothing and writes "<call> after release <address>" to the journal.
#include "platform/SoundOutput.h"

#include <QList>
#include <QStringList>
#include <QVector>
#include <memory>

class FakeSound;

/// A test's view of one sound output the code under test made.
class FakeSoundOutput {
public:
    // Scripting.
    /// The load has arrived: the length becomes known and onLoaded is called.
    void completeLoad(qint64 lengthMs = 1000);
    /// The load failed: onError is called.
    void fail(const QString& message = QStringLiteral("cannot open"));
    void setPosition(qint64 ms);
    /// Plays to the end: position = length, not playing, onEnded is called.
    void finish();

    QString address() const { return m_address; }
    bool isLoaded() const { return m_loaded; }
    bool isPlaying() const { return m_playing && !isReleased(); }
    double volume() const { return m_volume; }
    int loops() const { return m_loops; }
    qint64 position() const { return m_position; }
    qint64 length() const { return m_length; }
    /// The code under test has destroyed the output.
    bool isReleased() const { return !m_live; }

private:
    friend class FakeSound;
    friend class LiveSoundOutput;
    /// True while the output exists; otherwise journals `call` as coming after the release.
    bool reachable(const char* call) const;

    std::weak_ptr<FakeSound> m_hub;
    SoundOutput* m_live = nullptr;
    QString m_address;
    bool m_loaded = false;
    bool m_playing = false;
    double m_volume = 1;
    int m_loops = 1;
    qint64 m_position = 0;
    qint64 m_length = 0;
};

/// A test's view of one generated-sound output the code under test made.
class FakeSampleOutput {
public:
    // Scripting.
    /// One sample request of `frames` frames (at most kMaxFrames); the answer is appended
    /// to `received`. A short answer ends the sound: onEnded is called. Returns the frames
    /// written.
    int pull(int frames = SampleOutput::kMaxFrames);
    /// Pulls until the sound ends (or is stopped or released); returns the number of requests.
    int pullAll();

    bool isStarted() const { return m_started; }
    bool isEnded() const { return m_ended; }
    /// The code under test has stopped it.
    bool isStopped() const { return m_stopped; }
    double volume() const { return m_volume; }
    bool isReleased() const { return !m_live; }
    /// Every frame received so far, interleaved left/right.
    QVector<float> received;
    /// The number of frames each request was answered with.
    QList<int> answers;

private:
    friend class FakeSound;
    friend class LiveSampleOutput;

    std::weak_ptr<FakeSound> m_hub;
    SampleOutput* m_live = nullptr;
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
    /// Sound outputs made so far, in order, released ones included.
    QList<std::shared_ptr<FakeSoundOutput>> sounds;
    QList<std::shared_ptr<FakeSampleOutput>> sampleOutputs;

    /// The newest sound output that is not released, or null. The view stays valid as long
    /// as the hub, whatever becomes of the output.
    FakeSoundOutput* lastSound() const;
    FakeSampleOutput* lastSamples() const;
    /// Outputs not released yet.
    int liveCount() const;
};
