#pragma once
// The six splash pictures and the rule that picks one for the device.
#include <QString>

class SplashScreenImageSourcePNG {
public:
    /// The picture name for a device: "pad", "phoneX", "phone6s", "phone6", "phone4" or "ios".
    static QString choose(const QString& osName, double screenHeight);
    /// The packaged file of a picture name.
    static QString pictureFile(const QString& name) {
        return QStringLiteral("Picture/splash/") + name + ".jpg";
    }
};
