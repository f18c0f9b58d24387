/*
 * Holds one process-wide set of shared services and factories and hands the services out by
 * reference. The service accessors go through need(), which ends the program and names what is
 * lacking when nothing was installed, so install() has to come before the first use. A reference
 * stays good only while some owner still shares that object, since install() and reset() drop the
 * registry's own share. The data folder lookup and the checks on relative paths and URL origins do
 * not depend on the registry.
 */
#include "platform/Platform.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

namespace {
// Built on the first call, so it is ready even for code that runs during static initialization.
Platform::Services& current() {
    static Platform::Services s;
    return s;
}
template <class T> T& need(const std::shared_ptr<T>& p, const char* what) {
    if (!p) qFatal("Platform: no %s installed", what);
    return *p;
}
} // namespace

namespace Platform {
Scheduler& scheduler() {
    return need(current().scheduler, "scheduler");
}
HttpClient& http() {
    return need(current().http, "http client");
}
Package& package() {
    return need(current().package, "package");
}
MediaFiles& mediaFiles() {
    return need(current().mediaFiles, "media files");
}
DeviceInfo& deviceInfo() {
    return need(current().deviceInfo, "device info");
}
NativeExtension& nativeExtension() {
    return need(current().nativeExtension, "native extension");
}
Microphone& microphone() {
    return need(current().microphone, "microphone");
}
// Lets a caller ask first, since microphone() ends the program when none is installed.
bool hasMicrophone() {
    return current().microphone != nullptr;
}
Camera& camera() {
    return need(current().camera, "camera");
}
Orientation& orientation() {
    return need(current().orientation, "orientation");
}
KeepAwake& keepAwake() {
    return need(current().keepAwake, "keep-awake");
}
SoftKeyboard& softKeyboard() {
    return need(current().softKeyboard, "soft keyboard");
}

std::unique_ptr<SoundOutput> createSoundOutput() {
    if (!current().soundOutputFactory) qFatal("Platform: no sound output installed");
    return current().soundOutputFactory();
}
std::unique_ptr<SampleOutput> createSampleOutput() {
    if (!current().sampleOutputFactory) qFatal("Platform: no sample output installed");
    return current().sampleOutputFactory();
}
std::unique_ptr<VideoStream> createVideoStream() {
    if (!current().videoStreamFactory) qFatal("Platform: no video stream installed");
    return current().videoStreamFactory();
}

// Merges member by member: FakeSound::install() fills only the two sound factories, and a
// scheduler installed earlier stays. An empty member therefore cannot remove a service; that takes
// reset().
void install(const Services& s) {
    Services& c = current();
    auto take = [](auto& dst, const auto& src) {
        if (src) dst = src;
    };
    take(c.scheduler, s.scheduler);
    take(c.http, s.http);
    take(c.package, s.package);
    take(c.mediaFiles, s.mediaFiles);
    take(c.deviceInfo, s.deviceInfo);
    take(c.nativeExtension, s.nativeExtension);
    take(c.microphone, s.microphone);
    take(c.camera, s.camera);
    take(c.orientation, s.orientation);
    take(c.keepAwake, s.keepAwake);
    take(c.softKeyboard, s.softKeyboard);
    take(c.soundOutputFactory, s.soundOutputFactory);
    take(c.sampleOutputFactory, s.sampleOutputFactory);
    take(c.videoStreamFactory, s.videoStreamFactory);
}

void reset() {
    current() = Services{};
}

QString dataDir() {
    // Read at each call, so a change of the variable counts from the next call on. A variable set
    // to nothing is treated as unset.
    const QByteArray env = qgetenv("PARLINO_DATA_DIR");
    QString dir = env.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                : QString::fromLocal8Bit(env);
    QDir().mkpath(dir);
    return dir;
}
} // namespace Platform

bool MediaFiles::isSafeRelative(const QString& relativePath) {
    if (relativePath.isEmpty() || QDir::isAbsolutePath(relativePath) || relativePath.startsWith(u'/') ||
        relativePath.startsWith(u'\\') || relativePath.contains(u'\\') || relativePath.contains(QChar(0)))
        return false;
    // Resolving the dots first exposes a climb in the middle: "a/../../b" becomes "../b" and is
    // refused, while "a/../b" becomes "b" and passes. "a/.." becomes ".", the folder itself, and
    // is refused too.
    const QString clean = QDir::cleanPath(relativePath);
    return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../")) &&
           clean != QLatin1String(".");
}

bool HttpClient::sameOrigin(const QUrl& a, const QUrl& b) {
    const QString scheme = a.scheme().toLower();
    // Makes an https URL without a port equal to one that spells out 443. Under other schemes a
    // missing port stays -1 and matches only another missing one.
    const int defaultPort = scheme == QLatin1String("https")  ? 443
                            : scheme == QLatin1String("http") ? 80
                                                              : -1;
    // The default taken from a's scheme also fits b, because the schemes have been found equal
    // before the ports are compared. An empty scheme, as in a relative URL, matches nothing.
    return !scheme.isEmpty() && scheme == b.scheme().toLower() &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort) == b.port(defaultPort);
}
