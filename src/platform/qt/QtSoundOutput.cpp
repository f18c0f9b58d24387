#include "platform/qt/QtSoundOutput.h"

#include "platform/HttpClient.h"
#include "platform/qt/QtSampleOutput.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int kRate = SampleOutput::kRate;
// Sounds up to this length are decoded whole when they load and play from their samples;
// longer ones play through the media player (a sound decoded only to learn its length keeps
// its samples for a later amplified play unless it is longer than this, too).
constexpr qint64 kKeepDecodedFrames = qint64(kRate) * 60;

qint64 framesToMs(qint64 frames) {
    return frames * 1000 / kRate;
}
qint64 msToFrames(qint64 ms) {
    return ms * kRate / 1000;
}

bool isWebAddress(const QString& address) {
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

/// Appends a decoded buffer to samples as interleaved stereo float at kRate, whatever the
/// decoder made of the format asked for.
void appendStereo(const QAudioBuffer& buffer, std::vector<float>& samples) {
    const QAudioFormat f = buffer.format();
    const int channels = f.channelCount();
    const int width = f.bytesPerSample();
    const qsizetype frames = buffer.frameCount();
    if (channels <= 0 || width <= 0 || frames <= 0) return;
    const auto* bytes = buffer.constData<char>();
    if (f.sampleFormat() == QAudioFormat::Float && channels == 2 && f.sampleRate() == kRate) {
        const auto* p = buffer.constData<float>();
        samples.insert(samples.end(), p, p + 2 * frames);
        return;
    }
    std::vector<float> stereo(size_t(2 * frames));
    for (qsizetype i = 0; i < frames; ++i) {
        const char* frame = bytes + i * channels * width;
        const float left = f.normalizedSampleValue(frame);
        const float right = channels > 1 ? f.normalizedSampleValue(frame + width) : left;
        stereo[size_t(2 * i)] = left;
        stereo[size_t(2 * i + 1)] = right;
    }
    if (f.sampleRate() == kRate || f.sampleRate() <= 0) {
        samples.insert(samples.end(), stereo.begin(), stereo.end());
        return;
    }
    // Another rate: linear interpolation within the buffer.
    const qsizetype out = qsizetype(double(frames) * kRate / f.sampleRate());
    const double step = double(f.sampleRate()) / kRate;
    for (qsizetype j = 0; j < out; ++j) {
        const double x = j * step;
        const qsizetype i = std::min<qsizetype>(qsizetype(x), frames - 1);
        const qsizetype k = std::min<qsizetype>(i + 1, frames - 1);
        const float t = float(x - double(i));
        for (int c = 0; c < 2; ++c)
            samples.push_back(stereo[size_t(2 * i + c)] * (1 - t) + stereo[size_t(2 * k + c)] * t);
    }
}
} // namespace

// Everything of one output lives here. Notices to the owner are always sent from the event
// loop (never from inside a media object's signal), checked against the load and playback
// they belong to, and nothing is touched after one; the engine's deletion is deferred, so the
// owner may be destroyed from within a notice.
class QtSoundOutput::Engine : public QObject {
public:
    enum class Mode { Idle, Plain, Decoding, Amplified };

    Engine(QtSoundOutput* owner, HttpClient& (*http)()) : m_owner(owner), m_http(http) {}

    ~Engine() override {
        reset();
        delete m_player;
        delete m_audio;
    }

    void detach() {
        m_owner = nullptr;
        reset();
    }

