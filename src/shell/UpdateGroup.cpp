/*
 * Keeps the update notice in step with CustomAdvertise::isUpdate. The constructor applies the flag
 * once and then follows its change event; each showing picks the picture, message and close button
 * anew from the must-update flag.
 */
#include "shell/UpdateGroup.h"

#include "platform/Platform.h"
#include "shell/CustomAdvertise.h"
#include "shell/PromptRules.h"
#include "shell/TapLabel.h"

UpdateGroup::UpdateGroup(QWidget* parent) : PromptPanel(parent) {
    setObjectName(QStringLiteral("UpdateGroup"));
    setTitle(QStringLiteral("发现新版本"));
    closeBtn =
        addButton(QStringLiteral("closeBtn"), QStringLiteral("以后再说"), false, [this] { closeTapped(); });
    updateBtn = addButton(QStringLiteral("updateBtn"), QStringLiteral("立即更新"), true,
                          [] { Platform::deviceInfo().openUrl(PromptRules::updateAddress()); });
    m_listener = CustomAdvertise::events().addEventListener(
        CustomAdvertise::IS_UPDATE_CHANGE, [this](Event&) { setVisible(CustomAdvertise::isUpdate()); });
    setVisible(CustomAdvertise::isUpdate());
}

UpdateGroup::~UpdateGroup() {
    // The listener captures this, so it must go before the panel does.
    CustomAdvertise::events().removeEventListener(CustomAdvertise::IS_UPDATE_CHANGE, m_listener);
}

void UpdateGroup::setVisible(bool visible) {
    if (visible) {
        m_updateImg = PromptRules::updatePicture();
        const bool must = CustomAdvertise::isMustUpdate;
        setMessage(must ? QStringLiteral("当前版本已停止使用，请更新到最新版本后继续学习。")
                        : QStringLiteral("法语入门有新版本了，建议更新到最新版本。"));
        closeBtn->setVisible(!must);
        // Runs once the message and the close button's visibility are settled, and before the base
        // class shows the panel.
        relayout();
        raise();
    }
    PromptPanel::setVisible(visible);
}

void UpdateGroup::closeTapped() {
    // Whether the notice may be dismissed is decided in PromptRules; false leaves it up.
    if (PromptRules::closeUpdate()) hide();
}
