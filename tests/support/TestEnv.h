#pragma once
// Helpers shared by the tests: a fresh data folder per test case and the standard doubles.
#include "core/Config.h"
#include "platform/Platform.h"
#include "platform/fake/FakePlatform.h"

#include <QTemporaryDir>
#include <memory>

struct TestEnv {
    std::unique_ptr<QTemporaryDir> dataDir = std::make_unique<QTemporaryDir>();
    FakePlatform fakes;

    /// Forgets every singleton and class-wide value (Singletons::resetAll()), installs the
    /// doubles over the packaged assets (or assetsDir) and opens a new empty store. The
    /// destructor forgets them again.
    explicit TestEnv(const QString& assetsDir = {});
    ~TestEnv();
    QString dataPath() const { return dataDir->path(); }
    /// The device the app runs on: its system's name and screen (before screens are made).
    void pretend(const QString& os, QSize screen) {
        fakes.device->os = os;
        fakes.device->resolution = screen;
    }
    /// Closes and reopens the store on the same file, as a restart would.
    void reopenStore();
    /// A new start of the app over the same data folder: every singleton and class-wide value
    /// is forgotten, the device services are set up afresh (over assetsDir, or the packaged
    /// assets) and the store is reopened.
    void restart(const QString& assetsDir = {});

    /// Sets the packaged UI text table, as the app does at start-up.
    static void useLanguage(const QString& languageCode = QStringLiteral("cn"));
    static QString assetsDir();   // PARLINO_ASSETS_DIR or the source tree's assets
    static QString testDataDir(); // this area's tests/<area>/data
};
