#pragma once
// Desktop implementations of the device services: a "desktop preview" host.
#include "platform/DeviceInfo.h"
#include "platform/NativeExtension.h"
#include "platform/VideoStream.h"
#include "platform/qt/QtMediaBackend.h"

#include <functional>
#include <memory>

class QtDeviceInfo : public DeviceInfo {
public:
    QString osName() const override;
    QSize screenResolution() const override;
    QByteArray appDescriptor() const override;
    void openUrl(const QString& address) override;
    void exitApp() override;
};

/// The desktop has no native extension: "getPhoneModel" answers nothing, so the model stays
/// "phone"; "showAndroidTips" shows a short toast over the active window.
class QtNativeExtension : public NativeExtension {
public:
    std::optional<QString> call(const QString& function, const QStringList& args) override;
};

/// The desktop preview turns by the player resizing its window; the resize notice follows
/// the turn from the event loop.
class QtOrientation : public Orientation {
public:
    void setLandscape(bool landscape) override;
    bool isLandscape() const override { return m_landscape; }

private:
    bool m_landscape = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class QtKeepAwake : public KeepAwake {
public:
    void setKeepAwake(bool) override {}
};

class QtSoftKeyboard : public SoftKeyboard {
public:
    int keyboardTop() const override { return -1; }
};

class QtMediaSource;

namespace QtPlatform {
/// When install() looks for a sound device (QtSoundDevice::checkSoundDevice()). The look
/// loads and starts the media back end, a good share of a start: the app has it made after
/// its first frame (FirstUse); otherwise the first sound, video, microphone or camera use
/// makes it.
enum class SoundCheck { Now, FirstUse };
/// Installs every Qt implementation into Platform. The media services (sound, video, the
/// microphone and the camera) come from the back end that `media` makes, else from the
/// media module (QtMediaLoader.h), made at their first use; the source returned is theirs.
std::shared_ptr<QtMediaSource> install(SoundCheck soundCheck = SoundCheck::Now, QtMediaMaker media = nullptr);
} // namespace QtPlatform
