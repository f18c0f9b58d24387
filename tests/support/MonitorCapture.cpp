/*
 * Records what a sound server plays and checks that known sounds are in it, whole and in order.
 * MonitorCapture lets parec write a raw file between start() and stop(), which returns the samples
 * as floats. sound() decodes and measures each expected file, findInOrder() places them in the
 * recording through locate(), and faults() and describe() report on the result, so they come last.
 * Sample buffers are interleaved stereo; positions count frames, while the edges of a Stretch are
 * milliseconds.
 */
#include "support/MonitorCapture.h"

#include "support/PulseSink.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <csignal>
#include <sys/prctl.h>

namespace Audible {

// Both channels share one peak per window, so a sound on one side alone still counts. A last
// window that is not full gets its own entry.
std::vector<float> windowPeaks(const std::vector<float>& stereo) {
    std::vector<float> peaks;
    const size_t window = 2 * size_t(kWindowFrames);
    for (size_t at = 0; at < stereo.size(); at += window) {
        float peak = 0;
        for (size_t i = at; i < std::min(stereo.size(), at + window); ++i)
            peak = std::max(peak, std::abs(stereo[i]));
        peaks.push_back(peak);
    }
    return peaks;
}

// The gap passed is over 100 million windows, about 12 days, so no silence splits the result: it
// runs from the first loud window to the last. Silence throughout gives an empty Stretch.
Stretch span(const std::vector<float>& stereo) {
    const QList<Stretch> all = stretches(stereo, std::numeric_limits<int>::max() / 2);
    return all.isEmpty() ? Stretch{} : all.first();
}

// Edges are multiples of 10 ms, the end being that of the last loud window. With gapMs 50 and loud
// windows 3, 4 and 10, the five silent ones between split the result into 30..50 and 100..110 ms.
QList<Stretch> stretches(const std::vector<float>& stereo, int gapMs) {
    const std::vector<float> peaks = windowPeaks(stereo);
    // At least one window: with 0, two neighbouring loud windows would already count as separate
    // stretches.
    const qint64 gapWindows = qMax(1, gapMs / 10);
    QList<Stretch> out;
    qint64 first = -1, last = -1;
    for (qint64 w = 0; w < qint64(peaks.size()); ++w) {
        if (peaks[size_t(w)] < kThreshold) continue;
        if (first >= 0 && w - last - 1 >= gapWindows) {
            out.append({first * 10, (last + 1) * 10});
            first = -1;
        }
        if (first < 0) first = w;
        last = w;
    }
    // The loop closes a stretch only when a later one begins, so the last is still open here.
    if (first >= 0) out.append({first * 10, (last + 1) * 10});
    return out;
}

// The decoder works asynchronously, so a local event loop runs until it finishes, fails or 10
// seconds pass. Failure gives an empty vector.
std::vector<float> decodeFile(const QString& path) {
    std::vector<float> out;
    QAudioDecoder decoder;
    QAudioFormat f;
    f.setSampleFormat(QAudioFormat::Float);
    f.setSampleRate(kRate);
    f.setChannelCount(2);
    decoder.setAudioFormat(f);
    bool failed = false;
    QEventLoop loop;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer b = decoder.read();
        const QAudioFormat bf = b.format();
        // The format asked for is checked on each buffer, because the samples are then read as
        // pairs of floats without conversion.
        if (!b.isValid() || bf.sampleFormat() != QAudioFormat::Float || bf.channelCount() != 2 ||
            bf.sampleRate() != kRate) {
            failed = true;
            return;
        }
        const float* p = b.constData<float>();
        out.insert(out.end(), p, p + 2 * b.frameCount());
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, [&] {
        failed = true;
        loop.quit();
    });
    // Tied to the loop as context, so the timer cannot fire after this function returned and its
    // locals are gone.
    QTimer::singleShot(10000, &loop, [&] {
        failed = true;
        loop.quit();
    });
    decoder.setSource(QUrl::fromLocalFile(path));
    decoder.start();
    loop.exec();
    // Drops what was decoded before the failure, so a partial sound is never taken for a whole
    // one.
    if (failed) out.clear();
    return out;
}

// Works on its own copy. Values are clipped at full scale: 0.8 with gain 2 becomes 1.0, not 1.6.
std::vector<float> withGain(std::vector<float> stereo, float gain) {
    for (float& v : stereo)
        v = std::clamp(v * gain, -1.0f, 1.0f);
    return stereo;
}

std::vector<float> slice(const std::vector<float>& stereo, qint64 from, qint64 to) {
    const qint64 frames = qint64(stereo.size() / 2);
    from = std::clamp<qint64>(from, 0, frames);
    // Clamped against the from already corrected, so a reversed range gives an empty slice, not a
    // negative length.
    to = std::clamp<qint64>(to, from, frames);
    return std::vector<float>(stereo.begin() + 2 * from, stereo.begin() + 2 * to);
}

