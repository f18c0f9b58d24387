#pragma once
// The multiple-choice page: a question of an exercise file ("choose") with its two to four
// options in file order.
#include "exam/ChoicePage.h"

namespace Exam {

class ChooseExamGroup : public ChoicePage {
public:
    explicit ChooseExamGroup(IExamEngine& engine, QWidget* parent = nullptr);
    /// Shows the item: instruction "请选择正确的答案：", the question, the options.
    void initChooseExam(const ExerciseItem& item);
};

} // namespace Exam
