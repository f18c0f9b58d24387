#pragma once
// The rules of the screens' top bars: the colour and the title's visibility by the screen's
// ratio and the bar's owner, and the title rule of the bar that can keep its first title.
#include <QString>

class TopBarRules {
public:
    TopBarRules() = delete;

    static constexpr unsigned DEFAULT_COLOR = 0x1F96D8;
    static constexpr unsigned TALL_COLOR = 0x00A0E9;
    static constexpr unsigned TALL_THREE_STEP_COLOR = 0x41C4F4;
    /// Height / width from which a screen counts as tall.
    static constexpr double TALL_RATIO = 2.15;

    static bool isTall(double screenWidth, double screenHeight);
    /// The bar's colour once created: `current` below the tall ratio; on a tall screen
    /// 0x41C4F4 under the three-step screen or the older slide player, else 0x00A0E9.
    static unsigned topColor(double screenWidth, double screenHeight, const QString& ownerName,
                             unsigned current = DEFAULT_COLOR);
    /// Whether the title shows once created (hidden on a tall screen).
    static bool titleVisible(double screenWidth, double screenHeight);
    /// The title after an assignment of `next` to a bar holding `current`: every assignment
    /// takes while `canChange` is true, else only one made while the bar has no title.
    static QString assignTitle(bool canChange, const QString& current, const QString& next);
};