namespace {
/// Mean loudness of each run of `bin` frames.
std::vector<double> envelope(const std::vector<float>& stereo, qint64 frames, int bin) {
    // Frames left over after the last full bin are dropped, so each mean is over exactly 2 * bin
    // samples.
    std::vector<double> out(size_t(frames / bin));
    for (size_t b = 0; b < out.size(); ++b) {
        double sum = 0;
        for (qint64 i = qint64(b) * bin * 2; i < (qint64(b) + 1) * bin * 2; ++i)
            sum += std::abs(stereo[size_t(i)]);
        out[b] = sum / (2 * bin);
    }
    return out;
}

/// Pearson correlation of pattern with signal from position at on.
double correlation(const std::vector<double>& signal, size_t at, const std::vector<double>& pattern) {
    const double n = double(pattern.size());
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const double x = signal[at + i], y = pattern[i];
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
    // These are n times the variances, and the covariance below is scaled the same way, so n
    // cancels out. Since means and scale drop out, a quieter playback of the same sound still
    // scores high.
    const double vx = sxx - sx * sx / n, vy = syy - sy * sy / n;
    // A flat stretch, such as silence, has no variance and would divide by zero.
    if (vx <= 0 || vy <= 0) return 0;
    return (sxy - sx * sy / n) / std::sqrt(vx * vy);
}

/// The best position of pattern in signal among [from, to], and its score.
std::pair<qint64, double> best(const std::vector<double>& signal, const std::vector<double>& pattern,
                               qint64 from, qint64 to) {
    // A correlation is never below -1, so the first position tried always replaces -2. Position -1
    // remains only when none could be tried.
    std::pair<qint64, double> out{-1, -2};
    // Keeps the whole pattern inside the signal, as correlation() does no range check. A pattern
    // longer than the signal makes the limit negative and the loop does not run.
    to = std::min<qint64>(to, qint64(signal.size()) - qint64(pattern.size()));
    for (qint64 at = std::max<qint64>(0, from); at <= to; ++at) {
        const double c = correlation(signal, size_t(at), pattern);
        if (c > out.second) out = {at, c};
    }
    return out;
}
} // namespace

// Searches twice: over the whole rest of the recording in coarse bins, then in 1 ms bins within 20
// of the place found. The fine search alone would have far more positions to try.
Found locate(const std::vector<float>& recording, const std::vector<float>& sound, qint64 frames,
             qint64 from) {
    const qint64 have = qint64(sound.size() / 2);
    // Zero or too large a count means the whole sound.
    if (frames <= 0 || frames > have) frames = have;
    const qint64 recorded = qint64(recording.size() / 2);
    constexpr int kCoarse = kWindowFrames, kFine = kRate / 1000;
    if (frames < kCoarse || recorded < frames) return {};
    // The start is rounded up to a full bin: with bins of 441 frames, from 500 begins at bin 2,
    // frame 882.
    const auto coarse =
        best(envelope(recording, recorded, kCoarse), envelope(sound, frames, kCoarse),
             (std::max<qint64>(0, from) + kCoarse - 1) / kCoarse, std::numeric_limits<qint64>::max());
    if (coarse.first < 0) return {};
    const qint64 around = coarse.first * kCoarse / kFine;
    const auto fine =
        best(envelope(recording, recorded, kFine), envelope(sound, frames, kFine), around - 20, around + 20);
    return {fine.first * kFine, fine.second};
}

Played sound(const QString& path, float gain, bool cut) {
    Played p;
    p.name = path.section(u'/', -1);
    p.samples = withGain(decodeFile(path), gain);
    p.cut = cut;
    // Measured after the gain, so the loudness threshold meets the sound at the level it is
    // played.
    p.own = span(p.samples);
    return p;
}

// The sounds must be listed in the order played. Each search starts where the previous sound was
// last audible, so a sound played twice is matched to its two playings in turn.
void findInOrder(const std::vector<float>& recording, QList<Played>& sounds) {
    const qint64 recorded = qint64(recording.size() / 2);
    qint64 from = 0;
    for (qsizetype i = 0; i < sounds.size(); ++i) {
        Played& p = sounds[i];
        const qint64 frames = qint64(p.samples.size() / 2);
        // Only the first quarter of a cut sound is looked for, since the rest may never have been
        // played; 0 asks for the whole.
        p.found = locate(recording, p.samples, p.cut ? frames / 4 : 0, from);
        p.heard = {};
        // Without this position there is no starting point for the sounds after it.
        if (p.found.frame < 0) return;
        // What was heard of it ends where the next sound starts, which is not known yet when
        // it was cut short: then the next one is found first.
        qint64 until = std::min(recorded, p.found.frame + frames);
        if (p.cut && i + 1 < sounds.size()) {
            const Played& next = sounds[i + 1];
            // Starts one window past this sound's position, so that a repeat of the same sound is
            // not matched to this playing.
            const Found n = locate(recording, next.samples, next.cut ? qint64(next.samples.size() / 8) : 0,
                                   p.found.frame + kWindowFrames);
            if (n.frame >= 0) until = std::min(until, n.frame);
        }
        // Times count from the found position, as those in own count from the start of the file,
        // so the two can be compared directly.
        p.heard = span(slice(recording, p.found.frame, until));
        // At 44100 frames a second, a sound found at frame 44100 and audible until 500 ms moves
        // the search to 66150. The minimum of 10 ms moves it on even if nothing was heard.
        from = p.found.frame + std::max<qint64>(p.heard.endMs, 10) * kRate / 1000;
    }
}

