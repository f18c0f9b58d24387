/*
 * Tests the OS name first, so an iPad gets "pad" whatever its height; the heights must match
 * exactly, and 2000, for example, gives "ios".
 */
#include "app/SplashScreenImageSourcePNG.h"

QString SplashScreenImageSourcePNG::choose(const QString& osName, double screenHeight) {
    if (osName.contains(QLatin1String("iPad"))) return QStringLiteral("pad");
    if (screenHeight == 2436) return QStringLiteral("phoneX");
    if (screenHeight == 2208) return QStringLiteral("phone6s");
    if (screenHeight == 1334) return QStringLiteral("phone6");
    if (screenHeight == 960) return QStringLiteral("phone4");
    return QStringLiteral("ios");
}
