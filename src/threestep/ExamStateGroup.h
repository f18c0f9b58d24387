#pragma once
// The result strip of a word quiz page: the shared result bar with the quiz's confirm button
// and its verdict titles, "不错哦！" over a right answer and "正确答案：" over the right answer
// after a wrong one. It starts in "disable"; the judge moves it on.
#include "exam/ExamStateGroup.h"
#include "threestep/QuizSeams.h"

namespace NewPlayer {

class SureButton;

class ExamStateGroup : public Exam::ExamStateGroup, public IQuizStrip {
public:
    ExamStateGroup(Exam::SettingValues& settings, QWidget* parent = nullptr);

    SureButton* sureBtn() const;

    // IQuizStrip.
    QString currentState() const override { return Exam::ExamStateGroup::currentState(); }
    void setCurrentState(const QString& state) override { Exam::ExamStateGroup::setCurrentState(state); }
    void setExplain(const QString& text) override { Exam::ExamStateGroup::setExplain(text); }
    void setLast(bool isLast) override;
    void showStrip() override;
};

} // namespace NewPlayer
