#include "platform/qt/QtSampleOutput.h"

#include "platform/qt/QtSoundDevice.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QIODevice>
#include <QList>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {
constexpr int kClockTickMs = 10;
constexpr int kEndPollMs = 10;
// How long to wait, beyond what the device still holds, for it to report that it has played
// the last frames before the end is announced anyway.
constexpr int kEndGraceMs = 1000;

QAudioFormat stereoFormat(QAudioFormat::SampleFormat sampleFormat) {
    return QtSoundDevice::formatAt(sampleFormat, 2);
}
} // namespace

void QtSampleOutput::applyGain(float* samples, qsizetype count, double gain) {
    const float g = (gain > 0 && std::isfinite(gain)) ? float(gain) : 0.0f;
    for (qsizetype i = 0; i < count; ++i) {
        const float v = samples[i] * g;
        samples[i] = std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
    }
}

void QtSampleOutput::convertFrames(const float* in, qsizetype frames, const QAudioFormat& format, char* out) {
    const int channels = qMax(1, format.channelCount());
    const int width = format.bytesPerSample();
    for (qsizetype i = 0; i < frames; ++i) {
        const float left = in[2 * i];
        const float right = in[2 * i + 1];
        for (int c = 0; c < channels; ++c) {
            float v = channels == 1 ? (left + right) * 0.5f : c == 0 ? left : c == 1 ? right : 0.0f;
            v = std::clamp(v, -1.0f, 1.0f);
            char* dst = out + (i * channels + c) * width;
            switch (format.sampleFormat()) {
            case QAudioFormat::Float:
                std::memcpy(dst, &v, sizeof v);
                break;
            case QAudioFormat::Int16: {
                const qint16 s = qint16(std::lround(v * 32767.0f));
                std::memcpy(dst, &s, sizeof s);
                break;
            }
            case QAudioFormat::Int32: {
                const qint32 s = qint32(std::llround(double(v) * 2147483647.0));
                std::memcpy(dst, &s, sizeof s);
                break;
            }
            case QAudioFormat::UInt8:
                *reinterpret_cast<quint8*>(dst) = quint8(std::lround(v * 127.0f + 128.0f));
                break;
            default:
                std::memset(dst, 0, size_t(width));
                break;
            }
        }
    }
}

// The queue between sample requests and the sink, and the clock that replaces the sink when
// there is none. Everything runs on the owner's thread: the sink reads in pull mode from
// its own timers. Calls back into the owner can stop or destroy it; the feed outlives that
// (its deletion is deferred) and checks its session after every call out.
class QtSampleOutput::Feed : public QIODevice {
public:
    explicit Feed(QtSampleOutput* owner) : m_owner(owner) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        m_clockTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_clockTimer, &QTimer::timeout, this, [this] { tick(); });
        m_endTimer.setSingleShot(true);
        QObject::connect(&m_endTimer, &QTimer::timeout, this, [this] { finish(); });
        QObject::connect(&m_endPoll, &QTimer::timeout, this, [this] { checkPlayedOut(); });
    }

    ~Feed() override {
        halt();
        reap();
    }

    void detach() {
        m_owner = nullptr;
        halt();
    }

    void begin(double volume) {
        halt();
        ++m_session;
        m_running = true;
        m_volume = volume;
        m_played = 0;
        m_queue.clear();
        m_head = 0;
        m_sourceEnded = false;
        m_drained = false;

        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            runOnClock();
            return;
        }
        m_format = QtSoundDevice::chooseFormat(device, 2, QAudioFormat::Int16);
        m_sink = new QAudioSink(device, m_format);
        const quint64 session = m_session;
        QObject::connect(m_sink, &QAudioSink::stateChanged, this, [this, session](QAudio::State state) {
            // The sink may be inside its own feeding code: act from the event loop.
            QTimer::singleShot(0, this, [this, session, state] { sinkStateChanged(session, state); });
        });
        m_onDevice = true;
        m_sink->start(this);
        if (session != m_session) return;
        if (m_sink && (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState))
            runOnClock();
    }

    void halt() {
        ++m_session;
        m_running = false;
        m_onDevice = false;
        m_clockTimer.stop();
        m_endTimer.stop();
        m_endPoll.stop();
        dropSink();
    }

    void setVolume(double v) { m_volume = v; }
    qint64 played() const {
        // On a device: what it reports as played, which trails what it was handed.
        if (m_running && m_onDevice && m_sink)
            return std::min(m_played, m_sink->processedUSecs() * kRate / 1000000);
        return m_played;
    }
    bool running() const { return m_running; }
    bool onDevice() const { return m_running && m_onDevice; }

