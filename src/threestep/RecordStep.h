#pragma once
// The rules of the record step, apart from its drawing: one line of a lesson at a time, its
// slide's picture and its French and Chinese text, the teacher's model sound, a recording
// made while the record button is held and played back at once, and line-by-line moves
// across the slides. The last recording of each line of each lesson is kept in the app-wide
// store and comes back when the line is shown again, also after a restart.
//
// The two button groups of the step have faces here (Progress: the model and recording play
// buttons and their bars; Control: the hold-to-record button and the previous and next
// buttons): a widget draws a face and hands its gestures to it, and sends on what the face
// answers ("recordPlayControl" and "recordControl" requests), which come back to
// onRecordPlayControl() and onRecordControl().
//
// Store keys: Config::localClassStr + "recordObj" + lesson key + ":" + slide + "_" + line (a
// record {recordByte, times}) and Config::localClassStr + "recordArray" + lesson key (by slide,
// by line, the same recordings). A recording with no samples, or shorter than one tick of
// 100 ms, stores nothing and leaves the line's kept recording as it was. Slides without lines
// are passed over; the first line offers no previous button, the last no next button, and a
// move past either end does nothing.
#include "core/Value.h"
#include "shell/SoundPlayerCore.h"

#include <QString>
#include <functional>
#include <memory>

class CustomMic;

class RecordStep {
public:
    static constexpr int kTickMs = 100;

    /// The model sound's and the recording's play buttons, with their bars.
    class Progress {
    public:
        static inline const QString MUSIC_PLAY_PNG = QStringLiteral("Asset/RecordAsset/musicPlay.png");
        static inline const QString MUSIC_STOP_PNG = QStringLiteral("Asset/RecordAsset/musicStop.png");

        /// A press on the model button or the recording button: the pictures change as its
        /// picture says and the request to send is returned ("musicPlay", "musicStop",
        /// "recordPlay", "recordStop").
        QString pressMusic();
        QString pressRecord();
        /// "recordStart", "recordOver", "recordPlayOver" or "musicPlayOver".
        void changeBtnState(const QString& state);
        /// Recording button and bar hidden, the model showing stop, both bars empty.
        void cleanAll();
        void setRecordVisiable(bool show) { m_recordVisible = show; }

        /// The button shows the stop picture: its sound plays.
        bool musicShowsStop() const { return m_musicStop; }
        bool recordShowsStop() const { return m_recordStop; }
        QString musicPicture() const { return m_musicStop ? MUSIC_STOP_PNG : MUSIC_PLAY_PNG; }
        QString recordPicture() const { return m_recordStop ? MUSIC_STOP_PNG : MUSIC_PLAY_PNG; }
        bool recordVisible() const { return m_recordVisible; }
        /// Shares played, 0 to 1: each bar is that share of half the group's width.
        double playNum = 0;
        double recordNum = 0;
        /// The last request sent.
        QString playState() const { return m_playState; }

    private:
        bool m_musicStop = true;
        bool m_recordStop = false;
        bool m_recordVisible = false;
        QString m_playState;
    };

    /// The hold-to-record button with the previous-line and next-line buttons.
    class Control {
    public:
        enum class Picture { Ready, Recording, ReRecord };
        static inline const QString START_RECORD_PNG = QStringLiteral("Asset/RecordAsset/startRecord.png");
        static inline const QString RECORDING_PNG = QStringLiteral("Asset/RecordAsset/recording.png");
        static inline const QString RE_RECORD_PNG = QStringLiteral("Asset/RecordAsset/reRecord.png");

        /// Gestures; each returns the request to send, or "" when the gesture is ignored (a
        /// release or a leave that did not follow a press on the button).
        QString press();
        QString release();
        QString leave();
        QString tapPre();
        QString tapNext();
        /// Ready again.
        void clean() { m_picture = Picture::Ready; }
        /// "frist": next only; "last": previous only; "normal": both; "only": neither.
        void setControlVisible(const QString& state);

        Picture picture() const { return m_picture; }
        QString picturePath() const;
        /// "", "recordDown" or "recordUp".
        QString controlState() const { return m_controlState; }
        bool preVisible() const { return m_preVisible; }
        bool nextVisible() const { return m_nextVisible; }
        QString visibleState() const { return m_visibleState; }

