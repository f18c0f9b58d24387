#pragma once
// A run of the real app for end-to-end tests: the real device services over a private data
// folder, the course media served by a loopback server, the fonts and the lesson panels.
#include "app/Parlino.h"
#include "lesson/LessonPanels.h"
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "support/TestHttpServer.h"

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
} // namespace AppRun
