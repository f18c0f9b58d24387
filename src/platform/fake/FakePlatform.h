#pragma once
// Installs test doubles: a virtual clock, a fake device ("Windows", 414 x 896), a fake
// native extension, packaged files from a folder and private storage in a folder.
#include "platform/fake/FakeDevice.h"
#include "platform/fake/FakeScheduler.h"

#include <memory>

struct FakePlatform {
    std::shared_ptr<FakeScheduler> scheduler;
    std::shared_ptr<FakeDeviceInfo> device;
    std::shared_ptr<FakeNativeExtension> native;

    /// assetsDir: packaged files; dataDir: private storage. The real HTTP client is used
    /// (tests talk to loopback servers).
    static FakePlatform install(const QString& assetsDir, const QString& dataDir);
};
