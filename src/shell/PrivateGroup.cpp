/*
 * Fills a prompt panel with the consent text, two links and two buttons, and ties its visibility
 * to the stored consent. Accepting runs through accept(), and setVisible() checks PromptRules each
 * time the panel is asked to show.
 */
#include "shell/PrivateGroup.h"

#include "core/Config.h"
#include "platform/Platform.h"
#include "shell/PromptRules.h"
#include "shell/TapLabel.h"

PrivateGroup::PrivateGroup(QWidget* parent) : PromptPanel(parent) {
    setObjectName(QStringLiteral("PrivateGroup"));
    const TextTable t = Config::language();
    setTitle(QStringLiteral("欢迎使用法语入门"));
    setMessage(QStringLiteral("开始学习之前，请阅读下面的《用户协议》和《用户隐私》。\n"
                              "学习进度和设置只保存在本机；应用只在启动时以及你提交反馈或提问时，"
                              "向我们的表单服务发送一份报告。\n"
                              "点击“同意”即表示你已阅读并同意这两份说明。"));
    useBtn = addLink(QStringLiteral("useBtn"), t.text(QStringLiteral("feed"), QStringLiteral("f")),
                     [this] { dispatchEvent(OPEN_USE); });
    privateBtn = addLink(QStringLiteral("privateBtn"), t.text(QStringLiteral("feed"), QStringLiteral("g")),
                         [this] { dispatchEvent(OPEN_PRIVATE); });
    cancelBtn = addButton(QStringLiteral("cancelBtn"), QStringLiteral("不同意"), false,
                          [] { Platform::deviceInfo().exitApp(); });
    sureBtn = addButton(QStringLiteral("sureBtn"), QStringLiteral("同意"), true, [this] { accept(); });
    m_picture = PromptRules::consentPicture();
    // A child widget that was not hidden explicitly appears together with its parent without a
    // call to setVisible(), so the override alone would not keep the panel away after consent.
    if (PromptRules::consentGiven()) setVisible(false);
}

// show() and hide() both end up here, so this one check covers them too.
void PrivateGroup::setVisible(bool visible) {
    PromptPanel::setVisible(visible && !PromptRules::consentGiven());
}

// The consent is stored before the event goes out, so a listener of SURE_PRIVATE already finds it
// given.
void PrivateGroup::accept() {
    hide();
    PromptRules::acceptConsent();
    m_picture.clear();
    dispatchEvent(SURE_PRIVATE);
}
