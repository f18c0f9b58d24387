#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    /// Operating-system name; contains "Windows" on every desktop preview host.
    virtual QString osName() const = 0;
    virtual QSize screenResolution() const = 0;
    /// The application descriptor document (XML).
    virtual QByteArray appDescriptor() const = 0;
    virtual void openUrl(const QString& address) = 0;
    virtual void exitApp() = 0;
};
