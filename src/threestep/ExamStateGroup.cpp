/*
 * Joins the shared result bar to a SureButton and the quiz's two verdict titles, and adds the
 * strip calls that the runner makes.
 */
#include "threestep/ExamStateGroup.h"

#include "exam/EngineSettings.h"
#include "threestep/SureButton.h"

namespace NewPlayer {

ExamStateGroup::ExamStateGroup(Exam::SettingValues& settings, QWidget* parent)
    : Exam::ExamStateGroup(settings, new SureButton(settings.language),
                           {QStringLiteral("不错哦！"), QStringLiteral("正确答案：")}, parent) {}

// The cast relies on the constructor, which passes a SureButton to the base.
SureButton* ExamStateGroup::sureBtn() const {
    return static_cast<SureButton*>(Exam::ExamStateGroup::sureBtn());
}

void ExamStateGroup::setLast(bool isLast) {
    sureBtn()->isLast = isLast;
}

void ExamStateGroup::showStrip() {
    show();
    raise();
}

} // namespace NewPlayer
