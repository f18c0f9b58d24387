#pragma once
// A run of the real app for end-to-end tests: the real device services over a private data
// folder, the course media served by a loopback server, the fonts and the lesson panels.
#include "app/Parlino.h"
#include "lesson/LessonPanels.h"
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "shell/ViewNavigator.h"
#include "support/TestHttpServer.h"
#include "textbook/ClassListView.h"
#include "textbook/HomePageList.h"
#include "textbook/HomePageRender.h"
#include "textbook/ParlinoView.h"

#include <QTemporaryDir>
#include <QtTest>

namespace AppRun {
/// Points the app at the server (media base and switch file) and the data folder, then
/// installs the real device services, the fonts and the lesson panels.
inline void start(const TestHttpServer& server, const QTemporaryDir& dataDir) {
    qputenv("PARLINO_DATA_DIR", dataDir.path().toUtf8());
    qputenv("PARLINO_MEDIA_BASE", (server.baseUrl() + "/newClass/").toUtf8());
    qputenv("PARLINO_SWITCH_URL", (server.baseUrl() + "/parlino/news/switch.xml").toUtf8());
    qunsetenv("PARLINO_FORM_CREDENTIAL");
    QtPlatform::install();
    Parlino::registerFonts();
    LessonLibrary::registerPanels();
}

/// The course media folder of the source tree.
inline QString mediaRoot() {
    return qEnvironmentVariable("PARLINO_SOURCE_DIR") + "/media";
}

/// Shows the window at the phone size (unless it is shown) and waits until its home view lists
/// more than `rows` rows; `home` is the home view. A failed check leaves the test failed.
inline void showHome(Parlino& window, ParlinoView*& home, int rows) {
    if (!window.isVisible()) {
        window.resize(414, 896);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    home = dynamic_cast<ParlinoView*>(window.navigator()->activeView());
    QVERIFY(home);
    QTRY_VERIFY(home->homePageList->renders().size() > rows);
}

/// From the home view (shown first if need be), taps the row of book `book`; `list` is the
/// lesson list it opens.
inline void openBook(Parlino& window, int book, ClassListView*& list) {
    ParlinoView* home = nullptr;
    showHome(window, home, book);
    if (QTest::currentTestFailed()) return;
    HomePageRender* bookRow = home->homePageList->renders().at(book);
    home->homePageList->ensureWidgetVisible(bookRow);
    QTest::mouseClick(bookRow, Qt::LeftButton, {}, bookRow->rect().center());
    list = dynamic_cast<ClassListView*>(window.navigator()->activeView());
    QVERIFY2(list, qPrintable(QStringLiteral("book %1 opens its lesson list").arg(book)));
}
} // namespace AppRun
