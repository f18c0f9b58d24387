#pragma once
// The word fill-in page ("fillWord"): a heading, the prompt, one answer field and the letter
// keyboard without hint and next-field keys. The engine selects the field when the page is
// shown, applies the keys and judges; the keyboard stays in place.
#include "exam/ExamPage.h"

class QLabel;

namespace Exam {

class FillWordButton;
class LetterKeyboard;

class FillWordExamGroup : public ExamPage<IWordFillPage> {
public:
    explicit FillWordExamGroup(IExamEngine& engine, QWidget* parent = nullptr);

    void initFillExam(const ExerciseItem& item);

    QLabel* title() const { return m_title; }
    QLabel* examType() const { return m_examType; }
    LetterKeyboard* typeGroup() const { return m_typeGroup; }

    // IWordFillPage.
    IWordField* fillBtn() override;
    FillWordButton* fillButton() const { return m_fillBtn; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutPage();

    QLabel* m_examType;
    QLabel* m_title;
    FillWordButton* m_fillBtn;
    LetterKeyboard* m_typeGroup;
};

} // namespace Exam
