#include "shell/AndroidMethod.h"

#include "platform/Platform.h"

AndroidMethod& AndroidMethod::getInstance() {
    static AndroidMethod instance{Token{}};
    return instance;
}

QString AndroidMethod::getPhoneModel() {
    return Platform::nativeExtension().call(QStringLiteral("getPhoneModel")).value_or(QString());
}

void AndroidMethod::showAndroidTips(const QString& str) {
    Platform::nativeExtension().call(QStringLiteral("showAndroidTips"), {str});
}
