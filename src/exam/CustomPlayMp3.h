#pragma once
// The exam engine's own sound player: the one player of the runner, its pages and widgets.
// It is separate from the app's shared player: starting a sound here does not stop that one,
// and the microphone recorder stops only that one; the record button puts this player into
// its record state itself. A line whose `mp3` is empty plays nothing; "mp3Progress" is sent
// once per frame while someone listens; stopping also keeps a loading sound from starting.
#include "shell/SoundPlayerCore.h"

#include <memory>

namespace Exam {

class CustomPlayMp3 : public SoundPlayerCore {
    struct Token {
        explicit Token() = default;
    };

public:
    explicit CustomPlayMp3(Token);
    static CustomPlayMp3& getStance();
    /// Forgets the player (tests: every case starts with a new one).
    static void resetForTests();

    /// The rules every exam engine player keeps (the phonetics engine's twin uses them too).
    static Rules engineRules();

private:
};

} // namespace Exam
