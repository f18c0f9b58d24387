/*
 * Splits each fake output in two: a live object that the code under test owns, and a view that the
 * hub keeps for the test. Commands to the live object are written into the view and, in order,
 * into the hub's journal. In the other direction the test calls the view, which reaches the
 * handlers through its pointer to the live object. Destroying the live object clears that pointer,
 * so the view can still be inspected afterwards and late calls on it do not reach a dead object.
 */
#include "platform/fake/FakeSoundOutput.h"

#include "platform/Platform.h"

namespace {
// Six significant digits keep journal entries short and predictable: 0.5 is written "0.5", 1 is
// "1" and a third is "0.333333".
QString num(double v) {
    return QString::number(v, 'g', 6);
}
} // namespace

// The outputs the code under test owns. Each writes what it is told into its view, and
// tells the view when it goes.
class LiveSoundOutput : public SoundOutput {
public:
    LiveSoundOutput(std::shared_ptr<FakeSound> hub, std::shared_ptr<FakeSoundOutput> view)
        : m_hub(std::move(hub)), m_view(std::move(view)) {
        // The view gets the hub as a weak link, because the hub's list already owns the view and a
        // strong one would form a cycle.
        m_view->m_hub = m_hub;
        m_view->m_live = this;
    }
    // The release is journaled as well, so a test can check when an output was let go relative to
    // its other commands.
    ~LiveSoundOutput() override {
        m_hub->journal.append(QStringLiteral("release ") + m_view->m_address);
        m_view->m_live = nullptr;
    }

    void load(const QString& pathOrUrl) override {
        m_view->m_address = pathOrUrl;
        m_view->m_loaded = false;
        m_view->m_playing = false;
        m_view->m_position = 0;
        m_hub->journal.append(QStringLiteral("load ") + pathOrUrl);
    }
    void play(double volume, int loops) override {
        m_view->m_volume = volume;
        m_view->m_loops = loops;
        m_view->m_playing = true;
        m_view->m_position = 0;
        m_hub->journal.append(QStringLiteral("play %1 @%2").arg(m_view->m_address, num(volume)));
    }
    void setVolume(double volume) override {
        m_view->m_volume = volume;
        m_hub->journal.append(QStringLiteral("volume %1 %2").arg(m_view->m_address, num(volume)));
    }
    void stop() override {
        m_view->m_playing = false;
        m_hub->journal.append(QStringLiteral("stop ") + m_view->m_address);
    }
    bool isLoaded() const override { return m_view->m_loaded; }
    qint64 position() const override { return m_view->m_position; }
    qint64 length() const override { return m_view->m_length; }

private:
    std::shared_ptr<FakeSound> m_hub;
    std::shared_ptr<FakeSoundOutput> m_view;
};

class LiveSampleOutput : public SampleOutput {
public:
    LiveSampleOutput(std::shared_ptr<FakeSound> hub, std::shared_ptr<FakeSampleOutput> view)
        : m_hub(std::move(hub)), m_view(std::move(view)) {
        m_view->m_hub = m_hub;
        m_view->m_live = this;
    }
    ~LiveSampleOutput() override {
        m_hub->journal.append(QStringLiteral("samples release"));
        m_view->m_live = nullptr;
    }

    void start(double volume) override {
        m_view->m_started = true;
        m_view->m_volume = volume;
        m_hub->journal.append(QStringLiteral("samples start @") + num(volume));
    }
    void setVolume(double volume) override {
        m_view->m_volume = volume;
        m_hub->journal.append(QStringLiteral("samples volume ") + num(volume));
    }
    void stop() override {
        m_view->m_stopped = true;
        m_hub->journal.append(QStringLiteral("samples stop"));
    }

private:
    std::shared_ptr<FakeSound> m_hub;
    std::shared_ptr<FakeSampleOutput> m_view;
};

// Guards the calls a test makes on a view. After the release it journals the attempt, such as
// "finish after release" with the address, and the caller then does nothing.
bool FakeSoundOutput::reachable(const char* call) const {
    if (m_live) return true;
    if (auto hub = m_hub.lock())
        hub->journal.append(QStringLiteral("%1 after release %2").arg(QLatin1String(call), m_address));
    return false;
}

