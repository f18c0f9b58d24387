#pragma once
#include "platform/DeviceInfo.h"
#include "platform/NativeExtension.h"
#include "platform/VideoStream.h"

#include <QList>
#include <QStringList>

class FakeDeviceInfo : public DeviceInfo {
public:
    QString os = QStringLiteral("Windows 10");
    QSize resolution{414, 896};
    QByteArray descriptor;
    QStringList openedUrls;
    int exitCount = 0;

    QString osName() const override { return os; }
    QSize screenResolution() const override { return resolution; }
    QByteArray appDescriptor() const override { return descriptor; }
    void openUrl(const QString& address) override { openedUrls.append(address); }
    void exitApp() override { ++exitCount; }
};

class FakeNativeExtension : public NativeExtension {
public:
    bool present = false; // false: behaves like a host without the extension
    QString model;        // what "getPhoneModel" returns when present
    QStringList toasts;   // texts passed to "showAndroidTips"

    std::optional<QString> call(const QString& function, const QStringList& args) override {
        if (!present) return std::nullopt;
        if (function == QLatin1String("getPhoneModel")) return model;
        if (function == QLatin1String("showAndroidTips")) {
            toasts.append(args.value(0));
            return QString();
        }
        return std::nullopt;
    }
};

/// A host without a camera unless a test says otherwise; it never makes a mirror.
class FakeCamera : public Camera {
public:
    bool supported = false;

    bool isSupported() const override { return supported; }
    QWidget* createMirror(QWidget*) override { return nullptr; }
    void stop() override {}
};

/// Turns at once and tells the resize inside setLandscape(), unless resizeAtOnce is cleared
/// (then resized() tells it).
class FakeOrientation : public Orientation {
public:
    bool landscape = false;
    bool turnable = true;
    bool resizeAtOnce = true;
    int turns = 0;

    bool canTurn() const override { return turnable; }
    void setLandscape(bool on) override {
        landscape = on;
        ++turns;
        if (resizeAtOnce) resized();
    }
    bool isLandscape() const override { return landscape; }
    void resized() {
        if (onResized) onResized();
    }
};

class FakeKeepAwake : public KeepAwake {
public:
    bool awake = false;

    void setKeepAwake(bool on) override { awake = on; }
};

class FakeSoftKeyboard : public SoftKeyboard {
public:
    int top = -1; // hidden

    int keyboardTop() const override { return top; }
};
