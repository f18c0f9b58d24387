/*
 * Builds the app-wide state a test runs on and takes it down again. The constructor goes through
 * restart(), so a first start and a simulated later one take the same path. dataDir is kept across
 * restarts, which is why the store is opened over the same folder each time.
 */
#include "support/TestEnv.h"

#include "BuildSettings.h"
#include "core/Singleton.h"
#include "core/TextTable.h"

#include <optional>

TestEnv::TestEnv(const QString& assets) {
    restart(assets);
}

TestEnv::~TestEnv() {
    // The app-wide objects go before the device services they may still use.
    Singletons::resetAll();
    Platform::reset();
}

void TestEnv::restart(const QString& assets) {
    Singletons::resetAll();
    Platform::reset();
    fakes = FakePlatform::install(assets.isEmpty() ? assetsDir() : assets, dataDir->path());
    Config::openStore(dataDir->path());
}

void TestEnv::reopenStore() {
    Config::closeStore();
    Config::openStore(dataDir->path());
}

QString TestEnv::assetsDir() {
    const QByteArray env = qgetenv("PARLINO_ASSETS_DIR");
    return env.isEmpty() ? QString::fromUtf8(BuildSettings::assetsSourceDir) : QString::fromLocal8Bit(env);
}

QString TestEnv::testDataDir() {
    return QString::fromLocal8Bit(qgetenv("PARLINO_TEST_DATA"));
}

void TestEnv::useLanguage(const QString& languageCode) {
    const std::optional<QByteArray> doc = Platform::package().read(QStringLiteral("language.xml"));
    // qFatal() ends the process, so doc holds a value below.
    if (!doc) qFatal("no language.xml in the package");
    Config::setLanguage(TextTable::fromDocument(*doc, languageCode));
    Config::localLanguage = languageCode;
}
