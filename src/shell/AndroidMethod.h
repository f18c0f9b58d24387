#pragma once
// Wrapper of the app's own native extension "com.tessaro.androidMethod".
#include "core/Event.h"

#include <QString>

class AndroidMethod : public EventDispatcher {
    struct Token {};

public:
    static inline const QString EXTENSION_ID = QStringLiteral("com.tessaro.androidMethod");
    explicit AndroidMethod(Token) {}
    static AndroidMethod& getInstance();

    /// The device model, or empty when the extension is missing or answers nothing.
    QString getPhoneModel();
    /// Shows text briefly as a native toast; does nothing where there is no extension.
    void showAndroidTips(const QString& str);
};
