/*
 * Assembles the desktop services and hands them to Platform in one step. The plain services are
 * built at once, while sound, video, microphone and camera go through one shared media source,
 * which their factories and lazy wrappers receive. Notices and toasts rely on the Qt event loop,
 * so a QApplication has to be running for them to work.
 */
#include "platform/qt/QtDevice.h"

#include "platform/Platform.h"
#include "platform/qt/QtHttpClient.h"
#include "platform/qt/QtMediaFiles.h"
#include "platform/qt/QtMediaLoader.h"
#include "platform/qt/QtPackage.h"
#include "platform/qt/QtScheduler.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

QString QtDeviceInfo::osName() const {
    // Every desktop OS is a "desktop preview" host and follows the Windows host rules.
    const QByteArray forced = qgetenv("PARLINO_OS_NAME");
    // A variable set to an empty string counts as unset.
    if (!forced.isEmpty()) return QString::fromUtf8(forced);
    return QStringLiteral("Windows (desktop preview on %1)").arg(QSysInfo::prettyProductName());
}

QSize QtDeviceInfo::screenResolution() const {
    // Qt gives the size in device-independent pixels; the ratio turns it into physical ones, so
    // 1280x720 at 1.5 becomes 1920x1080.
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->size() * s->devicePixelRatio();
    return {};
}

QByteArray QtDeviceInfo::appDescriptor() const {
    return Platform::package().read(QStringLiteral("Parlino-app.xml")).value_or(QByteArray());
}

void QtDeviceInfo::openUrl(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

void QtDeviceInfo::exitApp() {
    // This returns to the caller; the event loop ends once control is back in it.
    QCoreApplication::exit(0);
}

// An empty string means the call was handled, nullopt that it was not, which includes a toast with
// no arguments or no window to show it on.
std::optional<QString> QtNativeExtension::call(const QString& function, const QStringList& args) {
    if (function == QLatin1String("showAndroidTips") && !args.isEmpty()) {
        QWidget* host = QApplication::activeWindow();
        if (!host && !QApplication::topLevelWidgets().isEmpty())
            host = QApplication::topLevelWidgets().first();
        if (!host) return std::nullopt;
        auto* toast = new QLabel(host);
        toast->setTextFormat(Qt::PlainText);
        toast->setText(args.first());
        toast->setObjectName(QStringLiteral("nativeToast"));
        toast->setAlignment(Qt::AlignCenter);
        toast->setWordWrap(true);
        toast->setStyleSheet(QStringLiteral("background: rgba(0,0,0,180); color: white; border-radius: 8px;"
                                            "padding: 10px; font-size: 15px;"));
        const int w = host->width() * 7 / 10;
        // The width is fixed before adjustSize(), so the height fits the wrapped text. A 1000x800
        // host gives a 700 wide toast at x 150, y 600.
        toast->setFixedWidth(w);
        toast->adjustSize();
        toast->move((host->width() - w) / 2, host->height() * 3 / 4);
        toast->show();
        toast->raise();
        // The toast is the timer's context object: if its host window is destroyed first, the
        // toast goes with it and the timer does nothing.
        QTimer::singleShot(2000, toast, &QObject::deleteLater);
        return QString();
    }
    return std::nullopt; // no native extension on the desktop
}

void QtOrientation::setLandscape(bool landscape) {
    m_landscape = landscape;
    // The desktop window has no orientation: the player resizes it, after the turn as a
    // device's stage would resize.
    QTimer::singleShot(0, qApp, [alive = std::weak_ptr<bool>(m_alive), this] {
        // The timer's context is qApp, which does not end with this object, so the weak pointer
        // tells whether `this` still exists before it is touched.
        if (alive.lock() && onResized) onResized();
    });
}

std::shared_ptr<QtMediaSource> QtPlatform::install(SoundCheck soundCheck, QtMediaMaker media) {
    auto source = std::make_shared<QtMediaSource>(media);
    // Before anything plays: without a sound device, sounds play on quietly. Every sound and
    // video made through the services looks first, so a later look is never too late.
    if (soundCheck == SoundCheck::Now) source->backend().checkSoundDevice();
    Platform::Services s;
    s.scheduler = std::make_shared<QtScheduler>();
    s.http = std::make_shared<QtHttpClient>();
    s.package = std::make_shared<QtPackage>();
    s.mediaFiles = std::make_shared<QtMediaFiles>(Platform::dataDir());
    s.deviceInfo = std::make_shared<QtDeviceInfo>();
    s.nativeExtension = std::make_shared<QtNativeExtension>();
    s.orientation = std::make_shared<QtOrientation>();
    s.keepAwake = std::make_shared<QtKeepAwake>();
    s.softKeyboard = std::make_shared<QtSoftKeyboard>();
    s.camera = std::make_shared<LazyCamera>(source);
    s.microphone = std::make_shared<LazyMicrophone>(source);
    // Each factory captures its own reference to the source, so the back end stays available while
    // the services hold them, even if the caller drops the returned pointer.
    s.soundOutputFactory = [source] { return source->backend().makeSoundOutput(); };
    s.sampleOutputFactory = [source] { return source->backend().makeSampleOutput(); };
    s.videoStreamFactory = [source] { return source->backend().makeVideoStream(); };
    Platform::install(s);
    return source;
}
