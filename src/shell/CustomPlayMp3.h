#pragma once
// The app's one shared sound player: every sound of the textbook course, the phonetics
// course and the lesson pages goes through it, one sound at a time. It plays a path or
// address, a lesson line (its `mp3` when `isLoad` is set, else its `mp3Server`), a list of
// such sounds one after another, or a learner's recording (a byte buffer of 32-bit
// big-endian float mono samples at 44,100 Hz, played on both channels at full volume).
//
// Events:
//  - "mp3PlayFinsih" (MP3_PLAY_FINISH) when a sound has played to its end: after every
//    element of a list and after a recording. isPlaying() already reads false for its
//    listeners, and the next element of a list starts after they have run. A sound that
//    cannot be loaded never sends it.
//  - "stopAudio" (STOP_AUDIO) from every cleanMp3() while someone listens for it. Every
//    playMp3() cleans first (a list cleans once for the call and once per element, and once
//    more after its last element), so a component that follows its own sound must start
//    listening for "stopAudio" only after it has called playMp3(), and stop listening when
//    its sound is over.
//  - "mp3Progress" (MP3_PROGRESS) may be listened for but is never sent: read
//    mp3ProgressRate() instead (the lesson pages poll it every frame).
//
// stopMp3Sound() silences what plays; a sound still loading is not cancelled and starts once
// loaded, with isPlaying() left false. The recorder calls it when a recording starts.
// controlVolume() sets the volume of the current file sound and of every later one (the
// textbook controller sets it at each completed lesson load). The volume, the record state
// and the listener list survive cleaning.
#include "shell/SoundPlayerCore.h"

#include <memory>

class CustomPlayMp3 : public SoundPlayerCore {
    struct Token {
        explicit Token() = default;
    };

public:
    static inline const QString STOP_AUDIO = QStringLiteral("stopAudio");

    explicit CustomPlayMp3(Token);
    static CustomPlayMp3& getStance();
    /// Forgets the player and clears isPlaying() (tests: every case starts with a new one).
    static void resetForTests();

    /// The rules of the shared player: a line plays the address its `isLoad` selects, even an
    /// empty one (which fails quietly); stopping leaves a loading sound to start once loaded;
    /// mp3ProgressRate() is read from the current sound (see SoundPlayerCore::Rules).
    static Rules sharedRules();

    /// True from a playMp3() that the record state did not refuse until the sound ends, is
    /// stopped or is cleaned. A sound that fails to load leaves it true until the next
    /// playMp3(), stopMp3Sound() or cleanMp3().
    static bool isPlaying() { return s_isPlaying; }

    // Inherited and used as they stand:
    //   playMp3(source, listeners = {}, inSequence = false), stopMp3Sound(), cleanMp3(),
    //   controlVolume(volume), volume(), intoRecordState(on), recordState(), controlMp3(),
    //   mp3Url(), mp3IsStop(), mp3ProgressRate(), MP3_PLAY_FINISH, MP3_PROGRESS.

protected:
    void playAccepted() override;
    void soundStopped() override;
    void soundCleaned() override;
    void soundEnded() override;

private:
    static inline bool s_isPlaying = false;
};
