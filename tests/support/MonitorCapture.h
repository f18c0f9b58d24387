#pragma once
// What reached a PulseSink: its monitor recorded with parec (stereo 16-bit at 44,100 Hz) for
// as long as a test plays, and the audible stretches found in such a recording or in a
// decoded sound file, measured in 10 ms windows.
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

class PulseSink;

namespace Audible {
constexpr int kRate = 44100;
constexpr int kWindowFrames = kRate / 100; // 10 ms
/// A window is audible when one of its samples reaches this share of full scale.
constexpr float kThreshold = 0.01f;

struct Stretch {
    qint64 startMs = 0; // start of the first audible window
    qint64 endMs = 0;   // end of the last audible window
    qint64 lengthMs() const { return endMs - startMs; }
};

/// The peak of each 10 ms window of interleaved stereo samples.
std::vector<float> windowPeaks(const std::vector<float>& stereo);
/// From the first to the last audible window; an empty stretch when nothing is audible.
Stretch span(const std::vector<float>& stereo);
/// The audible stretches, each ending where at least gapMs of silence follow it.
QList<Stretch> stretches(const std::vector<float>& stereo, int gapMs);
/// A sound file decoded (by QAudioDecoder) into interleaved stereo float at 44,100 Hz;
/// empty when it cannot be decoded.
std::vector<float> decodeFile(const QString& path);
/// The samples times gain, clipped to full scale, as a gain stage leaves them.
std::vector<float> withGain(std::vector<float> stereo, float gain);

/// Where a sound lies in a recording.
struct Found {
    qint64 frame = -1; // the recording's frame at which the sound's first frame lines up
    double score = 0;  // correlation of the loudness envelopes there, up to 1
};
/// Lines the first `frames` frames of sound (all when 0 or more than it has) up with the
/// recording by the correlation of their loudness envelopes (10 ms, then 1 ms steps).
Found locate(const std::vector<float>& recording, const std::vector<float>& sound, qint64 frames = 0);
/// The frames [from, to) of interleaved stereo samples (clipped to what there is).
std::vector<float> slice(const std::vector<float>& stereo, qint64 from, qint64 to);
} // namespace Audible

class MonitorCapture {
public:
    MonitorCapture() = default;
    ~MonitorCapture();
    MonitorCapture(const MonitorCapture&) = delete;
    MonitorCapture& operator=(const MonitorCapture&) = delete;

    /// Starts recording the monitor of pulse's null sink into a file (so that a busy test
    /// never holds the recorder back); returns once samples arrive, false (with error()) when
    /// parec cannot be started or records nothing within five seconds.
    bool start(const PulseSink& pulse);
    /// Stops recording and returns what was recorded, as interleaved stereo float.
    std::vector<float> stop();
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QString m_file;
    QProcess m_parec;
    QString m_error;
};
