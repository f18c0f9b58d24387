// The app's entry point: installs the device services, opens the store and shows the
// application window with the home view.
#include "app/FirstFrame.h"
#include "app/Parlino.h"
#include "core/Config.h"
#include "core/DataFolderLock.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "exam/TextbookPages.h"
#include "lesson/LessonPanels.h"
#include "phonetics/KanaView.h"
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "platform/qt/QtMediaLoader.h"
#include "shell/Style.h"
#include "textbook/ChromeSet.h"
#include "textbook/ParlinoView.h"
#include "threestep/ThreeStepScreens.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>

int main(int argc, char** argv) {
    QElapsedTimer started;
    started.start();
    QApplication app(argc, argv);
    const std::jthread fonts = Parlino::warmFontDatabase();
    QApplication::setApplicationName(QStringLiteral("Parlino"));
    QApplication::setOrganizationName(QStringLiteral("Parlino"));
    const bool exitWhenReady = app.arguments().contains(QStringLiteral("--exit-when-ready"));

    const std::shared_ptr<QtMediaSource> media = QtPlatform::install(QtPlatform::SoundCheck::FirstUse);
    // One app per data folder: a second one would save over the first one's records.
    const DataFolderLock lock(Platform::dataDir());
    if (!lock.isLocked()) {
        std::fprintf(stderr,
                     "parlino: another copy of the app (process %lld) is using the data folder %s; "
                     "this one exits\n",
                     static_cast<long long>(lock.holderPid()), qPrintable(Platform::dataDir()));
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
            QMessageBox::information(nullptr, QStringLiteral("法语入门"),
                                     QStringLiteral("法语入门已经在运行，请使用已打开的窗口。"));
        return 2;
    }
    Parlino::registerFonts();
    Style::deferFontLoading();
    LessonLibrary::registerPanels();
    KanaView::registerScreen();
    ThreeStepScreens::registerAll();
    ChromeSet::install();
    Exam::TextbookPages::install();
    QPointer<ParlinoView> home;
    Parlino window([&home]() { return home = new ParlinoView(nullptr, ParlinoView::StartDialogs::Later); });
    window.setWindowTitle(QStringLiteral("法语入门"));
    // Once the first frame (the splash over the home view) is up, and before the splash goes:
    // the consent dialog is made over the view, the media module is loaded and the sound
    // device looked for, before the learner can reach anything that plays.
    new FirstFrame(&window, [media, &home] {
        if (home) home->openStartDialogs();
        media->backend().checkSoundDevice();
        Style::loadDeferredFonts();
    });
    if (exitWhenReady) {
        // Used by the start-up benchmark and the run checks: quits once the first frame (the
        // splash over the home view, built by then) is painted.
        new FirstFrame(&window, [&started] {
            std::printf("home view ready in %lld ms\n", static_cast<long long>(started.elapsed()));
            FirstFrame::printStamp();
            QApplication::exit(0);
        });
    }
    window.show();
    // A paused app may be ended without notice: the main file then holds every save.
    const QMetaObject::Connection paused =
        QObject::connect(&app, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive) Config::per().checkpoint();
        });

    const int rc = app.exec();
    QObject::disconnect(paused);
    Config::per().save();
    Config::closeStore();
    // The singletons go now, the last made first, while the window and the app still exist:
    // left to the end of the program they would go in the order of their first use, and one
    // could outlive another that it unhooks itself from.
    Singletons::resetAll();
    return rc;
}
