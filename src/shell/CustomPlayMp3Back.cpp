#include "shell/CustomPlayMp3Back.h"

#include "core/Singleton.h"

#include "platform/Platform.h"
#include "platform/SoundOutput.h"

CustomPlayMp3Back::CustomPlayMp3Back(Token) {}

CustomPlayMp3Back::~CustomPlayMp3Back() {
    // The output's notices refer to this player: they go with it.
    if (m_sound) {
        m_sound->onLoaded = nullptr;
        m_sound->onEnded = nullptr;
        m_sound->onError = nullptr;
        m_sound->stop();
    }
}

CustomPlayMp3Back& CustomPlayMp3Back::getStance() {
    return Singleton<CustomPlayMp3Back>::get(Token{});
}

void CustomPlayMp3Back::resetForTests() {
    Singleton<CustomPlayMp3Back>::reset();
}

void CustomPlayMp3Back::playMp3(const QString& url, const ListenerList& listeners) {
    cleanMp3();
    m_mp3Url = url;
    if (m_mp3IsStop) return;
    m_listeners.hold(*this, listeners);
    if (url.isEmpty()) return; // no address: nothing can load
    m_sound = Platform::createSoundOutput();
    const quint64 generation = ++m_generation;
    m_startWhenLoaded = true;
    // The output calls its notices through copies, and this player sends no event from
    // them, so nothing releases the output while one of them runs.
    m_sound->onLoaded = [this, generation] {
        if (generation != m_generation || !m_sound || !m_startWhenLoaded) return;
        m_startWhenLoaded = false;
        m_sound->play(m_volume, kLoops);
    };
    m_sound->onEnded = [] {}; // the music ends silently
    m_sound->onError = [this, generation](const QString&) {
        // A file that cannot be loaded plays nothing and is not reported.
        if (generation == m_generation) m_startWhenLoaded = false;
    };
    m_sound->load(SoundPlayerCore::resolveAddress(url));
}

void CustomPlayMp3Back::stopMp3Sound() {
    m_startWhenLoaded = false;
    if (m_sound) m_sound->stop();
}

void CustomPlayMp3Back::cleanMp3() {
    ++m_generation;
    m_startWhenLoaded = false;
    if (m_sound) {
        m_sound->stop();
        m_sound.reset();
    }
}

void CustomPlayMp3Back::controlVolume(double volume) {
    m_volume = volume;
    if (m_sound) m_sound->setVolume(volume);
}

void CustomPlayMp3Back::controlMp3() {
    m_mp3IsStop = !m_mp3IsStop;
    playMp3(m_mp3Url, m_listeners.list());
}
