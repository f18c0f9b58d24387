#pragma once
// The state of the play, record and compare control of a sound lesson: three picture buttons
// (the chosen sound, recording, the learner's own recording) whose pictures are the state,
// and the text `nowState`. A tap is decided from the picture the tapped button shows; it sets
// the pictures and `nowState` and then sends a notice with `nowState` to the host, which plays,
// records or stops and may answer at once with a command (setBtnState) that is applied before
// the tap ends.
#include <QString>
#include <functional>

class PhonetciControlState {
public:
    // The pictures, by their file names under "Asset/kana/ControlPhonetic/".
    static inline const QString PLAY = QStringLiteral("play");
    static inline const QString PLAYING = QStringLiteral("playing");
    static inline const QString RECORD = QStringLiteral("record");
    static inline const QString RECORDING = QStringLiteral("recording");
    static inline const QString NO_RECORD = QStringLiteral("noRecord");
    static inline const QString HAS_RECORD = QStringLiteral("hasRecord");
    static inline const QString PLAY_RECORDING = QStringLiteral("playRecording");
    // The states (`nowState`) and the notices.
    static inline const QString NORMAL = QStringLiteral("normal");
    static inline const QString STATE_PLAYING = QStringLiteral("playing");
    static inline const QString STOP_MP3 = QStringLiteral("stopMp3");
    static inline const QString STATE_RECORDING = QStringLiteral("recording");
    static inline const QString STATE_PLAY_RECORDING = QStringLiteral("playRecording");

    /// The package path of a picture.
    static QString picturePath(const QString& picture);

    /// Called with `nowState` after every tap that changes the state, and by "setPlaying".
    std::function<void(const QString& state)> notice;
    /// Asked when a record tap finds the microphone permission missing; nothing else happens.
    std::function<void()> requestPermission;
    /// Called whenever a picture changes.
    std::function<void()> changed;

    QString playPicture() const { return m_play; }
    QString recordPicture() const { return m_record; }
    QString ownPicture() const { return m_own; }
    QString nowState() const { return m_state; }

    void tapPlay();
    /// `permitted`: the microphone permission is granted.
    void tapRecord(bool permitted);
    void tapOwn();
    /// A command of the host: "normal", "normalHasRecord", "mp3Stop", "playRecordStop",
    /// "recordStop", "setPlaying"; any other changes nothing.
    void setBtnState(const QString& command);

private:
    void set(const QString& play, const QString& record, const QString& own);
    void send();

    QString m_play = PLAY;
    QString m_record = RECORD;
    QString m_own = NO_RECORD;
    QString m_state = NORMAL;
};
