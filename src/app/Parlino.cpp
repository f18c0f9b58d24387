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
    // Decoded at the size it covers; opaque, so the view under it is not painted until it goes.
    const qreal ratio = devicePixelRatioF();
    QImage pic = CoverPicture::load(file, size() * ratio);
    if (!pic.isNull()) {
        pic.setDevicePixelRatio(ratio);
        m_splash->setPixmap(QPixmap::fromImage(std::move(pic)));
    }
    m_splash->setAutoFillBackground(true);
    m_splash->setGeometry(rect());
    m_splash->raise();

    qApp->installEventFilter(this);
    m_navigator->pushView(firstView());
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
    // onto fonts the system packages install, with the CJK font for Chinese.
    const QString latin = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))
                              ? QStringLiteral("DejaVu Sans")
                              : QString();
    QStringList ff, dj;
    if (!latin.isEmpty()) ff << latin, dj << latin;
    ff << Style::appFontFamily;
    dj << Style::appFontFamily;
    QFont::insertSubstitutions(QStringLiteral("ff"), ff);
    QFont::insertSubstitutions(QStringLiteral("dj"), dj);
    QFont app(Style::appFontFamily);
    app.setPixelSize(15);
    QApplication::setFont(app);
}
