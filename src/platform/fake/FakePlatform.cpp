/*
 * Builds the doubles, puts them in the registry beside the real Qt services for HTTP, packaged
 * files and storage, and returns handles to the same doubles. A test drives a double through its
 * handle while the code under test reaches that object through Platform.
 */
#include "platform/fake/FakePlatform.h"

#include "platform/Platform.h"
#include "platform/qt/QtHttpClient.h"
#include "platform/qt/QtMediaFiles.h"
#include "platform/qt/QtPackage.h"

FakePlatform FakePlatform::install(const QString& assetsDir, const QString& dataDir) {
    FakePlatform fp;
    fp.scheduler = std::make_shared<FakeScheduler>();
    fp.device = std::make_shared<FakeDeviceInfo>();
    fp.native = std::make_shared<FakeNativeExtension>();
    fp.orientation = std::make_shared<FakeOrientation>();
    fp.keepAwake = std::make_shared<FakeKeepAwake>();
    fp.softKeyboard = std::make_shared<FakeSoftKeyboard>();
    fp.camera = std::make_shared<FakeCamera>();
    fp.videos = std::make_shared<FakeVideoStreams>();
    fp.microphone = std::make_shared<FakeMicrophone>();
    // No sound factories are set here: any installed before stay, otherwise FakeSound::install()
    // must run before a sound output is created.
    Platform::Services s;
    s.scheduler = fp.scheduler;
    s.deviceInfo = fp.device;
    s.nativeExtension = fp.native;
    s.http = std::make_shared<QtHttpClient>();
    s.package = std::make_shared<QtPackage>(assetsDir);
    s.mediaFiles = std::make_shared<QtMediaFiles>(dataDir);
    s.orientation = fp.orientation;
    s.keepAwake = fp.keepAwake;
    s.softKeyboard = fp.softKeyboard;
    s.camera = fp.camera;
    s.videoStreamFactory = fp.videos->factory();
    s.microphone = fp.microphone;
    Platform::install(s);
    return fp;
}
