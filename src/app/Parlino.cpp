#include "app/Parlino.h"

#include "app/SplashScreenImageSourcePNG.h"
#include "core/Config.h"
#include "platform/Platform.h"
#include "shell/BackInterfaces.h"
#include "shell/CoverPicture.h"
#include "shell/Style.h"
#include "shell/ViewNavigator.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <future>

Parlino::Parlino(std::function<NavigatorView*()> firstView, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Parlino"));
    // The splash choice is the first use of the screen metrics.
    m_splashName =
        SplashScreenImageSourcePNG::choose(Platform::deviceInfo().osName(), Config::screenHeight());
    resize(int(Config::screenWidth()), int(Config::screenHeight()));
    m_navigator = new ViewNavigator(this);
    m_navigator->setGeometry(rect());

    m_splash = new QLabel(this);
    m_splash->setObjectName(QStringLiteral("splash"));
    m_splash->setAlignment(Qt::AlignCenter);
    const QString file = Platform::package().filePath(SplashScreenImageSourcePNG::pictureFile(m_splashName));
    // Decoded at the size it covers, on a worker while the first view is built; opaque, so the
    // view under it is not painted until it goes.
    const qreal ratio = devicePixelRatioF();
    std::future<QImage> decoded = std::async(
        std::launch::async, [file, pixels = size() * ratio] { return CoverPicture::load(file, pixels); });
    m_splash->setAutoFillBackground(true);
    m_splash->setGeometry(rect());

    qApp->installEventFilter(this);
    m_navigator->pushView(firstView());
    QImage pic = decoded.get();
    if (!pic.isNull()) {
        pic.setDevicePixelRatio(ratio);
        m_splash->setPixmap(QPixmap::fromImage(std::move(pic)));
    }
    m_splash->raise();
    // The splash stays up a moment after the home view is built, then goes.
    Platform::scheduler().singleShot(600, [this]() { hideSplash(); });
}

void Parlino::resizeEvent(QResizeEvent*) {
    m_navigator->setGeometry(rect());
    if (m_splash) m_splash->setGeometry(rect());
}

void Parlino::hideSplash() {
    if (!m_splash) return;
    m_splash->hide();
    m_splash->deleteLater();
    m_splash = nullptr;
}

bool Parlino::isBackKey(const QString& osName, int key) {
    if (osName.contains(QLatin1String("Windows"))) return key == Qt::Key_Space;
    return key == Qt::Key_Back;
}

bool Parlino::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this) return false;
    // Text fields keep their keys on the desktop preview (a phone types through its soft
    // keyboard, which sends no key presses here).
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
        qobject_cast<QPlainTextEdit*>(focus))
        return false;
    if (event->type() == QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isBackKey(Platform::deviceInfo().osName(), key->key()) && !key->isAutoRepeat()) routeBack();
    return true; // the default action of every key is suppressed
}

void Parlino::routeBack() {
    NavigatorView* active = m_navigator->activeView();
    auto* back = dynamic_cast<IAndroidBack*>(active);
    if (!back) return;
    m_nowView = active;
    back->androidBack();
}

void Parlino::registerFonts() {
    // "ff" is the lesson font, "dj" the phonetics font (medium weight, normal style). Both map
    // onto fonts the system packages install, with the CJK font for Chinese. A family missing
    // from the system is passed over by the font matcher, so the list is set without asking the
    // font database (whose first query reads every installed font).
    const QStringList families{QStringLiteral("DejaVu Sans"), Style::appFontFamily};
    QFont::insertSubstitutions(QStringLiteral("ff"), families);
    QFont::insertSubstitutions(QStringLiteral("dj"), families);
    QFont app(Style::appFontFamily);
    app.setPixelSize(15);
    QApplication::setFont(app);
}

std::jthread Parlino::warmFontDatabase() {
    // The first text the home view measures reads the system's font list; reading it here,
    // beside the store's opening and the splash picture, takes it off the first frame's path.
    // The font database serialises its users, so a query made meanwhile waits for the list.
    return std::jthread([] { QFontDatabase::families(); });
}
