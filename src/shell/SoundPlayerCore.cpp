#include "shell/SoundPlayerCore.h"

#include "core/records/MediaAddress.h"
#include "platform/Platform.h"

#include <QDir>
#include <QUrl>
#include <QtEndian>
#include <cstring>
#include <limits>

namespace {
constexpr int kFrameMs = 16; // one measure per frame
}

SoundPlayerCore::SoundPlayerCore(const Rules& rules) : m_rules(rules) {
    if (m_rules.progressOnRead) m_progressRate = std::numeric_limits<double>::quiet_NaN();
}

SoundPlayerCore::~SoundPlayerCore() {
    // Timers may outlive the player in tests; they find it gone through m_alive.
    *m_alive = false;
}

void SoundPlayerCore::playMp3(const Value& source, const ListenerList& listeners, bool listMode) {
    cleanMp3();
    if (m_recordState) return;
    playAccepted();
    m_listMode = listMode;
    switch (source.type()) {
    case Value::Type::Text:
        m_mp3Url = source.toText();
        break;
    case Value::Type::Bytes:
        playRecording(source.toBytes());
        return;
    case Value::Type::Array:
        m_list = source.toArray();
        m_listIndex = 0;
        playNextListItem();
        return;
    case Value::Type::Object: {
        const ObjectPtr line = source.toObject();
        const QString mp3 = line->text(QStringLiteral("mp3"));
        if (m_rules.lineNeedsMp3 && mp3.isEmpty()) return;
        m_mp3Url = line->flag(QStringLiteral("isLoad")) ? mp3 : line->text(QStringLiteral("mp3Server"));
        // A line's address comes from lesson data: it opens nothing outside the package, the
        // media folder or the media server.
        if (!MediaAddress::isLessonAddress(m_mp3Url)) {
            m_mp3Url.clear();
            return;
        }
        break;
    }
    default:
        return; // nothing that plays
    }
    if (m_mp3IsStop) return;
    m_listeners.hold(*this, listeners);
    startLoad();
}

void SoundPlayerCore::stopMp3Sound() {
    purgeRetired();
    if (m_playing) {
        if (m_sound) m_sound->stop();
        if (m_samples) m_samples->stop();
        m_playing = false;
        stopMeasuring();
    }
    if (m_rules.stopCancelsLoading && m_loading) m_startWhenLoaded = false;
    soundStopped();
}

void SoundPlayerCore::cleanMp3() {
    purgeRetired();
    if (m_sound) m_sound->stop();
    if (m_samples) m_samples->stop();
    release();
    stopMeasuring();
    soundCleaned();
}

void SoundPlayerCore::intoRecordState(bool on) {
    m_recordState = on;
    if (on) stopMp3Sound();
}

void SoundPlayerCore::controlVolume(double volume) {
    purgeRetired();
    m_volume = volume;
    if (m_hasSettings && m_sound) m_sound->setVolume(volume);
}

void SoundPlayerCore::controlMp3() {
    m_mp3IsStop = !m_mp3IsStop;
    playMp3(Value(m_mp3Url), m_listeners.list());
}

// Every notice of an output carries the generation of the sound it was made for; releasing
// a sound moves the generation on, so late notices of released outputs are ignored.
void SoundPlayerCore::release() {
    ++m_generation;
    m_loading = false;
    m_playing = false;
    m_hasSettings = false;
    m_recording.reset();
    m_readPos = 0;
    if (m_noticeDepth == 0) {
        m_sound.reset();
        m_samples.reset();
        return;
    }
    // Released from inside one of the outputs' own notices: destroyed once that notice has
    // returned, on the next turn of the scheduler (or at the next call from outside).
    if (m_sound) m_retired.append(std::shared_ptr<void>(std::move(m_sound)));
    if (m_samples) m_retired.append(std::shared_ptr<void>(std::move(m_samples)));
    if (!m_purgeScheduled && !m_retired.isEmpty()) {
        m_purgeScheduled = true;
        std::weak_ptr<bool> alive = m_alive;
        Platform::scheduler().singleShot(0, [this, alive] {
            if (auto a = alive.lock(); a && *a) {
                m_purgeScheduled = false;
                purgeRetired();
            }
        });
    }
}

void SoundPlayerCore::purgeRetired() {
    if (m_noticeDepth == 0) m_retired.clear();
}

void SoundPlayerCore::playRecording(const BytesPtr& buffer) {
    if (!buffer) return;
    m_recording = buffer;
    m_readPos = 0;
    m_samples = Platform::createSampleOutput();
    const quint64 generation = ++m_generation;
    m_samples->onSamples = [this, generation](float* interleaved, int frames) {
        return generation == m_generation ? fillSamples(interleaved, frames) : 0;
    };
    m_samples->onEnded = [this, generation] { onEnded(generation); };
    m_playing = true;
    m_samples->start(1.0); // recordings always play at full volume
}

