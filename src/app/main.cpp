// The app's entry point: installs the device services, opens the store and shows the
// application window with the home view.
#include "app/Parlino.h"
#include "core/Config.h"
#include "core/Store.h"
#include "lesson/LessonPanels.h"
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "textbook/ParlinoView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QElapsedTimer started;
    started.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parlino"));
    QApplication::setOrganizationName(QStringLiteral("Parlino"));
    const bool exitWhenReady = app.arguments().contains(QStringLiteral("--exit-when-ready"));

    QtPlatform::install();
    Parlino::registerFonts();
    LessonLibrary::registerPanels();
    Parlino window([]() { return new ParlinoView; });
    window.setWindowTitle(QStringLiteral("法语入门"));
    window.show();

    if (exitWhenReady) {
        // Used by the start-up benchmark and the run checks: the home view is built by now.
        std::printf("home view ready in %lld ms\n", static_cast<long long>(started.elapsed()));
        std::fflush(stdout);
        QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
    }
    const int rc = app.exec();
    Config::per().save();
    Config::closeStore();
    return rc;
}
