#pragma once
// The background-music player, beside the shared player and independent of it: it plays one
// file at a time, looped 100 times, and sends no event (not even at the end of the music).
// A file that cannot be loaded plays nothing and is not reported.
#include "core/Event.h"
#include "shell/SoundPlayerCore.h"

#include <QString>
#include <memory>

class SoundOutput;

class CustomPlayMp3Back : public EventDispatcher {
    struct Token {
        explicit Token() = default;
    };

public:
    /// Neither is ever sent; they are kept so that listeners may name them.
    static inline const QString MP3_PLAY_FINISH = SoundPlayerCore::MP3_PLAY_FINISH;
    static inline const QString MP3_PROGRESS = SoundPlayerCore::MP3_PROGRESS;
    static constexpr int kLoops = 100;

    using Listener = SoundPlayerCore::Listener;
    using ListenerList = SoundPlayerCore::ListenerList;

    explicit CustomPlayMp3Back(Token);
    ~CustomPlayMp3Back() override;
    static CustomPlayMp3Back& getStance();
    /// Forgets the player (tests).
    static void resetForTests();

    /// Cleans the current music and remembers the address; unless paused (mp3IsStop), swaps
    /// in the listener list (by identity, as the shared player does), loads the file and,
    /// once it has arrived, plays it from its start, looped, at the current volume.
    void playMp3(const QString& url, const ListenerList& listeners = {});
    /// Stops the music; a file still loading does not start any more.
    void stopMp3Sound();
    /// Stops and forgets the music with its load and end handlers; sends nothing.
    void cleanMp3();
    /// The volume of the music that plays and of all later music (1 until set; above 1
    /// amplifies).
    void controlVolume(double volume);
    double volume() const { return m_volume; }
    /// Flips the pause flag and plays the last address again (or, paused, nothing).
    void controlMp3();

    QString mp3Url() const { return m_mp3Url; }
    bool mp3IsStop() const { return m_mp3IsStop; }

private:
    std::unique_ptr<SoundOutput> m_sound;
    quint64 m_generation = 0;
    bool m_startWhenLoaded = false;
    QString m_mp3Url;
    bool m_mp3IsStop = false;
    double m_volume = 1;
    SoundPlayerCore::HeldListeners m_listeners;
};