protected:
    qint64 readData(char* data, qint64 maxlen) override {
        if (!m_running || !m_onDevice || m_drained) return 0;
        const int bpf = m_format.bytesPerFrame();
        const qint64 frames = bpf > 0 ? maxlen / bpf : 0;
        if (frames <= 0) return 0;
        const quint64 session = m_session;
        m_inRead = true;
        const qint64 got = take(frames);
        m_inRead = false;
        if (session != m_session) return 0;
        if (got > 0) convertFrames(m_block.data(), got, m_format, data);
        if (got < frames && m_sourceEnded && available() == 0) {
            // All handed over: the end comes once the device has played it (and, should the
            // device stop telling, a while after it could have).
            m_drained = true;
            const qint64 heldMs = m_sink ? m_format.durationForBytes(qint32(m_sink->bufferSize())) / 1000 : 0;
            m_endTimer.start(int(heldMs) + kEndGraceMs);
            m_endPoll.start(kEndPollMs);
        }
        return got * bpf;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
    bool isSequential() const override { return true; }
    // Never at its end as far as the sink knows: the end is ours to tell (when the device
    // has played the last frame), and a sink that sees the end of its source starts a drain
    // whose notice can outlive the sink.
    bool atEnd() const override { return false; }
    qint64 bytesAvailable() const override {
        const qint64 more =
            (m_running && !m_drained) ? qint64(kMaxFrames) * qMax(1, m_format.bytesPerFrame()) : 0;
        return QIODevice::bytesAvailable() + more;
    }

private:
    qsizetype available() const { return qsizetype(m_queue.size() / 2) - m_head; }

    /// One request of kMaxFrames frames; false when a call out stopped this session.
    bool request() {
        const quint64 session = m_session;
        m_request.assign(size_t(2 * kMaxFrames), 0.0f);
        int written = 0;
        if (m_owner) {
            if (auto fill = m_owner->onSamples) written = fill(m_request.data(), kMaxFrames);
        }
        if (session != m_session) return false;
        written = std::clamp(written, 0, int(kMaxFrames));
        if (m_head > 0) {
            m_queue.erase(m_queue.begin(), m_queue.begin() + 2 * m_head);
            m_head = 0;
        }
        m_queue.insert(m_queue.end(), m_request.begin(), m_request.begin() + 2 * written);
        if (written < kMaxFrames) m_sourceEnded = true;
        return true;
    }

    /// Takes up to frames frames into m_block, through the gain stage; asks for more as the
    /// queue runs out. Returns the frames taken (0 when a call out stopped this session).
    qint64 take(qint64 frames) {
        const quint64 session = m_session;
        m_block.resize(size_t(2 * frames));
        qint64 done = 0;
        while (done < frames) {
            if (available() == 0) {
                if (m_sourceEnded) break;
                if (!request()) return 0;
                continue;
            }
            const qint64 n = std::min<qint64>(available(), frames - done);
            std::copy_n(m_queue.begin() + 2 * m_head, 2 * n, m_block.begin() + 2 * done);
            m_head += n;
            done += n;
        }
        applyGain(m_block.data(), 2 * done, m_volume);
        m_played += done;
        if (done > 0 && m_owner) {
            if (auto watch = m_owner->onOutput) {
                watch(m_block.data(), int(done));
                if (session != m_session) return 0;
            }
        }
        return done;
    }

    void runOnClock() {
        dropSink();
        m_onDevice = false;
        m_drained = false;
        m_endTimer.stop();
        m_endPoll.stop();
        m_clockBase = m_played;
        m_clock.start();
        m_clockTimer.start(kClockTickMs);
    }

    void tick() {
        if (!m_running || m_onDevice) return;
        const qint64 due = m_clockBase + m_clock.elapsed() * kRate / 1000 - m_played;
        if (due <= 0) return;
        const quint64 session = m_session;
        const qint64 got = take(due);
        if (session != m_session) return;
        if (got < due && m_sourceEnded && available() == 0) finish();
    }

    void sinkStateChanged(quint64 session, QAudio::State state) {
        if (session != m_session || !m_running || !m_onDevice || !m_sink) return;
        if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
            runOnClock(); // the device went away: go on in real time without it
        }
    }

    void checkPlayedOut() {
        if (!m_running || !m_onDevice || !m_sink || !m_drained) return;
        const qint64 handedUs = m_played * 1000000 / kRate;
        if (m_sink->processedUSecs() >= handedUs - 2000) finish();
    }

    void finish() {
        if (!m_running) return;
        halt();
        if (!m_owner) return;
        if (auto ended = m_owner->onEnded) ended(); // may destroy the owner: nothing after
    }

    // A sink is stopped at once, except from within its own read (which must return first),
    // and deleted from the event loop: its destructor runs the event loop itself.
    void dropSink() {
        if (!m_sink) return;
        QAudioSink* s = m_sink;
        m_sink = nullptr;
        QObject::disconnect(s, nullptr, this, nullptr);
        m_retired.append(s);
        if (m_inRead)
            QTimer::singleShot(0, this, [this] { reap(); });
        else
            reap();
    }

    void reap() {
        const QList<QAudioSink*> sinks = std::exchange(m_retired, {});
        for (QAudioSink* s : sinks) {
            s->stop();
            s->deleteLater();
        }
    }

    QtSampleOutput* m_owner;
    QAudioSink* m_sink = nullptr;
    QList<QAudioSink*> m_retired;
    QAudioFormat m_format = stereoFormat(QAudioFormat::Float);
    QTimer m_clockTimer;
    QTimer m_endTimer;
    QTimer m_endPoll;
    QElapsedTimer m_clock;
    qint64 m_clockBase = 0;
    std::vector<float> m_queue; // interleaved frames, read from m_head on
    qsizetype m_head = 0;
    std::vector<float> m_request;
    std::vector<float> m_block;
    double m_volume = 1;
    qint64 m_played = 0;
    quint64 m_session = 0;
    bool m_running = false;
    bool m_onDevice = false;
    bool m_sourceEnded = false;
    bool m_drained = false;
    bool m_inRead = false;
};

QtSampleOutput::QtSampleOutput() : m_feed(new Feed(this)) {}

QtSampleOutput::~QtSampleOutput() {
    m_feed->detach();
    m_feed->deleteLater(); // this may be destroyed from within one of the feed's calls out
}

void QtSampleOutput::start(double volume) {
    m_feed->begin(volume);
}
void QtSampleOutput::setVolume(double volume) {
    m_feed->setVolume(volume);
}
void QtSampleOutput::stop() {
    m_feed->halt();
}
qint64 QtSampleOutput::playedFrames() const {
    return m_feed->played();
}
bool QtSampleOutput::isRunning() const {
    return m_feed->running();
}
bool QtSampleOutput::hasDevice() const {
    return m_feed->onDevice();
}
