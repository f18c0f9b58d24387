#pragma once
// Installs test doubles: a virtual clock, a fake device ("Windows", 414 x 896), a fake
// native extension, orientation, keep-awake, soft keyboard, camera (none), video streams and
// microphone (one, permission granted), packaged files from a folder and private storage in a
// folder.
#include "platform/fake/FakeDevice.h"
#include "platform/fake/FakeMicrophone.h"
#include "platform/fake/FakeScheduler.h"
#include "platform/fake/FakeVideoStream.h"

#include <memory>

struct FakePlatform {
    std::shared_ptr<FakeScheduler> scheduler;
    std::shared_ptr<FakeDeviceInfo> device;
    std::shared_ptr<FakeNativeExtension> native;
    std::shared_ptr<FakeOrientation> orientation;
    std::shared_ptr<FakeKeepAwake> keepAwake;
    std::shared_ptr<FakeSoftKeyboard> softKeyboard;
    std::shared_ptr<FakeCamera> camera;
    /// The video streams made through Platform::createVideoStream().
    std::shared_ptr<FakeVideoStreams> videos;
    std::shared_ptr<FakeMicrophone> microphone;

    /// assetsDir: packaged files; dataDir: private storage. The real HTTP client is used
    /// (tests talk to loopback servers).
    static FakePlatform install(const QString& assetsDir, const QString& dataDir);
};
