#pragma once
// The host's side of a sound lesson's play, record and compare control: it plays the chosen
// sound or the learner's recording through the shared player, records into one buffer kept for
// the visit, follows the end of the sounds it started, and after each such end hands a copy of
// a non-empty recording to its keeper (the phonetics controller keeps it with the road level),
// so that a later recording, started and abandoned, never empties the kept one.
#include "core/Value.h"

#include <QString>
#include <functional>

class PhonetciControlState;

class PlayRecordCompare {
public:
    /// The microphone: start appends every sample to the buffer (and stops the shared player's
    /// sound), stop ends it.
    struct Recorder {
        std::function<void(const BytesPtr& buffer)> start;
        std::function<void()> stop;
    };
    using Keeper = std::function<void(const BytesPtr& recording)>;

    PlayRecordCompare(PhonetciControlState& control, Recorder recorder, Keeper keep);

    /// The own recording was asked for and the recording holds no sample (no microphone, or
    /// nothing reached it): the learner is told, nothing plays.
    std::function<void()> nothingRecorded;
    ~PlayRecordCompare();
    PlayRecordCompare(const PlayRecordCompare&) = delete;
    PlayRecordCompare& operator=(const PlayRecordCompare&) = delete;

    /// The sound the play button plays (the model sound until a sound row chooses another).
    QString localMp3() const { return m_localMp3; }
    void setLocalMp3(const QString& address) { m_localMp3 = address; }
    /// The recording of this visit; null before the first recording.
    BytesPtr recordByte() const { return m_recordByte; }
    bool isRecord() const { return m_isRecord; }
    bool isListening() const { return m_listenId != 0; }

    /// A notice of the control.
    void onNotice(const QString& state);
    /// After a tap on an example word (whose sound has replaced whatever played): a running
    /// recording stops, the end of the earlier sound is no longer followed, the control rests.
    void restAfterWord();
    /// Before the practice run and the test, and on a tap in the video area: the shared
    /// player's sound is dropped, a running recording stops, the control rests.
    void fullRest();
    /// The screen goes: the sound stops, its end is no longer followed, the recording stops.
    void backClean();

private:
    void listen();
    void unlisten();
    void stopRecording();
    void ended();
    void rest();

    PhonetciControlState& m_control;
    Recorder m_recorder;
    Keeper m_keep;
    QString m_localMp3;
    BytesPtr m_recordByte;
    bool m_isRecord = false;
    int m_listenId = 0;
};
