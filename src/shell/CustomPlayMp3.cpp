#include "shell/CustomPlayMp3.h"

CustomPlayMp3::CustomPlayMp3(Token) : SoundPlayerCore(sharedRules()) {}

SoundPlayerCore::Rules CustomPlayMp3::sharedRules() {
    Rules r;
    r.lineNeedsMp3 = false;
    r.reportsProgress = false;
    r.stopCancelsLoading = false;
    r.progressOnRead = true;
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
    s_isPlaying = false;
}

void CustomPlayMp3::playAccepted() {
    s_isPlaying = true;
}

void CustomPlayMp3::soundStopped() {
    s_isPlaying = false;
}

// Runs for every cleaning: the one at the start of each sound and the one after the last
// element of a list included.
void CustomPlayMp3::soundCleaned() {
    s_isPlaying = false;
    if (hasEventListener(STOP_AUDIO)) dispatchEvent(STOP_AUDIO);
}

void CustomPlayMp3::soundEnded() {
    s_isPlaying = false;
}
