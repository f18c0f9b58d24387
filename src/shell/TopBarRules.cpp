/*
 * Stateless rules that give a top bar its colour, title visibility and title from plain values.
 */
#include "shell/TopBarRules.h"

// A width of zero or less is not tall, which also avoids the division. 400 by 880 gives 2.2 and is
// tall; 400 by 800 gives 2.0 and is not.
bool TopBarRules::isTall(double screenWidth, double screenHeight) {
    return screenWidth > 0 && screenHeight / screenWidth >= TALL_RATIO;
}

unsigned TopBarRules::topColor(double screenWidth, double screenHeight, const QString& ownerName,
                               unsigned current) {
    if (!isTall(screenWidth, screenHeight)) return current;
    const bool threeStep =
        ownerName == QLatin1String("ClassView") || ownerName == QLatin1String("PhoneticPlayView");
    return threeStep ? TALL_THREE_STEP_COLOR : TALL_COLOR;
}

bool TopBarRules::titleVisible(double screenWidth, double screenHeight) {
    return !isTall(screenWidth, screenHeight);
}

QString TopBarRules::assignTitle(bool canChange, const QString& current, const QString& next) {
    if (canChange || current.isEmpty()) return next;
    return current;
}
