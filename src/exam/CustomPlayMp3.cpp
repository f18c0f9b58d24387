#include "exam/CustomPlayMp3.h"

namespace Exam {

CustomPlayMp3::CustomPlayMp3(Token) : SoundPlayerCore(engineRules()) {}

SoundPlayerCore::Rules CustomPlayMp3::engineRules() {
    Rules r;
    r.lineNeedsMp3 = true;
    r.reportsProgress = true;
    r.stopCancelsLoading = true;
    return r;
}

std::unique_ptr<CustomPlayMp3>& CustomPlayMp3::instance() {
    static std::unique_ptr<CustomPlayMp3> s;
    return s;
}

CustomPlayMp3& CustomPlayMp3::getStance() {
    auto& s = instance();
    if (!s) s = std::make_unique<CustomPlayMp3>(Token{});
    return *s;
}

void CustomPlayMp3::resetForTests() {
    instance().reset();
}

} // namespace Exam
