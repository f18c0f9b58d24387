#include "platform/fake/FakePlatform.h"

#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "platform/qt/QtHttpClient.h"
#include "platform/qt/QtMediaFiles.h"
#include "platform/qt/QtPackage.h"

FakePlatform FakePlatform::install(const QString& assetsDir, const QString& dataDir) {
    FakePlatform fp;
    fp.scheduler = std::make_shared<FakeScheduler>();
    fp.device = std::make_shared<FakeDeviceInfo>();
    fp.native = std::make_shared<FakeNativeExtension>();
    Platform::Services s;
    s.scheduler = fp.scheduler;
    s.deviceInfo = fp.device;
    s.nativeExtension = fp.native;
    s.http = std::make_shared<QtHttpClient>();
    s.package = std::make_shared<QtPackage>(assetsDir);
    s.mediaFiles = std::make_shared<QtMediaFiles>(dataDir);
    s.orientation = std::make_shared<QtOrientation>();
    s.keepAwake = std::make_shared<QtKeepAwake>();
    s.softKeyboard = std::make_shared<QtSoftKeyboard>();
    s.camera = std::make_shared<QtCamera>();
    Platform::install(s);
    return fp;
}
