#include "platform/fake/FakeSoundOutput.h"

#include "platform/Platform.h"

namespace {
QString num(double v) {
    return QString::number(v, 'g', 6);
}
} // namespace

FakeSoundOutput::FakeSoundOutput(std::shared_ptr<FakeSound> hub) : m_hub(std::move(hub)) {
    m_hub->sounds.append(this);
}

FakeSoundOutput::~FakeSoundOutput() {
    m_hub->journal.append(QStringLiteral("release ") + m_address);
    m_hub->forget(this);
}

void FakeSoundOutput::load(const QString& pathOrUrl) {
    m_address = pathOrUrl;
    m_loaded = false;
    m_playing = false;
    m_position = 0;
    m_hub->journal.append(QStringLiteral("load ") + pathOrUrl);
}

void FakeSoundOutput::play(double volume, int loops) {
    m_volume = volume;
    m_loops = loops;
    m_playing = true;
    m_position = 0;
    m_hub->journal.append(QStringLiteral("play %1 @%2").arg(m_address, num(volume)));
}

void FakeSoundOutput::setVolume(double volume) {
    m_volume = volume;
    m_hub->journal.append(QStringLiteral("volume %1 %2").arg(m_address, num(volume)));
}

void FakeSoundOutput::stop() {
    m_playing = false;
    m_hub->journal.append(QStringLiteral("stop ") + m_address);
}

// Notices are called through copies: the code under test may replace the handlers, or
// release this output, while one of them runs. Nothing of this object is touched after.
void FakeSoundOutput::completeLoad(qint64 lengthMs) {
    m_loaded = true;
    m_length = lengthMs;
    if (auto f = onLoaded) f();
}

void FakeSoundOutput::fail(const QString& message) {
    if (auto f = onError) f(message);
}

void FakeSoundOutput::finish() {
    m_position = m_length;
    m_playing = false;
    if (auto f = onEnded) f();
}

FakeSampleOutput::FakeSampleOutput(std::shared_ptr<FakeSound> hub) : m_hub(std::move(hub)) {
    m_hub->sampleOutputs.append(this);
}

FakeSampleOutput::~FakeSampleOutput() {
    m_hub->journal.append(QStringLiteral("samples release"));
    m_hub->forget(this);
}

void FakeSampleOutput::start(double volume) {
    m_started = true;
    m_volume = volume;
    m_hub->journal.append(QStringLiteral("samples start @") + num(volume));
}

void FakeSampleOutput::setVolume(double volume) {
    m_volume = volume;
    m_hub->journal.append(QStringLiteral("samples volume ") + num(volume));
}

void FakeSampleOutput::stop() {
    m_stopped = true;
    m_hub->journal.append(QStringLiteral("samples stop"));
}

int FakeSampleOutput::pull(int frames) {
    if (!m_started || m_stopped || m_ended || !onSamples) return 0;
    frames = qBound(0, frames, int(kMaxFrames));
    QVector<float> block(2 * frames);
    const int written = onSamples(block.data(), frames);
    block.resize(2 * qBound(0, written, frames));
    received += block;
    answers.append(written);
    if (written < frames) {
        m_ended = true;
        if (auto f = onEnded) f(); // may destroy this object: nothing is touched after
        return written;
    }
    return written;
}

int FakeSampleOutput::pullAll() {
    std::weak_ptr<FakeSound> hub = m_hub;
    int requests = 0;
    // pull() may end in this object's release: look it up again after every request.
    for (FakeSampleOutput* self = this; self;) {
        ++requests;
        const int written = self->pull();
        auto h = hub.lock();
        if (!h || !h->sampleOutputs.contains(self) || written < kMaxFrames || self->m_ended ||
            self->m_stopped)
            break;
    }
    return requests;
}

std::shared_ptr<FakeSound> FakeSound::install() {
    auto hub = std::make_shared<FakeSound>();
    Platform::Services s;
    s.soundOutputFactory = [hub]() -> std::unique_ptr<SoundOutput> {
        return std::make_unique<FakeSoundOutput>(hub);
    };
    s.sampleOutputFactory = [hub]() -> std::unique_ptr<SampleOutput> {
        return std::make_unique<FakeSampleOutput>(hub);
    };
    Platform::install(s);
    return hub;
}

FakeSoundOutput* FakeSound::lastSound() const {
    for (auto it = sounds.crbegin(); it != sounds.crend(); ++it)
        if (*it) return *it;
    return nullptr;
}

FakeSampleOutput* FakeSound::lastSamples() const {
    for (auto it = sampleOutputs.crbegin(); it != sampleOutputs.crend(); ++it)
        if (*it) return *it;
    return nullptr;
}

int FakeSound::liveCount() const {
    int n = 0;
    for (auto* s : sounds)
        n += s ? 1 : 0;
    for (auto* s : sampleOutputs)
        n += s ? 1 : 0;
    return n;
}

void FakeSound::forget(const void* output) {
    for (auto& s : sounds)
        if (s == output) s = nullptr;
    for (auto& s : sampleOutputs)
        if (s == output) s = nullptr;
}
