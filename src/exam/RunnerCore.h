#pragma once
// The decisions of an exam runner panel, apart from its widgets: the run's list and position,
// which holder shows, building the next page while the verdict is read, presenting a page
// with its sound, going on to the next page, the streak card or the end card, chat runs that
// append to one page, their restart, and the rules of closing, Back and the leave panel.
// The panel (IRunnerView) does what is seen: holders, slides, cards, bars; the engine
// (IRunEngine) judges and rates. A runner keeps its own list and test flag for its life, so
// a panel that waits while another run goes on still knows its run.
#include "core/records/ExamRequest.h"
#include "core/records/ExerciseItem.h"
#include "exam/ExamSeams.h"

#include <QString>
#include <functional>

namespace Exam {

class IExamEngine;

/// What a runner needs of its engine.
class IRunEngine {
public:
    virtual ~IRunEngine() = default;
    /// Builds or reloads the run's list; `ready` is called before this returns, unless the
    /// request is refused (false).
    virtual bool generate(const ExamRequest& request, const ExamSource& source,
                          std::function<void()> ready) = 0;
    /// The confirm button's label (`estimateExam`).
    virtual void confirm(const QString& label) = 0;
    /// The engine stops calling a runner that goes away.
    virtual void releaseRunner(IExamRunner* runner) = 0;
    /// The interface the pages of this engine talk to.
    virtual IExamEngine& pageEngine() = 0;
    /// The rate of the run (`getExamRate`).
    virtual unsigned runRate() const = 0;
    /// The list of the run just built (`examData`).
    virtual ArrayPtr runList() const = 0;
    virtual void startExam(IExamRunner* runner) = 0;
    /// Binds the page now shown (`getPresentExam`) and sets the current item type.
    virtual void showPage(ExercisePage* page, const QString& type) = 0;
    virtual void showType(const QString& type) = 0;
    /// The display direction the page built last set (`localPractise`).
    virtual QString displayDirection() const = 0;
    /// The run now starting is a test (`isExam`).
    virtual bool runIsTest() const = 0;
    virtual bool runBreakFailed() const = 0;
    /// The streak of right answers (`continueRight`).
    virtual unsigned streak() const = 0;
    /// A text of the section "exam" of the engine's text table.
    virtual QString runText(const char* key) const = 0;
    /// Plays a page's sound (a line, a list of lines) on the engine's player.
    virtual void playSound(const Value& what) = 0;
    /// The run reached its end card: rate it (tests).
    virtual void rateRun() = 0;
    /// The runner passed the run's last item (not a failed break-through run).
    virtual void runFinished() {}
    /// The runner is disposed: stop the engine's sounds, reset what the engine keeps for
    /// the run, and stop calling the runner.
    virtual void disposeRun(IExamRunner* runner) = 0;
};

/// What a runner's panel does for it. Holders are 0 ("group1") and 1 ("group2").
class IRunnerView {
public:
    virtual ~IRunnerView() = default;
    /// Cleans every child of the holder and empties it.
    virtual void clearHolder(int holder) = 0;
    /// Empties the holder and puts the page for the item into it (sized and initialised);
    /// null when no page serves `nextType`.
    virtual ExercisePage* buildPage(int holder, const ExerciseItem& item, const QString& nextType) = 0;
    /// The page in the holder (its first child), or null.
    virtual ExercisePage* pageIn(int holder) const = 0;
    /// The end card into the holder: a test's or a practice run's (ending on `itemType`);
    /// above the prebuilt page when one is there.
    virtual void putEndCard(int holder, bool test, const QString& itemType) = 0;
    virtual void putStreakCard(int holder, unsigned streak) = 0;
    virtual void removeStreakCard(int holder) = 0;
    /// Slides `out` off to the left and `in` into place; calls slideEnded() at the end.
    virtual void slideHolders(int out, int in) = 0;
    /// Slides the streak card off the shown holder; calls cardAwayEnded() at the end.
    virtual void slideCardAway(int holder) = 0;
    /// Both holders back in place: 0 shown, 1 spare.
    virtual void resetHolders() = 0;
    virtual void setShowStr(const QString& text) = 0;
    virtual void setButtonText(const QString& text) = 0;
    virtual void setBarState(const QString& state) = 0;
    /// Chat runs: a bar without counters, 0.85 of the width.
    virtual void setProgressMode(bool chat) = 0;
    virtual void setProgress(double fraction) = 0;
    virtual void setLeaveRaised(bool raised) = 0;
    virtual bool leaveAtRest() const = 0;
    virtual void removeBreakTip() = 0;
    virtual void dispatchClose() = 0;
};

class RunnerCore {
public:
    struct Options {
        /// Practice runs show a streak card at every fifth right answer in a row.
        bool streakCards = true;
        /// Presenting a page plays its sound.
        bool pageSounds = true;
    };
    /// Called once the end card has slid in, after the rating (the course controller).
    std::function<void()> onRunEnd;
    /// The microphone: "stop" detaches it, anything else takes it again.
    std::function<void(const QString&)> controlMic;

