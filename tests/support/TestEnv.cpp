#include "support/TestEnv.h"

#include "BuildSettings.h"

TestEnv::TestEnv(const QString& assets) {
    Config::resetForTests();
    Platform::reset();
    fakes = FakePlatform::install(assets.isEmpty() ? assetsDir() : assets, dataDir->path());
    Config::openStore(dataDir->path());
}

TestEnv::~TestEnv() {
    Config::resetForTests();
    Platform::reset();
}

void TestEnv::restart(const QString& assets) {
    Config::resetForTests();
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
