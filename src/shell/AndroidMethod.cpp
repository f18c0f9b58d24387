/*
 * Forwards requests by method name to the platform's native extension, turning a missing answer
 * into an empty string so callers need only test for that.
 */
#include "shell/AndroidMethod.h"

#include "core/Singleton.h"
#include "platform/Platform.h"

AndroidMethod& AndroidMethod::getInstance() {
    return Singleton<AndroidMethod>::get(Token{});
}

QString AndroidMethod::getPhoneModel() {
    return Platform::nativeExtension().call(QStringLiteral("getPhoneModel")).value_or(QString());
}

void AndroidMethod::showAndroidTips(const QString& str) {
    Platform::nativeExtension().call(QStringLiteral("showAndroidTips"), {str});
}