QString describe(const QList<Played>& sounds) {
    QStringList lines;
    for (const Played& p : sounds)
        lines << QStringLiteral("%1%2 at %3 s (score %4): audible %5..%6 ms, in the file %7..%8 ms")
                     .arg(p.name, p.cut ? QStringLiteral(" (cut short)") : QString())
                     .arg(double(p.found.frame) / kRate, 0, 'f', 3)
                     .arg(p.found.score, 0, 'f', 3)
                     .arg(p.heard.startMs)
                     .arg(p.heard.endMs)
                     .arg(p.own.startMs)
                     .arg(p.own.endMs);
    return lines.join(u'\n');
}

// An empty list means that each sound passed. A sound not found gets one line; one that was found
// can get several.
QStringList faults(const QList<Played>& sounds) {
    QStringList out;
    for (const Played& p : sounds) {
        if (p.found.frame < 0 || p.found.score < kMinScore) {
            out << p.name + QStringLiteral(": not found");
            continue;
        }
        if (std::abs(p.heard.startMs - p.own.startMs) > kStartSlackMs)
            out << p.name + QStringLiteral(": its start is not whole");
        // A cut sound owes only its start.
        if (p.cut) continue;
        if (std::abs(p.heard.endMs - p.own.endMs) > kEndSlackMs)
            out << p.name + QStringLiteral(": its end is not whole");
        // 5 % of the sound, but never finer than the 10 ms windows the edges are found in.
        const double lengthSlack =
            std::max(p.own.lengthMs() * kLengthSlack, double(kWindowFrames) * 1000 / kRate);
        // With 5 % and 10 ms windows, a 100 ms sound may differ by 10 ms and a 2000 ms sound by
        // 100 ms.
        if (std::abs(p.heard.lengthMs() - p.own.lengthMs()) > lengthSlack)
            out << p.name + QStringLiteral(": its length differs by more than 5 %");
    }
    return out;
}

} // namespace Audible

// Covers a test that ended without stop().
MonitorCapture::~MonitorCapture() {
    if (m_parec.state() != QProcess::NotRunning) {
        m_parec.kill();
        m_parec.waitForFinished(2000);
    }
}

// Returns true only once samples have reached the file, so a sound played afterwards falls within
// the recording. On false, m_error holds the reason.
bool MonitorCapture::start(const PulseSink& pulse) {
    const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (parec.isEmpty()) {
        m_error = QStringLiteral("parec is not installed");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    m_file = m_dir.filePath(QStringLiteral("monitor.raw"));
    // An old recording would satisfy the size check below before parec wrote anything.
    QFile::remove(m_file);
    // Runs in the child before parec is loaded. The kernel then ends parec if the test dies, when
    // no destructor would.
    m_parec.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_parec.start(parec, {QStringLiteral("--server=") + pulse.address(), QStringLiteral("-d"),
                          QStringLiteral("nullsink.monitor"), QStringLiteral("--raw"),
                          QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                          QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=10"), m_file});
    if (!m_parec.waitForStarted(3000)) {
        m_error = QStringLiteral("parec did not start: ") + m_parec.errorString();
        return false;
    }
    // A new stream may stall for a second or two before the monitor's samples (silence at
    // first) come.
    const QDeadlineTimer deadline(5000);
    // Also gives up as soon as parec has ended, without waiting out the 5 seconds.
    while (QFileInfo(m_file).size() == 0) {
        if (deadline.hasExpired() || m_parec.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("parec recorded nothing: ") +
                      QString::fromLocal8Bit(m_parec.readAllStandardError());
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

// Asks parec to end first and kills it only after 2 seconds. The file is read once it has stopped,
// so it no longer grows.
std::vector<float> MonitorCapture::stop() {
    if (m_parec.state() != QProcess::NotRunning) {
        m_parec.terminate();
        if (!m_parec.waitForFinished(2000)) {
            m_parec.kill();
            m_parec.waitForFinished(2000);
        }
    }
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    // A frame is 4 bytes, and an incomplete last one is dropped: 10 bytes give 2 frames, 4
    // samples.
    std::vector<float> out(size_t(data.size() / 4) * 2);
    for (size_t i = 0; i < out.size(); ++i) {
        qint16 v;
        std::memcpy(&v, data.constData() + 2 * i, sizeof v);
        // Maps -32768 to exactly -1 and 32767 to just under 1.
        out[i] = float(v) / 32768.0f;
    }
    return out;
}
