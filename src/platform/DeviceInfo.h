#pragma once
#include <QByteArray>
#include <QLocale>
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
    /// The system's language code, language and region joined by "-" ("zh-CN", "en-US").
    virtual QString systemLanguage() const { return QLocale::system().name().replace(u'_', u'-'); }
    virtual void exitApp() = 0;
};
