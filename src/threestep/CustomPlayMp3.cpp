/*
 * Configures the shared sound core with this player's rules and narrows its play call to a text
 * address.
 */
#include "threestep/CustomPlayMp3.h"

#include "core/Singleton.h"

namespace NewPlayer {

CustomPlayMp3::CustomPlayMp3(Token) : SoundPlayerCore(rules()) {}

SoundPlayerCore::Rules CustomPlayMp3::rules() {
    Rules r;
    r.lineNeedsMp3 = true; // never given a line: addresses only
    r.reportsProgress = true;
    r.stopCancelsLoading = false;
    r.progressOnRead = false;
    return r;
}

CustomPlayMp3& CustomPlayMp3::getStance() {
    return Singleton<CustomPlayMp3>::get(Token{});
}

void CustomPlayMp3::playMp3(const QString& address, const ListenerList& listeners) {
    // The qualified name is needed because this method hides the core's one of the same name.
    SoundPlayerCore::playMp3(Value(address), listeners);
}

} // namespace NewPlayer