// Notices are called through copies: the code under test may replace the handlers, or
// release the output, while one of them runs. Nothing of the output is touched after.
void FakeSoundOutput::completeLoad(qint64 lengthMs) {
    if (!reachable("completeLoad")) return;
    // Set before the handler runs, so isLoaded() and length() already answer correctly inside
    // onLoaded.
    m_loaded = true;
    m_length = lengthMs;
    if (auto f = m_live->onLoaded) f();
}

void FakeSoundOutput::fail(const QString& message) {
    if (!reachable("fail")) return;
    if (auto f = m_live->onError) f(message);
}

void FakeSoundOutput::setPosition(qint64 ms) {
    if (reachable("setPosition")) m_position = ms;
}

void FakeSoundOutput::finish() {
    if (!reachable("finish")) return;
    // The state is settled before onEnded: a handler that calls play() again leaves the view
    // playing at position 0, and nothing here overwrites that.
    m_position = m_length;
    m_playing = false;
    if (auto f = m_live->onEnded) f();
}

// Plays the part of the audio device asking for one block. An output that is not started, is
// stopped or has ended, or has no handler, answers 0 and records nothing.
int FakeSampleOutput::pull(int frames) {
    if (!m_live) {
        if (auto hub = m_hub.lock()) hub->journal.append(QStringLiteral("pull after samples release"));
        return 0;
    }
    if (!m_started || m_stopped || m_ended || !m_live->onSamples) return 0;
    frames = qBound(0, frames, int(SampleOutput::kMaxFrames));
    QVector<float> block(2 * frames);
    const int written = m_live->onSamples(block.data(), frames);
    // Keeps only the frames written, at two floats each: 3000 frames out of 8192 leave 6000
    // floats. The bound guards the resize against a negative or too large answer, while answers
    // keeps the raw number.
    block.resize(2 * qBound(0, written, frames));
    received += block;
    answers.append(written);
    // A short answer ends the sound, so m_ended is set before the handler is told and later pulls
    // give 0.
    if (written < frames) {
        m_ended = true;
        if (auto f = m_live->onEnded) f(); // may release the output
    }
    return written;
}

int FakeSampleOutput::pullAll() {
    int requests = 0;
    for (;;) {
        // Counted before the pull, so the last, short request is included and an output already
        // released or stopped still gives 1.
        ++requests;
        const int written = pull();
        if (!m_live || written < SampleOutput::kMaxFrames || m_ended || m_stopped) break;
    }
    return requests;
}

std::shared_ptr<FakeSound> FakeSound::install() {
    auto hub = std::make_shared<FakeSound>();
    Platform::Services s;
    // The factories share ownership of the hub, which keeps it alive while they are installed.
    // Each call files a new view in the hub and gives the caller the only owning pointer to the
    // live half.
    s.soundOutputFactory = [hub]() -> std::unique_ptr<SoundOutput> {
        auto view = std::make_shared<FakeSoundOutput>();
        hub->sounds.append(view);
        return std::make_unique<LiveSoundOutput>(hub, view);
    };
    s.sampleOutputFactory = [hub]() -> std::unique_ptr<SampleOutput> {
        auto view = std::make_shared<FakeSampleOutput>();
        hub->sampleOutputs.append(view);
        return std::make_unique<LiveSampleOutput>(hub, view);
    };
    Platform::install(s);
    return hub;
}

// Searches from the newest back, past released outputs. The hub keeps ownership of the result,
// which is null when none is alive.
FakeSoundOutput* FakeSound::lastSound() const {
    for (auto it = sounds.crbegin(); it != sounds.crend(); ++it)
        if (!(*it)->isReleased()) return it->get();
    return nullptr;
}

FakeSampleOutput* FakeSound::lastSamples() const {
    for (auto it = sampleOutputs.crbegin(); it != sampleOutputs.crend(); ++it)
        if (!(*it)->isReleased()) return it->get();
    return nullptr;
}

int FakeSound::liveCount() const {
    int n = 0;
    for (const auto& s : sounds)
        n += s->isReleased() ? 0 : 1;
    for (const auto& s : sampleOutputs)
        n += s->isReleased() ? 0 : 1;
    return n;
}
