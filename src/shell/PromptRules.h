#pragma once
// The rules of the consent dialog and the update notice, kept apart from their panels.
#include <QString>

class PromptRules {
public:
    PromptRules() = delete;

    static inline const QString HAS_SURE = QStringLiteral("hasSure");
    static inline const QString CONSENT_PICTURE = QStringLiteral("Asset/private.png");
    static inline const QString UPDATE_PICTURE = QStringLiteral("Asset/update.png");
    static inline const QString MUST_UPDATE_PICTURE = QStringLiteral("Asset/mustUpdate.png");

    /// True once the learner accepted the consent dialog (a true "hasSure" in the store).
    static bool consentGiven();
    /// Stores "hasSure" = true and saves.
    static void acceptConsent();
    /// The consent dialog's picture: empty once accepted.
    static QString consentPicture();

    /// The update notice's picture by `isMustUpdate`.
    static QString updatePicture();
    /// What the update area opens: `updateUrl` when it is an http, https or market address,
    /// else the store page of the application id.
    static QString updateAddress();
    /// The close area: without must-update it clears `isUpdate` and answers true (hide);
    /// with must-update it changes nothing and answers false.
    static bool closeUpdate();

    /// "market://details?id=" + id.
    static QString storePage(const QString& marketId);
};
