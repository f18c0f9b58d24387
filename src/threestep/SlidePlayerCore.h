#pragma once
// The rules of the slide players of the learn step (LearnClassView) and of the letter lesson
// (PhoneticLearnClassView): a lesson shown slide by slide, the lines of each slide played one
// after another with their subtitle row selected. The first line plays 1000 ms after start(),
// the next 1000 ms after a line ends, and 3000 ms after the last line of the last slide the
// lesson ends (the end layer shows, the bar is disabled). Slides change only through the pager:
// the player asks for a move, sets the line index at once and takes the new slide index from
// the pager's "moveEnd". One line sounds at a time: every action that starts a line stops the
// sound and both timers first, and only the end of the line that sounds schedules a step.
//
// The player widget implements Host (its components); the two players differ only in their
// control bars, which the Host hides. A lesson without slides shows an empty player with its
// bar disabled; a slide without lines is shown in silence and left after the gap.
#include "core/Value.h"
#include "core/records/LessonLine.h"
#include "shell/SoundPlayerCore.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ThreeStep {

class SlidePlayerCore {
public:
    static constexpr int kFirstLineMs = 1000;
    static constexpr int kGapMs = 1000;
    static constexpr int kEndMs = 3000;

    class Host {
    public:
        virtual ~Host() = default;
        // The pager.
        virtual void pagerSetImages(const QStringList& pictures) = 0;
        /// "next" or "previous".
        virtual void pagerGoTo(const QString& direction) = 0;
        virtual void pagerReStart() = 0;
        virtual bool pagerIsMoving() const = 0;
        // Progress bar and subtitle list.
        virtual void setProgress(double rate) = 0;
        virtual void subSetAc(const QList<LessonLine>& lines, quint32 mode) = 0;
        virtual void subSetPlay(int index) = 0;
        virtual void subClean() = 0;
        // The control bar and the chooser.
        virtual void barSetStop(bool stopped) = 0;
        virtual void barSetVideo(const QString& video) = 0;
        virtual void barSetEnabled(bool enabled) = 0;
        virtual void toggleChooser() = 0;
        // The lesson-end layer.
        virtual void endSetBtnVisible(bool hasPrevious, bool hasNext) = 0;
        virtual void showPlayOver(bool visible) = 0;
        // The key-points pop-up (shown with its backdrop, the download pop-up hidden).
        virtual void messageSetSubArray(const QString& important, const ArrayPtr& lines) = 0;
        virtual void showMessage() = 0;
        /// Shows the video layer and plays the path; videoClosed() when it closes.
        virtual void openVideo(const QString& path) = 0;
        /// Registers the player with the controller and asks the loader for the next lesson
        /// of its list (or the previous one).
        virtual void askNeighbour(bool next) = 0;
    };

    /// The rules of the players' own line sounds: one at a time, none without an address, no
    /// progress measured, and a stop also keeps a loading line from starting.
    static SoundPlayerCore::Rules lineRules();

    explicit SlidePlayerCore(Host& host);
    ~SlidePlayerCore();
    SlidePlayerCore(const SlidePlayerCore&) = delete;
    SlidePlayerCore& operator=(const SlidePlayerCore&) = delete;

    // The player's operations.
    /// Shows a lesson from its first slide; its first line plays after 1000 ms. The key
    /// points, the lines and the neighbours come from the three-step loader.
    void start(const ArrayPtr& pvArray, const ArrayPtr& msArray);
    /// Stops the sound and the timers and empties the player (pager, pictures, subtitles,
    /// stopped flag, end layer); loop and subtitle modes stay.
    void cleanAll();
    /// Sets the stopped flag and stops the sound and the timers.
    void stopAllMp3();
    /// Stops the sound and cancels both timers; the stopped flag stays.
    void stopMp3();

    // Notices of the components.
    void moveEnd(quint32 index, double rate);
    /// A horizontal swipe: -1 forward, +1 back.
    void swipe(int offset);
    void subItemClick(quint32 row);
    /// "play", "pause", "loop", "key", "subBtn" or "video"; others are ignored.
    void control(const QString& what);
    /// "replay", "next" or "previous"; others are ignored.
    void endControl(const QString& what);
    void changeSub(quint32 mode);
    /// The key-points pop-up starts a sound of its own.
    void stopOutMp3() { stopAllMp3(); }
    void videoClosed();
    /// The close picture of the lesson-end layer.
    void closePlayOver();

    // State.
    quint32 allLength() const { return quint32(m_slides.size()); }
    quint32 progressNum() const { return m_progressNum; }
    quint32 playDialogueNum() const { return m_playDialogueNum; }
    bool stopBoolean() const { return m_stop; }
    bool isLoop() const { return m_loop; }
    quint32 subNum() const { return m_subNum; }
    bool isOver() const { return m_over; }
    bool videoOpen() const { return m_videoOpen; }
    const QStringList& pictureArray() const { return m_pictures; }
    /// A step (next line, looped line, lesson end) waits.
    bool hasPendingStep() const { return m_clearTime != 0; }
    bool hasFirstLineDelay() const { return m_delayPlayNum != 0; }
    /// The lines of a slide (none for a slide the lesson does not have).
    QList<LessonLine> linesOf(quint32 slide) const;
    /// The video path of a slide ("" when it has none).
    QString videoOf(quint32 slide) const;

private:
    void setStop(bool stopped);
    void playMp3();
    void lineEnded();
    void nextLine();
    void classOver();
    void schedule(int ms, void (SlidePlayerCore::*step)());
    void cancelTimer(int& id);

    Host& m_host;
    SoundPlayerCore m_sound;
    QList<ObjectPtr> m_slides; // SlidePicture records
    ArrayPtr m_msArray;
    QStringList m_pictures;
    quint32 m_progressNum = 0;
    quint32 m_playDialogueNum = 0;
    bool m_stop = false;
    bool m_loop = false;
    bool m_over = false;
    bool m_videoOpen = false;
    quint32 m_subNum = 1;
    int m_clearTime = 0;
    int m_delayPlayNum = 0;
};

} // namespace ThreeStep
