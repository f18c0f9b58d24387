#pragma once
// The exam engines' own sound players: each engine has one, the one player of its runner,
// pages and widgets. It is separate from the app's shared player and from the other engine's:
// starting a sound here stops neither, and the microphone recorder stops only the shared
// one; the record button puts this player into its record state itself. A line whose `mp3`
// is empty plays nothing; "mp3Progress" is sent once per frame while someone listens;
// stopping also keeps a loading sound from starting.
#include "core/Singleton.h"
#include "shell/SoundPlayerCore.h"

namespace Exam {

/// The player of the engine of one course (`Course` only tells the players apart).
template <class Course> class EnginePlayer : public SoundPlayerCore {
    struct Token {
        explicit Token() = default;
    };

public:
    explicit EnginePlayer(Token) : SoundPlayerCore(engineRules()) {}
    static EnginePlayer& getStance() { return Singleton<EnginePlayer>::get(Token{}); }
    /// Forgets the player (tests: every case starts with a new one).
    static void resetForTests() { Singleton<EnginePlayer>::reset(); }

    /// The rules every exam engine player keeps.
    static Rules engineRules() {
        Rules r;
        r.lineNeedsMp3 = true;
        r.reportsProgress = true;
        r.stopCancelsLoading = true;
        return r;
    }
};

/// The textbook engine's player.
using CustomPlayMp3 = EnginePlayer<struct TextbookCourse>;

} // namespace Exam
