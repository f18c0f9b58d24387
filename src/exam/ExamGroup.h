#pragma once
// The exam runner panel: one exercise page per item of a run, slid in from the right
// between two page holders, the progress bar with its counters at the top, the result bar
// with the confirm button at the bottom, a close cross, the leave panel of tests, the
// break-through tip, and the streak and end cards. What it decides is RunnerCore's; the
// engine it serves and the pages it makes are passed in, so both courses use this panel.
#include "exam/IExamEngine.h"
#include "exam/LeaveTipGroup.h"
#include "exam/PageFactory.h"
#include "exam/RunnerCore.h"
#include "shell/BackInterfaces.h"
#include "shell/DispatcherWidget.h"

#include <QPointer>
#include <memory>

class MoveEffect;
class CloseBtn;

namespace Exam {

class ExamStateGroup;
class ProgressGroup;
class CelebrateGroup;

class ExamGroup : public DispatcherWidget,
                  public IExamRunner,
                  public IAndroidBack,
                  public IBackClose,
                  public IBackClean,
                  private IRunnerView {
public:
    static inline const QString CLOSE_EVENT = QStringLiteral("closeEvent");

    /// What a course's runner does its own way.
    struct Options {
        RunnerCore::Options core;
        /// The result bar shows explanations as pictures and marked words too, and the
        /// confirm button takes the hand-writing type "write".
        bool phoneticBar = false;
        /// The break-through tip is part of the panel from the start, hidden until
        /// addBreakThroughGroup(); it stays above the leave panel.
        bool fixedBreakTip = false;
    };

    /// A runner of the textbook engine with the textbook's pages.
    explicit ExamGroup(QWidget* parent = nullptr);
    ExamGroup(IRunEngine& engine, const PageFactory& pages, Options options, QWidget* parent = nullptr);
    ~ExamGroup() override;

    /// Starts a run: the engine builds or reloads the list and the first page is shown. A
    /// request the engine refuses, or a list without items, ends the run at once.
    bool initExam(const ExamRequest& request, const ExamSource& source);
    /// Before initExam of a break-through run: the start tip covers the runner.
    void addBreakThroughGroup();
    /// Disposed: nothing of the run goes on.
    bool isDisposed() const { return m_core.isDisposed(); }
    void controlRecordUi(const QString& command) { m_core.controlRecordUi(command); }

    void androidBack() override { m_core.androidBack(); }
    void backClose() override { m_core.backClose(); }
    /// Disposal: pages and cards cleaned, effects stopped, the engine released.
    void backClean() override;

    // IExamRunner.
    IExamResultBar* resultGroup() override;
    void setAnswerState(unsigned rightNum, unsigned wrongNum) override;
    void creatOtherExam() override { m_core.creatOtherExam(); }
    void gotoNextExam() override { m_core.gotoNextExam(); }
    void addNextSound() override { m_core.addNextSound(); }
    void closeExam() override { m_core.closeExam(); }
    void removeCelebrate() override { m_core.removeCelebrate(); }
    void setNoClickRectVisible(bool visible) override;

    RunnerCore& core() { return m_core; }
    ExamStateGroup* stateGroup() const { return m_resultGroup; }
    ProgressGroup* progress() const { return m_progress; }
    QWidget* holder(int i) const { return i == 0 ? m_group1 : m_group2; }
    QWidget* noClickRect() const { return m_noClickRect; }
    LeaveTipGroup* leaveGroup() const { return m_leaveGroup; }
    BreakThroughTip* breakTip() const { return m_breakTip; }
    QWidget* closeArea() const { return m_closeArea; }
    /// The page in a holder, or null.
    ExercisePage* pageAt(int holder) const { return pageIn(holder); }
    /// The card in a holder, or null.
    CelebrateGroup* cardIn(int holder) const;
    double getTopY() const;
    double getExamY() const;
    /// The moves of the holders and of the leave panel (tests finish them).
    MoveEffect* move1() const { return m_move1.get(); }
    MoveEffect* move2() const { return m_move2.get(); }
    MoveEffect* leaveMove() const { return m_leaveMove.get(); }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    // IRunnerView.
    void clearHolder(int holder) override;
    ExercisePage* buildPage(int holder, const ExerciseItem& item, const QString& nextType) override;
    ExercisePage* pageIn(int holder) const override;
    void putEndCard(int holder, bool test, const QString& itemType) override;
    void putStreakCard(int holder, unsigned streak) override;
    void removeStreakCard(int holder) override;
    void slideHolders(int out, int in) override;
    void slideCardAway(int holder) override;
    void resetHolders() override;
    void setShowStr(const QString& text) override;
    void setButtonText(const QString& text) override;
    void setBarState(const QString& state) override;
    void setProgressMode(bool chat) override;
    void setProgress(double fraction) override;
    void setLeaveRaised(bool raised) override;
    bool leaveAtRest() const override;
    void removeBreakTip() override;
    void dispatchClose() override;

    void layoutParts();
    void makeBreakTip();
    QSize pageSize(QWidget* holder) const;
    CelebrateGroup* makeCard(QWidget* holder, int height);

protected:
    /// Lays out the panel's own parts again (a course's runner adds its own after them).
    virtual void layoutExtras() {}

private:
    IRunEngine& m_engine;
    const PageFactory& m_pages;
    Options m_options;
    RunnerCore m_core;
    QWidget* m_group1;
    QWidget* m_group2;
    ProgressGroup* m_progress;
    ExamStateGroup* m_resultGroup;
    QWidget* m_noClickRect;
    QWidget* m_closeArea;
    CloseBtn* m_cross;
    LeaveTipGroup* m_leaveGroup;
    QPointer<BreakThroughTip> m_breakTip;
    std::unique_ptr<MoveEffect> m_move1, m_move2, m_leaveMove;
    bool m_chatBar = false;
    bool m_engineBlock = false;
};

} // namespace Exam
