/*
 * Shows one question; localPractise is set before showOptions because the rows read it, and "exam"
 * matches no direction in writeOption, so options keep their text.
 */
#include "exam/ChooseExamGroup.h"

#include <QLabel>

namespace Exam {

ChooseExamGroup::ChooseExamGroup(IExamEngine& engine, QWidget* parent)
    : ChoicePage(engine, PageKind::Choice, parent) {}

void ChooseExamGroup::initChooseExam(const ExerciseItem& item) {
    setExamAc(item);
    settings().localPractise = QStringLiteral("exam");
    examType()->setText(examText("m"));
    examTitle()->setText(item.title());
    showOptions(item.ac());
}

} // namespace Exam
