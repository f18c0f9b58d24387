/*
 * Fills a prompt panel with a message and two answers. The texts are read from the language table
 * once, at construction, so a later language change does not reach an existing dialog.
 */
#include "shell/ExitGroup.h"

#include "core/Config.h"
#include "platform/Platform.h"
#include "shell/TapLabel.h"

ExitGroup::ExitGroup(QWidget* parent) : PromptPanel(parent) {
    setObjectName(QStringLiteral("ExitGroup"));
    const TextTable t = Config::language();
    setMessage(t.text(QStringLiteral("exit"), QStringLiteral("one")));
    stayBtn = addButton(QStringLiteral("stayBtn"), t.text(QStringLiteral("exit"), QStringLiteral("two")),
                        true, [this] { hide(); });
    quitBtn = addButton(QStringLiteral("quitBtn"), t.text(QStringLiteral("exit"), QStringLiteral("three")),
                        false, [] { Platform::deviceInfo().exitApp(); });
}
