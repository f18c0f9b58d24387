/*
 * Adapts the shared exam runner to the phonetics course by passing it this course's engine, pages
 * and options, and lays a rules page over it. The rules page is shown or hidden before a culture
 * run starts, and the base runner then builds the run beneath it.
 */
#include "phonetics/PhoneticRunner.h"

#include "phonetics/GameDescribe.h"
#include "phonetics/PhoneticExamAs.h"
#include "phonetics/PhoneticPageFactory.h"

namespace PhoneticExam {

namespace {
Exam::ExamGroup::Options runnerOptions() {
    Exam::ExamGroup::Options o;
    o.core.streakCards = false;
    o.core.pageSounds = false;
    o.phoneticBar = true;
    o.fixedBreakTip = true;
    return o;
}
} // namespace

std::function<void()>& runEndCall() {
    static std::function<void()> call;
    return call;
}

ExamGroup::ExamGroup(QWidget* parent)
    : Exam::ExamGroup(ExamAs::getInstance(), pageFactory(), runnerOptions(), parent),
      m_gameTips(new GameDescribe(this)) {
    m_gameTips->hide();
    m_gameTips->addEventListener(
        GameDescribe::START_GAME, [this](Event&) { m_gameTips->hide(); }, this);
    // The callback is looked up at each run end, so it may be set after the panel is made. A copy
    // is called, so the callback may replace itself while running.
    core().onRunEnd = [] {
        if (const auto call = runEndCall()) call();
    };
    // Virtual calls made during the base constructor cannot reach this override, so the first
    // layout is done here.
    layoutExtras();
}

bool ExamGroup::initExam(const ExamRequest& request, const ExamSource& source) {
    if (request.type() == RunType::CULTURE) {
        m_gameTips->setVisible(!GameDescribe::isDismissed());
        layoutExtras();
    }
    return Exam::ExamGroup::initExam(request, source);
}

void ExamGroup::androidBack() {
    if (!isDisposed() && !core().isLast() && m_gameTips->isVisible()) {
        dispatchEvent(CLOSE_EVENT);
        return;
    }
    Exam::ExamGroup::androidBack();
}

void ExamGroup::layoutExtras() {
    // Above every other part of the panel, the break-through tip included.
    m_gameTips->setGeometry(rect());
    m_gameTips->raise();
}

} // namespace PhoneticExam
