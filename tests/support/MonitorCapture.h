#pragma once
// What reached a PulseSink: its monitor recorded with parec (stereo 16-bit at 44,100 Hz) for
// as long as a test plays, and the audible stretches found in such a recording or in a
// decoded sound file, measured in 10 ms windows.
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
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
/// recording at or after frame `from`, by the correlation of their loudness envelopes (10 ms,
/// then 1 ms steps).
Found locate(const std::vector<float>& recording, const std::vector<float>& sound, qint64 frames = 0,
             qint64 from = 0);
/// The frames [from, to) of interleaved stereo samples (clipped to what there is).
std::vector<float> slice(const std::vector<float>& stereo, qint64 from, qint64 to);

/// How far what was heard of a sound may differ from the file. A window is 10 ms: the start
/// must be there from the file's first audible window on (a loss of 50 ms shows as five
/// windows), the end within two windows, the whole within 5 % of the file's audible stretch.
constexpr qint64 kStartSlackMs = 10;
constexpr qint64 kEndSlackMs = 20;
constexpr double kLengthSlack = 0.05;
/// The least correlation at which a sound counts as found.
constexpr double kMinScore = 0.8;

/// One sound as it was played, and as a recording holds it.
struct Played {
    QString name;
    std::vector<float> samples; // decoded, at the gain it played with
    bool cut = false;           // a new sound cut it short
    Stretch own;                // its audible stretch in the file
    Found found;
    Stretch heard; // the audible stretch of the recording from where it was found
};
/// A sound file to be played at gain: decoded, with its own audible stretch.
Played sound(const QString& path, float gain = 1, bool cut = false);
/// Finds the sounds in the recording in the order they were played, each after what was heard
/// of the one before (a sound cut short by its first quarter), and measures what was heard.
void findInOrder(const std::vector<float>& recording, QList<Played>& sounds);
/// One line per sound: where it was found and what was heard of it.
QString describe(const QList<Played>& sounds);
/// What was not heard whole: a sound not found, one whose start is missing, and one not cut
/// short whose end or length differs. Empty when every sound was heard whole.
QStringList faults(const QList<Played>& sounds);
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