    private:
        QString up();
        Picture m_picture = Picture::Ready;
        QString m_controlState;
        bool m_preVisible = false;
        bool m_nextVisible = true;
        QString m_visibleState = QStringLiteral("frist");
    };

    RecordStep();
    ~RecordStep();
    RecordStep(const RecordStep&) = delete;
    RecordStep& operator=(const RecordStep&) = delete;

    /// Opens the step on a lesson (its slides' pictures and per-slide lines), at its first
    /// line; lessonKey tells its recordings apart from other lessons'.
    void start(const ArrayPtr& pictures, const ArrayPtr& lines, const QString& lessonKey);
    /// Stops every sound and timer; both play buttons show play.
    void fristCome();
    void stopAllMp3() { fristCome(); }
    /// Ends the step: sounds and timers stop, the faces are reset, the recorder lets the
    /// microphone go. Nothing before start().
    void cleanAll();

    /// "recordDown", "recordUp", "preRecord" or "nextRecord"; others are ignored.
    void onRecordControl(const QString& what);
    /// "musicPlay", "musicStop", "recordPlay" or "recordStop".
    void onRecordPlayControl(const QString& what);
    /// The message button: shows or hides the overlay panel.
    void toggleOver() {
        m_overVisible = !m_overVisible;
        changed();
    }

    /// Called after every change a widget would draw.
    std::function<void()> onChanged;

    // What the step shows.
    Progress& progress() { return m_progress; }
    Control& control() { return m_control; }
    const Progress& progress() const { return m_progress; }
    const Control& control() const { return m_control; }
    bool hasStart() const { return m_hasStart; }
    quint32 allLength() const { return m_allLength; }
    quint32 progressNum() const { return m_progressNum; }
    qint32 playDialogueNum() const { return m_playDialogueNum; }
    QString clickWhat() const { return m_clickWhat; }
    /// The current slide's picture address ("" after cleanAll()).
    QString picture() const { return m_picture; }
    /// The line's text: eSub, a line break, cSub ("" without a line).
    QString subText() const { return m_subText; }
    bool overVisible() const { return m_overVisible; }
    BytesPtr recordByte() const { return m_recordByte; }
    /// Length of the current recording in tenths of a second.
    quint32 times() const { return m_times; }
    quint32 progressTimes() const { return m_progressTimes; }
    /// The recorder while started.
    const std::shared_ptr<CustomMic>& mic() const { return m_mic; }
    /// Whether the step has a line to work on.
    bool hasLine() const { return m_playDialogueNum >= 0; }

    /// The store key of a line's recording, and of the lesson's list of recordings.
    static QString recordObjKey(const QString& lessonKey, int slide, int line);
    static QString recordArrayKey(const QString& lessonKey);

private:
    struct Position {
        int slide = -1;
        int line = -1;
        bool valid() const { return slide >= 0 && line >= 0; }
    };
    int slideCount() const;
    int lineCount(int slide) const;
    Position firstPosition() const;
    Position nextPosition(Position from) const;
    Position previousPosition(Position from) const;
    Position current() const { return {int(m_progressNum), m_playDialogueNum}; }

    void goTo(Position p);
    void setProgressNum(int slide);
    void playMp3();
    void stopMp3();
    void move(bool next);
    /// The kept recording of the current line becomes the current one (bar full), or an
    /// empty buffer (recording button hidden).
    void takeStoredRecording();
    void updateControlState();
    void recordDown();
    void recordUp();
    void recordSoundPlay();
    void onPlayerProgress();
    void onPlayerFinish();
    void cancelTimer(int& id);
    void changed();

    Progress m_progress;
    Control m_control;
    SoundPlayerCore m_player;
    enum class Playing { Nothing, Model, Recording };
    Playing m_playing = Playing::Nothing;

    ArrayPtr m_pictureArray;
    ArrayPtr m_mp3Array;
    QString m_lessonKey;
    quint32 m_allLength = 0;
    quint32 m_progressNum = 0;
    qint32 m_playDialogueNum = -1;
    QString m_clickWhat = QStringLiteral("Next");
    BytesPtr m_recordByte;
    quint32 m_times = 0;
    int m_time = 0;         // the tenths timer
    int m_progressTime = 0; // the playback bar's timer
    quint32 m_progressTimes = 0;
    ArrayPtr m_recordArray;
    bool m_hasStart = false;
    std::shared_ptr<CustomMic> m_mic;
    QString m_picture;
    QString m_subText;
    bool m_overVisible = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
