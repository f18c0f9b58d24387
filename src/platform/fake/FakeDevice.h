#pragma once
#include "platform/DeviceInfo.h"
#include "platform/NativeExtension.h"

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
