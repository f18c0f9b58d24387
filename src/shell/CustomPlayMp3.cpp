#include "shell/CustomPlayMp3.h"

#include "core/Singleton.h"

CustomPlayMp3::CustomPlayMp3(Token) : SoundPlayerCore(sharedRules()) {}

SoundPlayerCore::Rules CustomPlayMp3::sharedRules() {
    Rules r;
    r.lineNeedsMp3 = false;
    r.reportsProgress = false;
    r.stopCancelsLoading = false;
    r.progressOnRead = true;
    return r;
}

CustomPlayMp3& CustomPlayMp3::getStance() {
    return Singleton<CustomPlayMp3>::get(Token{});
}

void CustomPlayMp3::resetForTests() {
    Singleton<CustomPlayMp3>::reset();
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
