#pragma once
// The sequencing rules that every sound player of the app shares: one sound at a time, a
// path or address, a lesson line, a list played item after item, or a learner's recording;
// a record state during which nothing starts; a pause flag; a volume for loaded sounds; and
// the listener list handed over with a call. The app's shared player and the exam engines'
// players derive from it and differ only in the rules of `Rules` and in what they do at the
// hooks (the shared player keeps an is-playing flag and announces cleaning).
#include "core/Event.h"
#include "core/Value.h"
#include "core/records/Record.h"

#include <QList>
#include <QString>
#include <memory>

class SoundOutput;
class SampleOutput;

class SoundPlayerCore : public EventDispatcher {
public:
    static inline const QString MP3_PLAY_FINISH = QStringLiteral("mp3PlayFinsih");
    static inline const QString MP3_PROGRESS = QStringLiteral("mp3Progress");

    /// One record of a listener list: an event type and its handler.
    struct Listener {
        QString type;
        Handler addFunction;
    };
    /// Listener lists are compared by identity: a call with the very list of the last call
    /// keeps its registrations, any other list (or none) replaces them.
    using ListenerList = std::shared_ptr<const QList<Listener>>;

    /// The listener list of a player's last call, registered on that player.
    class HeldListeners {
    public:
        /// Registers `listeners` on `player` in place of the held list, unless it is the
        /// very list held already.
        void hold(EventDispatcher& player, const ListenerList& listeners);
        const ListenerList& list() const { return m_list; }

    private:
        ListenerList m_list;
        QList<QPair<QString, int>> m_ids;
    };

    struct Rules {
        /// A line whose `mp3` is empty starts nothing, even when it has a server address.
        bool lineNeedsMp3 = true;
        /// While someone listens for "mp3Progress", a playing loaded sound is measured once
        /// per frame (position over length, at most 1) and "mp3Progress" is sent.
        bool reportsProgress = true;
        /// stopMp3Sound() also keeps a sound whose load is still under way from starting.
        bool stopCancelsLoading = true;
        /// mp3ProgressRate() is read from the current sound at every call: its position over
        /// its length, not limited to 1 (0 while a file loads, a recording by the samples
        /// delivered); with no current sound it keeps the last value read, which is not a
        /// number before the first sound. Otherwise it is the value the last measure found.
        bool progressOnRead = false;
    };

    explicit SoundPlayerCore(const Rules& rules);
    ~SoundPlayerCore() override;

    /// Stops and releases whatever plays, then plays the source: a text (a packaged path, a
    /// file address or a URL), a byte buffer (a recording: 32-bit big-endian float samples,
    /// mono, 44,100 Hz), a list (its items one after another) or a line record (its `mp3`
    /// when `isLoad` is set, else its `mp3Server`).
    void playMp3(const Value& source, const ListenerList& listeners = {}, bool listMode = false);
    void playMp3(const QString& path) { playMp3(Value(path)); }
    void playMp3(const char* path) { playMp3(Value(path)); }
    void playMp3(const ObjectPtr& line) { playMp3(Value(line)); }
    /// A record handle (a LessonLine, an ExerciseItem that is a line).
    void playMp3(const Record& line) { playMp3(line.value()); }

    /// Stops the channel that plays, if any; releases nothing and sends no notice.
    void stopMp3Sound();
    /// Stops and releases the current sound; sends no "mp3PlayFinsih".
    void cleanMp3();
    void intoRecordState(bool on);
    bool recordState() const { return m_recordState; }
    /// The volume of loaded sounds; applied at once to a sound that has its settings.
    void controlVolume(double volume);
    double volume() const { return m_volume; }
    /// Flips the pause flag and plays the last address again (or, paused, nothing).
    void controlMp3();

    QString mp3Url() const { return m_mp3Url; }
    bool mp3IsStop() const { return m_mp3IsStop; }
    void setMp3IsStop(bool on) { m_mp3IsStop = on; }
    double mp3ProgressRate() const;

    /// What a sound output opens for a lesson address (server, private storage or package
    /// path): a URL or a local file path; anything else passes unchanged and fails quietly.
    static QString resolveAddress(const QString& address);

protected:
    // Hooks for the players' own bookkeeping; the core has done its part when they run.
    /// A call was accepted (not refused by the record state).
    virtual void playAccepted() {}
    /// stopMp3Sound() has stopped the channel.
    virtual void soundStopped() {}
    /// cleanMp3() has released the current sound.
    virtual void soundCleaned() {}
    /// A sound has played to its end; runs just before "mp3PlayFinsih" is sent.
    virtual void soundEnded() {}

    /// The sound output of the current sound, if any (position and length for players that
    /// compute their progress themselves).
    const SoundOutput* currentSound() const { return m_sound.get(); }

private:
    void playRecording(const BytesPtr& buffer);
    void playNextListItem();
    void startLoad();
    void onLoaded(quint64 generation);
    void onEnded(quint64 generation);
    void startMeasuring();
    void stopMeasuring();
    void measure();
    void release();
    void purgeRetired();
    int fillSamples(float* interleaved, int frames);

    Rules m_rules;
    // Current sound. A generation number ties every notice of an output to the sound it
    // belongs to; outputs released while one of their own notices runs are kept until it
    // has returned.
    std::unique_ptr<SoundOutput> m_sound;
    std::unique_ptr<SampleOutput> m_samples;
    QList<std::shared_ptr<void>> m_retired;
    quint64 m_generation = 0;
    int m_noticeDepth = 0;
    bool m_purgeScheduled = false;
    bool m_loading = false; // a load is under way
    bool m_startWhenLoaded = true;
    bool m_playing = false;     // the channel plays
    bool m_hasSettings = false; // from the start of a load until the release

    QString m_mp3Url;
    bool m_mp3IsStop = false;
    mutable double m_progressRate = 0;
    double m_volume = 1;
    bool m_recordState = false;

    BytesPtr m_recording;
    qsizetype m_readPos = 0;

    bool m_listMode = false;
    ArrayPtr m_list;
    int m_listIndex = 0;

    HeldListeners m_listeners;

    bool m_measuring = false;
    int m_measureTimer = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