    void load(const QString& address) {
        reset();
        const quint64 gen = m_gen;
        if (isWebAddress(address)) {
            const QUrl url(address);
            m_reply = m_http().get(url);
            m_reply->onFinished = [this, gen, url](const QByteArray& body) {
                if (gen != m_gen) return;
                m_reply.reset();
                downloaded(url, body);
            };
            m_reply->onError = [this, gen](int status, const QString& message) {
                if (gen != m_gen) return;
                m_reply.reset();
                fail(status ? QStringLiteral("download failed (%1): %2").arg(status).arg(message)
                            : QStringLiteral("download failed: %1").arg(message));
            };
            return;
        }
        const QString path = address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
                                 ? QUrl(address).toLocalFile()
                                 : address;
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile()) {
            // Reported from the event loop, as every other load result is.
            fail(QStringLiteral("no such sound file: %1").arg(path));
            return;
        }
        open(info.absoluteFilePath());
    }

    void play(double volume, int loops) {
        m_volume = volume;
        m_loops = qMax(1, loops);
        if (!m_loaded) {
            m_pendingPlay = !m_failed;
            return;
        }
        startPlayback();
    }

    void setVolume(double volume) {
        m_volume = volume;
        switch (m_mode) {
        case Mode::Plain:
            if (volume <= 1) {
                m_audio->setVolume(float(qMax(0.0, volume)));
            } else {
                m_mode = Mode::Decoding; // the player goes on until the samples are ready
                if (m_pcmReady)
                    amplify();
                else
                    decode();
            }
            break;
        case Mode::Decoding:
            if (volume <= 1 && m_player && m_player->playbackState() == QMediaPlayer::PlayingState) {
                m_mode = Mode::Plain; // lowered again before the switch: stay on the player
                m_audio->setVolume(float(qMax(0.0, volume)));
            }
            break;
        case Mode::Amplified:
            m_amp->setVolume(volume);
            break;
        case Mode::Idle:
            break;
        }
    }

    void stop() {
        m_pendingPlay = false;
        if (m_mode != Mode::Idle) m_frozen = position();
        stopPlayback(); // also drops an end notice not yet delivered
    }

    qint64 position() const {
        switch (m_mode) {
        case Mode::Plain:
            return m_player->position();
        case Mode::Decoding:
            return m_player && m_player->playbackState() == QMediaPlayer::PlayingState ? m_player->position()
                                                                                       : m_frozen;
        case Mode::Amplified: {
            if (m_pcmFrames <= 0) return 0;
            const qint64 frame = (m_ampStartFrame + m_amp->playedFrames()) % m_pcmFrames;
            return framesToMs(frame);
        }
        case Mode::Idle:
            break;
        }
        return m_frozen;
    }

    bool loaded() const { return m_loaded; }
    qint64 length() const { return m_length; }
    bool playing() const { return m_mode != Mode::Idle || m_pendingPlay; }
    bool amplified() const { return m_mode == Mode::Decoding || (m_mode == Mode::Amplified && m_volume > 1); }
    bool fromSamples() const { return m_mode == Mode::Amplified; }

