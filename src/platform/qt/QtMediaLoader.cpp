/*
 * Puts off loading media until something asks for it. The first call of backend() settles the
 * choice for the life of the source: a back end from the maker or the module, else one whose
 * objects do nothing but report failure, so callers get a reference and have no null to test for.
 * The microphone and camera wrappers share that source, make their real object on demand and
 * forward its notices to the handler set on the wrapper at that moment. Nothing here locks, so
 * calls that may be the first must come from one thread.
 */
#include "platform/qt/QtMediaLoader.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {

// Without media every notice still comes from the event loop, as the real ones do, and not
// after its object has gone.
class Later {
public:
    // m_context is the timer's context object, so Qt drops a pending call once it is destroyed.
    // That is what lets callers capture their own this: each holds its Later as a member.
    template <typename F> void post(F f) { QTimer::singleShot(0, &m_context, std::move(f)); }

private:
    QObject m_context;
};

const QString kNoMedia = QStringLiteral("media is off: the media module could not be loaded");

class NoSoundOutput : public SoundOutput {
public:
    void load(const QString&) override {
        m_later.post([this] {
            // The handler is looked up when the notice fires, so one set after load() but before
            // the event loop turns is still told.
            if (onError) onError(kNoMedia);
        });
    }
    void play(double, int) override {}
    void setVolume(double) override {}
    void stop() override {}
    bool isLoaded() const override { return false; }
    qint64 position() const override { return 0; }
    qint64 length() const override { return 0; }

private:
    Later m_later;
};

class NoSampleOutput : public SampleOutput {
public:
    void start(double) override {
        // The end is posted and not called from here, so an onEnded handler that starts the next
        // sample does not recurse into start().
        m_later.post([this] {
            if (onEnded) onEnded();
        });
    }
    void setVolume(double) override {}
    void stop() override {}

private:
    Later m_later;
};

class NoVideoStream : public VideoStream {
public:
    void play(const QString&) override {
        m_later.post([this] {
            if (onStatus) onStatus(QStringLiteral("NetStream.Play.StreamNotFound"));
        });
    }
    void pause() override {}
    void resume() override {}
    void seek(qint64) override {}
    void close() override {}
    qint64 position() const override { return 0; }
    qint64 duration() const override { return 0; }
    // The caller gets a blank widget to lay out as usual. The parent owns it by Qt's rule; with a
    // null parent the caller does.
    QWidget* createSurface(QWidget* parent) override { return new QWidget(parent); }

private:
    Later m_later;
};

class NoMicrophone : public Microphone {
public:
    bool isSupported() const override { return false; }
    Permission permission() const override { return Permission::Denied; }
    void requestPermission() override {
        m_later.post([this] {
            // Calls a copy of the handler, which may therefore clear or replace onPermission while
            // it runs.
            if (auto answer = onPermission) answer(Permission::Denied);
        });
    }
    void setGain(double) override {}
    void setSilenceLevel(double) override {}

protected:
    bool start() override { return false; }
    void stop() override {}

private:
    Later m_later;
};

class NoCamera : public Camera {
public:
    bool isSupported() const override { return false; }
    bool select(const QString&) override { return false; }
    bool isSelected() const override { return false; }
    Permission permission() const override { return Permission::Denied; }
    void requestPermission(std::function<void(bool)> answer) override {
        // The answer moves into the posted call. If this camera is destroyed before the event loop
        // turns, the answer is dropped uncalled.
        m_later.post([answer = std::move(answer)] {
            if (answer) answer(false);
        });
    }
    void setMode(int, int, int) override {}
    void setQuality(int, int) override {}
    void attach() override {}
    void detach() override {}
    bool isAttached() const override { return false; }

private:
    Later m_later;
};

// Each maker returns an object and not null, so users of a back end need no special case for a
// host without media.
class NoMedia : public QtMediaBackend {
public:
    bool checkSoundDevice() override { return false; }
    std::unique_ptr<SoundOutput> makeSoundOutput() override { return std::make_unique<NoSoundOutput>(); }
    std::unique_ptr<SampleOutput> makeSampleOutput() override { return std::make_unique<NoSampleOutput>(); }
    std::unique_ptr<VideoStream> makeVideoStream() override { return std::make_unique<NoVideoStream>(); }
    std::unique_ptr<Microphone> makeMicrophone() override { return std::make_unique<NoMicrophone>(); }
    std::unique_ptr<Camera> makeCamera() override { return std::make_unique<NoCamera>(); }
};

} // namespace

QtMediaSource::QtMediaSource(QtMediaMaker maker) : m_maker(maker) {}

QtMediaSource::~QtMediaSource() = default;

// Once a back end is held, every call returns it at the first line. A failed load is therefore not
// tried again: the back end without media stays as long as this source does.
QtMediaBackend& QtMediaSource::backend() {
    if (m_backend) return *m_backend;
    QtMediaHost host;
    host.http = &Platform::http;
    // A maker replaces the module search altogether. If it returns null, the back end without
    // media is used, but no module is tried and no warning is printed.
    if (m_maker) {
        m_backend = m_maker(host);
    } else {
        QString error;
        m_backend = loadModule(moduleCandidates(), host, &error);
        if (!m_backend) {
            qWarning("parlino: %s (%s); there is no sound, video, microphone or camera", qPrintable(kNoMedia),
                     qPrintable(error));
        }
    }
    if (!m_backend) {
        m_backend = unavailable();
        m_unavailable = true;
    }
    return *m_backend;
}