    RunnerCore(IRunEngine& engine, IRunnerView& view, IExamRunner& runner, Options options);

    /// The run's list is ready (the engine's call-back): binds the engine and shows the first
    /// page. A list without items, or a first item no page serves, ends the run at once.
    void realStart();
    /// The engine refused the run (a source without the parts it needs): it ends at once.
    void refused() { endAtOnce(); }

    // Called by the engine.
    void creatOtherExam();
    void gotoNextExam();
    void addNextSound();
    void closeExam();
    void removeCelebrate();

    // Called by the panel.
    void slideEnded();
    void cardAwayEnded();
    void controlRecordUi(const QString& command);
    void androidBack();
    void backClose();
    void noLeave();
    void addBreakThroughGroup() { m_breakTip = true; }
    void breakThroughStart();
    void breakThroughLeave() { close(); }
    /// Disposal: every page and card cleaned, the engine and its sounds released; nothing
    /// runs afterwards.
    void backClean();

    // State.
    ArrayPtr ac() const { return m_ac; }
    int acNum() const { return m_acNum; }
    int itemCount() const { return m_ac ? m_ac->size() : 0; }
    int centerGroup() const { return m_center; }
    int otherGroup() const { return 1 - m_center; }
    bool isLast() const { return m_isLast; }
    bool canPlayMp3() const { return m_canPlayMp3; }
    QString nextType() const { return m_nextType; }
    bool isTest() const { return m_isTest; }
    bool blockerShown() const { return m_leaveRaised; }
    bool breakTipShown() const { return m_breakTip; }
    bool isSliding() const { return m_sliding; }
    bool isDisposed() const { return m_disposed; }

    /// The confirm label of a page kind: "下一题" for chat pages, "确定" for the others.
    static const char* labelKey(const QString& nextType);
    /// The page kind of an item type ("match" for word pairs).
    static QString pageTypeOf(const QString& itemType);
    /// The page kind of an item: word pairs marked with `pTtype` pair sounds ("matchSound").
    static QString pageTypeOf(const ExerciseItem& item);

private:
    ExerciseItem item(int i) const;
    bool creatExam(int holder);
    void present(bool sound = true);
    void playExamMp3();
    void endAtOnce();
    void close();
    void raiseLeave(bool raised);

    IRunEngine& m_engine;
    IRunnerView& m_view;
    IExamRunner& m_runner;
    Options m_options;
    ArrayPtr m_ac = Array::create();
    int m_acNum = 0;
    int m_center = 0;
    bool m_isLast = false;
    bool m_canPlayMp3 = true;
    QString m_nextType;
    bool m_isTest = false;
    bool m_chat = false;
    bool m_leaveRaised = false;
    bool m_breakTip = false;
    bool m_sliding = false;
    bool m_cardShown = false;
    bool m_disposed = false;
    bool m_started = false;
};

} // namespace Exam
