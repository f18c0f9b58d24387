/*
 * Forwards the base button's click event as closeShopTips, so listeners need only that event.
 */
#include "phonetics/SureButton.h"

namespace Phonetics {

SureButton::SureButton(QWidget* parent) : NewButton(parent) {
    setObjectName(QStringLiteral("sureBtn"));
    addEventListener(
        CLICK_NEW_BUTTON, [this](Event&) { dispatchEvent(CLOSE_SHOP_TIPS); }, this);
}

} // namespace Phonetics