QStringList QtMediaSource::moduleCandidates() {
    QStringList files;
    const QString given = qEnvironmentVariable("PARLINO_MEDIA_MODULE");
    // A path from the environment is the whole list. If it is wrong, the result is no media, not a
    // different module picked up unnoticed.
    if (!given.isEmpty()) return {given};
    files << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libparlino_media.so"));
#ifdef PARLINO_MEDIA_MODULE_BUILT
    const QString built = QStringLiteral(PARLINO_MEDIA_MODULE_BUILT);
    // The build may have put the module beside the app; the same path is then listed once, so a
    // failure is not tried and reported twice.
    if (!files.contains(built)) files << built;
#endif
    return files;
}

// Each candidate that fails adds one reason, and the reasons are joined only when all have failed:
// two missing files a and b give "a: no such file; b: no such file". On success error is left
// untouched, and it may be null.
std::unique_ptr<QtMediaBackend> QtMediaSource::loadModule(const QStringList& candidates,
                                                          const QtMediaHost& host, QString* error) {
    QStringList why;
    for (const QString& file : candidates) {
        if (!QFileInfo::exists(file)) {
            why << QStringLiteral("%1: no such file").arg(file);
            continue;
        }
        // Loaded for good: the objects it makes may live to the end of the program.
        QLibrary library(file);
        // The hint has to be set before resolve(), which loads the library if it is not loaded
        // yet.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        const auto entry = reinterpret_cast<QtMediaEntry>(library.resolve(kMediaEntry));
        // resolve() gives null both when the file cannot be loaded and when it lacks the entry
        // point; errorString() tells which.
        if (!entry) {
            why << library.errorString();
            continue;
        }
        // The entry point hands over a raw pointer, owned by this side from here on. A null sends
        // the search to the next file, though the library just tried stays loaded.
        if (QtMediaBackend* made = entry(&host)) return std::unique_ptr<QtMediaBackend>(made);
        why << QStringLiteral("%1: made no back end").arg(file);
    }
    if (error) *error = why.isEmpty() ? QStringLiteral("no file to look at") : why.join(QStringLiteral("; "));
    return nullptr;
}

std::unique_ptr<QtMediaBackend> QtMediaSource::unavailable() {
    return std::make_unique<NoMedia>();
}

LazyMicrophone::LazyMicrophone(std::shared_ptr<QtMediaSource> source) : m_source(std::move(source)) {}

// The hold is released while the real microphone still exists. The forwarder is then cleared
// because it captures this, and must not be called while the members are being destroyed.
LazyMicrophone::~LazyMicrophone() {
    m_held.reset();
    if (m_real) m_real->onPermission = nullptr;
}

// Const because a query such as isSupported() may be the first call, which is why m_real is
// mutable and the forwarder needs the const_cast. Even such a query can load the module.
Microphone& LazyMicrophone::real() const {
    if (!m_real) {
        m_real = m_source->backend().makeMicrophone();
        auto* self = const_cast<LazyMicrophone*>(this);
        m_real->onPermission = [self](Permission answer) {
            if (auto handler = self->onPermission) handler(answer);
        };
    }
    return *m_real;
}

bool LazyMicrophone::isSupported() const {
    return real().isSupported();
}

Microphone::Permission LazyMicrophone::permission() const {
    return real().permission();
}

void LazyMicrophone::requestPermission() {
    real().requestPermission();
}

void LazyMicrophone::setGain(double gain) {
    real().setGain(gain);
}

void LazyMicrophone::setSilenceLevel(double level) {
    real().setSilenceLevel(level);
}

bool LazyMicrophone::start() {
    // Subscribed anew at every start, as a listener of the real microphone would be: a device
    // that stopped by itself is tried again, and the old hold goes only once the new one is
    // taken, so a running capture never stops in between.
    std::unique_ptr<Subscription> fresh =
        real().subscribe([this](const float* samples, int count) { deliver(samples, count); });
    // If subscribe() gave null, this lets the old hold go as well, so m_held is set exactly when
    // start() returns true.
    m_held = std::move(fresh);
    return m_held != nullptr;
}

// Only the subscription goes. m_real is kept, so the next start() subscribes to the same
// microphone object.
void LazyMicrophone::stop() {
    m_held.reset();
}

LazyCamera::LazyCamera(std::shared_ptr<QtMediaSource> source) : m_source(std::move(source)) {}

// Both forwarders capture this, so they are cleared before m_real is destroyed. A camera that was
// never made has none to clear.
LazyCamera::~LazyCamera() {
    if (!m_real) return;
    m_real->onFrame = nullptr;
    m_real->onActivity = nullptr;
}

Camera& LazyCamera::real() const {
    if (!m_real) {
        m_real = m_source->backend().makeCamera();
        auto* self = const_cast<LazyCamera*>(this);
        m_real->onFrame = [self](const QImage& frame) {
            if (auto handler = self->onFrame) handler(frame);
        };
        m_real->onActivity = [self] {
            if (auto handler = self->onActivity) handler();
        };
    }
    return *m_real;
}

bool LazyCamera::isSupported() const {
    return real().isSupported();
}

bool LazyCamera::select(const QString& name) {
    return real().select(name);
}

// Answered without real(): a camera not yet made cannot have been selected, and asking should not
// load the module.
bool LazyCamera::isSelected() const {
    return m_real && m_real->isSelected();
}

Camera::Permission LazyCamera::permission() const {
    return real().permission();
}

void LazyCamera::requestPermission(std::function<void(bool granted)> answer) {
    real().requestPermission(std::move(answer));
}

void LazyCamera::setMode(int width, int height, int fps) {
    real().setMode(width, height, fps);
}

void LazyCamera::setQuality(int bandwidth, int quality) {
    real().setQuality(bandwidth, quality);
}

void LazyCamera::attach() {
    real().attach();
}

// Before the camera is made there is nothing to detach, so none is made just for this.
void LazyCamera::detach() {
    if (m_real) m_real->detach();
}

bool LazyCamera::isAttached() const {
    return m_real && m_real->isAttached();
}
