/*
 * Answers what the two prompts show and do from state kept elsewhere: the consent flag in the
 * store behind Config::per(), and the update notice's fields in CustomAdvertise.
 */
#include "shell/PromptRules.h"

#include "core/Config.h"
#include "core/Store.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"

#include <QUrl>

bool PromptRules::consentGiven() {
    return Config::per().getProperty(HAS_SURE).toBool();
}

void PromptRules::acceptConsent() {
    Config::per().setProperty(HAS_SURE, true);
    Config::per().save();
}

QString PromptRules::consentPicture() {
    return consentGiven() ? QString() : CONSENT_PICTURE;
}

QString PromptRules::updatePicture() {
    return CustomAdvertise::isMustUpdate ? MUST_UPDATE_PICTURE : UPDATE_PICTURE;
}

QString PromptRules::updateAddress() {
    const QString given = CustomAdvertise::updateUrl.trimmed();
    if (!given.isEmpty()) {
        const QUrl url(given, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                              scheme == QLatin1String("market")))
            return given;
    }
    return storePage(APPData::packgeId);
}

bool PromptRules::closeUpdate() {
    if (CustomAdvertise::isMustUpdate) return false;
    CustomAdvertise::setIsUpdate(false);
    return true;
}

QString PromptRules::storePage(const QString& marketId) {
    return QStringLiteral("market://details?id=") + marketId;
}
