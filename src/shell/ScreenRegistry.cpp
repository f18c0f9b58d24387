/*
 * Keeps the one screen table in a function-local static, built at the first call.
 */
#include "shell/ScreenRegistry.h"

#include "shell/NavigatorView.h"

ScreenRegistry::Screens& ScreenRegistry::screens() {
    static Screens s(QStringLiteral("no screen in this build named"));
    return s;
}