private:
    // Loading ------------------------------------------------------------------------------

    void ensurePlayer() {
        if (m_player) return;
        m_player = new QMediaPlayer;
        m_audio = new QAudioOutput;
        m_player->setAudioOutput(m_audio);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus s) { mediaStatus(s); });
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error e, const QString& message) {
                    if (e != QMediaPlayer::NoError) mediaError(message);
                });
        connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 d) {
            if (m_loaded && m_length <= 0 && d > 0) m_length = d;
        });
        connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 p) {
            if (m_mode == Mode::Plain && p + 500 < m_lastPosition) ++m_loopsDone; // wrapped to the next loop
            m_lastPosition = p;
        });
    }

    void downloaded(const QUrl& url, const QByteArray& body) {
        QString suffix = QFileInfo(url.path()).suffix().left(8);
        suffix.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        auto file =
            std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/parlino-sound-XXXXXX") +
                                             (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
        if (!file->open() || file->write(body) != body.size() || !file->flush()) {
            fail(QStringLiteral("cannot keep the downloaded sound: %1").arg(file->errorString()));
            return;
        }
        file->close();
        m_temp = std::move(file);
        open(m_temp->fileName());
    }

    /// A sound is decoded whole first: played from its samples it reaches the device whole,
    /// from its first sample on, where the media player loses pieces of it (most of all at the
    /// start of a stream on an idle sound server). Sounds too long to keep, and files the
    /// decoder cannot read, go to the media player instead.
    void open(const QString& path) {
        m_path = path;
        m_loadingSamples = true;
        decode();
    }

    void openInPlayer() {
        m_loadingSamples = false;
        dropSamples();
        ensurePlayer();
        m_awaitingPlayer = true;
        m_player->setSource(QUrl::fromLocalFile(m_path));
    }

    void mediaStatus(QMediaPlayer::MediaStatus s) {
        switch (s) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferedMedia:
            if (!m_awaitingPlayer) return;
            m_awaitingPlayer = false;
            if (m_player->duration() > 0) {
                loadedWith(m_player->duration());
            } else {
                m_awaitingLength = true; // the file does not say: count its frames
                decode();
            }
            break;
        case QMediaPlayer::EndOfMedia:
            if (m_mode != Mode::Plain) return;
            if (m_length <= 0) m_length = m_player->position();
            ended();
            break;
        case QMediaPlayer::InvalidMedia:
            mediaError(m_player->errorString());
            break;
        default:
            break;
        }
    }

    void mediaError(const QString& message) {
        const QString why = message.isEmpty() ? QStringLiteral("cannot play the sound") : message;
        if (m_awaitingPlayer) {
            fail(why);
            return;
        }
        if (m_mode != Mode::Plain) return;
        // The player lost its device in the middle of the sound: go on from the same place
        // through the sample output, which plays on a clock where there is no device.
        m_resumeMs = m_player->position();
        m_resumeLoops = qMax(1, m_loops - m_loopsDone);
        m_fallbackError = why;
        m_mode = Mode::Decoding;
        QTimer::singleShot(0, this, [this, play = m_playGen] {
            if (play != m_playGen || m_mode != Mode::Decoding) return;
            if (m_player->playbackState() != QMediaPlayer::StoppedState) m_player->stop();
            if (m_pcmReady)
                amplify();
            else
                decode();
        });
    }

    void loadedWith(qint64 lengthMs) {
        m_loaded = true;
        m_length = lengthMs;
        if (m_pendingPlay) {
            m_pendingPlay = false;
            startPlayback();
        }
        notify(m_gen, 0, [](QtSoundOutput& o) {
            if (auto f = o.onLoaded) f();
        });
    }

    void fail(const QString& message) {
        if (m_failed) return;
        stopPlayback();
        m_failed = true;
        m_loaded = false;
        m_pendingPlay = false;
        m_awaitingPlayer = false;
        m_awaitingLength = false;
        notify(m_gen, 0, [message](QtSoundOutput& o) {
            if (auto f = o.onError) f(message);
        });
    }

    /// Sends a notice from the event loop, unless the load (gen) or the playback (play, when
    /// not 0) it belongs to has been replaced by then. The notice may destroy the owner.
    void notify(quint64 gen, quint64 play, std::function<void(QtSoundOutput&)> notice) {
        QTimer::singleShot(0, this, [this, gen, play, notice = std::move(notice)] {
            if (gen != m_gen || (play && play != m_playGen) || !m_owner) return;
            notice(*m_owner);
        });
    }

    // Decoding -----------------------------------------------------------------------------

    /// Decodes the whole file into m_pcm; one decoder per run, so nothing of an abandoned run
    /// can reach the next one.
    void decode() {
        if (m_decoder || m_path.isEmpty()) return;
        auto* dec = new QAudioDecoder(this);
        m_decoder = dec;
        QAudioFormat f;
        f.setSampleFormat(QAudioFormat::Float);
        f.setSampleRate(kRate);
        f.setChannelCount(2);
        dec->setAudioFormat(f);
        connect(dec, &QAudioDecoder::bufferReady, this, [this, dec] {
            const QAudioBuffer b = dec->read();
            if (dec != m_decoder || !b.isValid()) return;
            appendStereo(b, m_pcm);
            if (m_loadingSamples && qint64(m_pcm.size() / 2) > kKeepDecodedFrames) {
                stopDecoding();
                openInPlayer();
            }
        });
        connect(dec, &QAudioDecoder::finished, this, [this, dec] {
            if (dec == m_decoder) decoded();
        });
        connect(dec, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
                [this, dec](QAudioDecoder::Error) {
                    if (dec == m_decoder) decodeFailed();
                });
        m_pcm.clear();
        m_pcmReady = false;
        dec->setSource(QUrl::fromLocalFile(m_path));
        dec->start();
    }

    void stopDecoding() {
        if (!m_decoder) return;
        QAudioDecoder* dec = m_decoder;
        m_decoder = nullptr;
        dec->disconnect(this);
        dec->stop();
        dec->deleteLater();
    }

    void decoded() {
        stopDecoding();
        m_pcmReady = true;
        m_pcmFrames = qint64(m_pcm.size() / 2);
        if (m_loadingSamples) {
            m_loadingSamples = false;
            loadedWith(framesToMs(m_pcmFrames)); // calls out last
            return;
        }
        if (m_mode == Mode::Decoding) amplify();
        if (m_awaitingLength) {
            m_awaitingLength = false;
            if (m_mode == Mode::Idle && m_pcmFrames > kKeepDecodedFrames) dropSamples();
            loadedWith(framesToMs(m_pcmFrames)); // calls out last
        }
    }

    void decodeFailed() {
        stopDecoding();
        dropSamples();
        if (m_loadingSamples) {
            openInPlayer(); // it may read what the decoder cannot; else it fails the load
            return;
        }
        if (m_mode == Mode::Decoding && !m_fallbackError.isEmpty()) {
            fail(m_fallbackError); // neither the player nor the decoder can play it
        } else if (m_mode == Mode::Decoding) {
            // Play unamplified rather than not at all.
            if (m_player->playbackState() == QMediaPlayer::PlayingState) {
                m_mode = Mode::Plain;
                m_audio->setVolume(1);
            } else {
                startPlain();
            }
        }
        if (m_awaitingLength) {
            m_awaitingLength = false;
            loadedWith(0); // the player has the media; only its length is unknown
        }
    }

    void dropSamples() {
        m_pcm.clear();
        m_pcm.shrink_to_fit();
        m_pcmReady = false;
        m_pcmFrames = 0;
    }

    // Playing ------------------------------------------------------------------------------

    void startPlayback() {
        stopPlayback();
        m_frozen = 0;
        m_loopsDone = 0;
        m_lastPosition = 0;
        m_resumeMs = -1;
        m_fallbackError.clear();
        if (m_pcmReady) {
            amplify();
        } else if (m_volume > 1) {
            m_mode = Mode::Decoding;
            decode();
        } else {
            startPlain();
        }
    }

    void startPlain() {
        m_mode = Mode::Plain;
        m_audio->setVolume(float(std::clamp(m_volume, 0.0, 1.0)));
        m_player->setLoops(m_loops);
        m_player->setPosition(0);
        m_player->play();
    }

    /// Plays the decoded samples through the gain stage at the volume, whatever it is: from
    /// where the player is if it is playing (a switch during playback) or where it failed,
    /// else from the start.
    void amplify() {
        qint64 startFrame = 0;
        int loopsLeft = m_loops;
        if (m_resumeMs >= 0) {
            startFrame = msToFrames(m_resumeMs);
            loopsLeft = m_resumeLoops;
            m_resumeMs = -1;
        } else if (m_player && m_player->playbackState() == QMediaPlayer::PlayingState) {
            startFrame = msToFrames(m_player->position());
            loopsLeft = qMax(1, m_loops - m_loopsDone);
            m_player->stop();
        }
        if (m_pcmFrames <= 0) { // nothing to play: over at once
            ended();
            return;
        }
        m_ampStartFrame = std::clamp<qint64>(startFrame, 0, m_pcmFrames);
        m_ampFrame = m_ampStartFrame;
        m_ampLoopsLeft = loopsLeft;
        m_amp = std::make_unique<QtSampleOutput>();
        m_amp->onSamples = [this](float* out, int frames) { return fillAmplified(out, frames); };
        m_amp->onEnded = [this] { ended(); };
        m_amp->onOutput = [this](const float* data, int frames) {
            if (m_owner && m_volume > 1)
                if (auto f = m_owner->onAmplifiedOutput) f(data, frames);
        };
        m_mode = Mode::Amplified;
        m_amp->start(m_volume);
    }

    int fillAmplified(float* out, int frames) {
        int done = 0;
        while (done < frames) {
            if (m_ampFrame >= m_pcmFrames) {
                if (m_ampLoopsLeft <= 1) break;
                --m_ampLoopsLeft;
                m_ampFrame = 0;
            }
            const qint64 n = std::min<qint64>(frames - done, m_pcmFrames - m_ampFrame);
            std::copy_n(m_pcm.begin() + 2 * m_ampFrame, 2 * n, out + 2 * done);
            m_ampFrame += n;
            done += int(n);
        }
        return done;
    }

    void stopPlayback() {
        ++m_playGen;
        if (m_player && m_player->playbackState() != QMediaPlayer::StoppedState) m_player->stop();
        if (m_amp) m_amp->stop();
        m_amp.reset();
        m_mode = Mode::Idle;
    }

    void ended() {
        m_mode = Mode::Idle;
        if (m_length > 0) m_frozen = m_length;
        notify(m_gen, m_playGen, [](QtSoundOutput& o) {
            if (auto f = o.onEnded) f();
        });
    }

    /// Back to nothing loaded; anything still under way is dropped without a notice.
    void reset() {
        ++m_gen;
        if (m_reply) {
            m_reply->onFinished = nullptr;
            m_reply->onError = nullptr;
            m_reply->abort();
            m_reply.reset();
        }
        stopDecoding();
        dropSamples();
        stopPlayback();
        if (m_player && !m_path.isEmpty()) m_player->setSource(QUrl());
        m_temp.reset();
        m_path.clear();
        m_loaded = false;
        m_failed = false;
        m_length = 0;
        m_frozen = 0;
        m_pendingPlay = false;
        m_awaitingPlayer = false;
        m_awaitingLength = false;
        m_loadingSamples = false;
    }

    QtSoundOutput* m_owner;
    HttpClient& (*m_http)();
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QAudioDecoder* m_decoder = nullptr;
    HttpReplyPtr m_reply;
    std::unique_ptr<QTemporaryFile> m_temp;
    std::unique_ptr<QtSampleOutput> m_amp;
    QString m_path;        // the local file being played
    quint64 m_gen = 0;     // the load
    quint64 m_playGen = 0; // the playback
    Mode m_mode = Mode::Idle;
    bool m_loaded = false;
    bool m_failed = false;
    bool m_pendingPlay = false;
    bool m_awaitingPlayer = false;
    bool m_awaitingLength = false;
    bool m_loadingSamples = false; // the load decodes the sound to play from its samples
    bool m_pcmReady = false;
    qint64 m_length = 0;
    qint64 m_frozen = 0; // the position while nothing plays
    qint64 m_lastPosition = 0;
    int m_loopsDone = 0;
    qint64 m_resumeMs = -1; // where the player failed during playback, -1: it did not
    int m_resumeLoops = 1;
    QString m_fallbackError;
    double m_volume = 1;
    int m_loops = 1;
    std::vector<float> m_pcm; // decoded, interleaved stereo at kRate
    qint64 m_pcmFrames = 0;
    qint64 m_ampStartFrame = 0;
    qint64 m_ampFrame = 0;
    int m_ampLoopsLeft = 1;
};

QtSoundOutput::QtSoundOutput(HttpClient& (*http)()) : m_engine(new Engine(this, http)) {}

QtSoundOutput::~QtSoundOutput() {
    m_engine->detach();
    m_engine->deleteLater(); // this may be destroyed from within one of the engine's notices
}

void QtSoundOutput::load(const QString& pathOrUrl) {
    m_engine->load(pathOrUrl);
}
void QtSoundOutput::play(double volume, int loops) {
    m_engine->play(volume, loops);
}
void QtSoundOutput::setVolume(double volume) {
    m_engine->setVolume(volume);
}
void QtSoundOutput::stop() {
    m_engine->stop();
}
bool QtSoundOutput::isLoaded() const {
    return m_engine->loaded();
}
qint64 QtSoundOutput::position() const {
    return m_engine->position();
}
qint64 QtSoundOutput::length() const {
    return m_engine->length();
}
bool QtSoundOutput::isPlaying() const {
    return m_engine->playing();
}
bool QtSoundOutput::isAmplified() const {
    return m_engine->amplified();
}
bool QtSoundOutput::playsFromSamples() const {
    return m_engine->fromSamples();
}
