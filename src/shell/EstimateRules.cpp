/*
 * Decides whether a prompt is due from two flags kept in Config::per(), the remote switch and the
 * in-memory Config::isAppEstimate. The answer methods write what shouldShow() and
 * threeStepOpensAtOnce() read at the next guarded tap.
 */
#include "shell/EstimateRules.h"

#include "core/Config.h"
#include "core/Store.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"
#include "shell/PromptRules.h"

bool EstimateRules::storedTrue(const QString& key) {
    return Config::per().getProperty(key).toBool();
}

bool EstimateRules::shouldShow(Kind kind) {
    if (!CustomAdvertise::isOpenEstimate || storedTrue(APP_ESTIMATE)) return false;
    // Only the phonetics prompt looks at these two; a stored true in HAS_ESTIMATE does not hold
    // back the textbook prompt.
    if (kind == Kind::Phonetics && (Config::isAppEstimate || storedTrue(HAS_ESTIMATE))) return false;
    return true;
}

QString EstimateRules::storePage(Kind kind) {
    return PromptRules::storePage(kind == Kind::Textbook ? QString::fromUtf8(BuildSettings::marketId)
                                                         : APPData::packgeId);
}

void EstimateRules::answeredByStorePage(Kind kind) {
    Config::per().setProperty(APP_ESTIMATE, true);
    if (kind == Kind::Phonetics)
        Config::isAppEstimate = true;
    else
        Config::per().save();
}

void EstimateRules::dismissed() {
    // Overwrites a true left by threeStepConfirmed(), so threeStepOpensAtOnce() asks again
    // afterwards.
    Config::per().setProperty(HAS_ESTIMATE, false);
    Config::per().save();
}

bool EstimateRules::threeStepOpensAtOnce() {
    return !CustomAdvertise::isOpenEstimate || storedTrue(HAS_ESTIMATE);
}

void EstimateRules::threeStepConfirmed() {
    Config::per().setProperty(HAS_ESTIMATE, true);
    Config::per().save();
}