int SoundPlayerCore::fillSamples(float* interleaved, int frames) {
    if (!m_recording) return 0;
    const QByteArray& data = m_recording->data(); // read in place
    const int wanted = qMin(frames, SampleOutput::kMaxFrames);
    int written = 0;
    while (written < wanted && m_readPos + 4 <= data.size()) {
        const quint32 bits = qFromBigEndian<quint32>(data.constData() + m_readPos);
        float sample;
        std::memcpy(&sample, &bits, sizeof sample);
        interleaved[2 * written] = sample;
        interleaved[2 * written + 1] = sample;
        m_readPos += 4;
        ++written;
    }
    return written;
}

void SoundPlayerCore::playNextListItem() {
    const ArrayPtr list = m_list;
    if (!list || m_listIndex >= list->size()) {
        cleanMp3();
        return;
    }
    const Value item = list->at(m_listIndex++);
    playMp3(item, {}, true);
}

void SoundPlayerCore::startLoad() {
    if (m_mp3Url.isEmpty()) return; // no address: nothing can load
    m_sound = Platform::createSoundOutput();
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_startWhenLoaded = true;
    m_hasSettings = true;
    m_sound->onLoaded = [this, generation] { onLoaded(generation); };
    m_sound->onEnded = [this, generation] { onEnded(generation); };
    m_sound->onError = [this, generation](const QString&) {
        // A sound that cannot be loaded plays nothing and is not reported.
        if (generation == m_generation) m_loading = false;
    };
    m_sound->load(resolveAddress(m_mp3Url));
}

void SoundPlayerCore::onLoaded(quint64 generation) {
    if (generation != m_generation || !m_sound || !m_loading) return;
    m_loading = false;
    if (!m_startWhenLoaded || m_recordState) return;
    ++m_noticeDepth;
    m_playing = true;
    m_sound->play(m_volume);
    if (m_playing && m_rules.reportsProgress && hasEventListener(MP3_PROGRESS)) startMeasuring();
    --m_noticeDepth;
}

void SoundPlayerCore::onEnded(quint64 generation) {
    if (generation != m_generation || !m_playing) return;
    m_playing = false;
    ++m_noticeDepth;
    soundEnded();
    dispatchEvent(MP3_PLAY_FINISH);
    stopMeasuring();
    // A listener that started a sound of its own has abandoned the list (its call moved the
    // generation on); only a list left as it was goes on.
    if (m_listMode && generation == m_generation) playNextListItem();
    --m_noticeDepth;
}

double SoundPlayerCore::mp3ProgressRate() const {
    if (!m_rules.progressOnRead) return m_progressRate;
    if (m_sound) {
        const qint64 length = m_sound->length();
        if (length > 0)
            m_progressRate = double(m_sound->position()) / double(length);
        else if (m_loading)
            m_progressRate = 0; // nothing has played of a file on its way
        else
            m_progressRate = std::numeric_limits<double>::quiet_NaN(); // failed or empty
    } else if (m_samples && m_recording) {
        const qsizetype total = m_recording->data().size() / 4;
        m_progressRate =
            total > 0 ? double(m_readPos / 4) / double(total) : std::numeric_limits<double>::quiet_NaN();
    }
    return m_progressRate;
}

void SoundPlayerCore::startMeasuring() {
    if (m_measuring) return;
    m_measuring = true;
    std::weak_ptr<bool> alive = m_alive;
    m_measureTimer = Platform::scheduler().repeat(kFrameMs, [this, alive] {
        if (auto a = alive.lock(); a && *a) measure();
    });
}

void SoundPlayerCore::stopMeasuring() {
    if (!m_measuring) return;
    m_measuring = false;
    Platform::scheduler().cancel(m_measureTimer);
}

void SoundPlayerCore::measure() {
    if (!m_measuring) return;
    if (!hasEventListener(MP3_PROGRESS) || !m_sound || !m_playing) {
        stopMeasuring();
        return;
    }
    const qint64 length = m_sound->length();
    if (length > 0) m_progressRate = double(m_sound->position()) / double(length);
    if (m_progressRate >= 1) {
        m_progressRate = 1;
        stopMeasuring();
    }
    dispatchEvent(MP3_PROGRESS);
}

void SoundPlayerCore::HeldListeners::hold(EventDispatcher& player, const ListenerList& listeners) {
    if (listeners == m_list) return;
    for (const auto& [type, id] : std::as_const(m_ids))
        player.removeEventListener(type, id);
    m_ids.clear();
    if (listeners)
        for (const Listener& l : *listeners)
            m_ids.append({l.type, player.addEventListener(l.type, l.addFunction)});
    m_list = listeners;
}

// Lesson addresses (server, private storage, package paths such as "Asset/Exam/right.mp3")
// become what a sound output opens: a URL or a local file path. Absolute paths and file
// URLs pass unchanged; an address that leads nowhere is passed as it is and fails quietly.
QString SoundPlayerCore::resolveAddress(const QString& address) {
    if (QDir::isAbsolutePath(address) || address.startsWith(QLatin1String("file:"))) return address;
    const QUrl url = MediaAddress::toUrl(address);
    if (url.isEmpty()) return address;
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}
