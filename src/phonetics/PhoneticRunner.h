#pragma once
// The exam runner panel of the phonetics course: the textbook's runner panel with the
// phonetics engine, its pages (pageFactory()) and its result bar, and these differences:
// no page plays a sound when it comes into view, no streak card, the break-through tip is a
// fixed part of the panel, hidden until addBreakThroughGroup(), a culture run starts under
// the rules page unless the learner chose not to see it again ("noGameTips"), Back on the
// rules page closes the runner, and once the end card of any run is in view the runner tells
// the phonetics controller (runEndCall()).
#include "exam/ExamGroup.h"

#include <functional>

class GameDescribe;

namespace PhoneticExam {

/// Called once the end card of a run has slid in (the phonetics controller's newControlBtn);
/// the engine's isFinishExam is set by then when the run reached its normal end.
std::function<void()>& runEndCall();

class ExamGroup : public Exam::ExamGroup {
public:
    explicit ExamGroup(QWidget* parent = nullptr);

    /// As the textbook runner's; a culture run shows the rules page first unless "noGameTips"
    /// is stored as true. The first page is built beneath it.
    bool initExam(const ExamRequest& request, const ExamSource& source);
    void androidBack() override;

    GameDescribe* gameTips() const { return m_gameTips; }

protected:
    void layoutExtras() override;

private:
    GameDescribe* m_gameTips;
};

} // namespace PhoneticExam
