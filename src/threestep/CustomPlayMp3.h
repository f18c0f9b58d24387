#pragma once
// The word list's and the word quiz's own sound player: one sound at a time, taken only by
// its address (a packaged path, a file in private storage or a web address), with no record
// state. Every request stops and drops the sound before it; stopMp3Sound() silences the
// channel but lets a load under way start once it has arrived; "mp3PlayFinsih" is sent only
// when a sound plays to its end. A sound that cannot be loaded is silence, nothing more.
#include "shell/SoundPlayerCore.h"

namespace NewPlayer {

class CustomPlayMp3 : protected SoundPlayerCore {
    struct Token {
        explicit Token() = default;
    };

public:
    using SoundPlayerCore::ListenerList;
    using SoundPlayerCore::MP3_PLAY_FINISH;
    using SoundPlayerCore::MP3_PROGRESS;

    explicit CustomPlayMp3(Token);
    static CustomPlayMp3& getStance();

    /// Cleans what plays, remembers the address and, unless muted, loads and plays it.
    void playMp3(const QString& address, const ListenerList& listeners = {});

    using SoundPlayerCore::cleanMp3;
    using SoundPlayerCore::controlMp3;
    using SoundPlayerCore::controlVolume;
    using SoundPlayerCore::mp3IsStop;
    using SoundPlayerCore::mp3ProgressRate;
    using SoundPlayerCore::mp3Url;
    using SoundPlayerCore::stopMp3Sound;
    using SoundPlayerCore::volume;

    using EventDispatcher::addEventListener;
    using EventDispatcher::hasEventListener;
    using EventDispatcher::removeEventListener;
    using EventDispatcher::removeListenersOf;

    /// The player as an event source (for code that takes any dispatcher).
    EventDispatcher& events() { return *this; }
    /// The player as the shared exercise widgets take one; the word quiz gives them addresses
    /// only.
    SoundPlayerCore& core() { return *this; }

    /// Its sequencing rules: the shared rules, with progress measured while someone listens.
    static Rules rules();
};

} // namespace NewPlayer
