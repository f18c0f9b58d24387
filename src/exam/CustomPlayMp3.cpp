/*
 * Keeps one sound player for the textbook engine, made on first use and handed its rules in the
 * constructor; a reset makes the next request build another.
 */
#include "exam/CustomPlayMp3.h"

#include "core/Singleton.h"

namespace Exam {

CustomPlayMp3::CustomPlayMp3(Token) : SoundPlayerCore(engineRules()) {}

SoundPlayerCore::Rules CustomPlayMp3::engineRules() {
    Rules r;
    r.lineNeedsMp3 = true;
    r.reportsProgress = true;
    r.stopCancelsLoading = true;
    return r;
}

CustomPlayMp3& CustomPlayMp3::getStance() {
    return Singleton<CustomPlayMp3>::get(Token{});
}

void CustomPlayMp3::resetForTests() {
    Singleton<CustomPlayMp3>::reset();
}

} // namespace Exam
