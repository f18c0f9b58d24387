#pragma once
// The verb fill-in page ("fillVerbs"): the title naming the verb and the tense, one field per
// person, and the letter keyboard with the hint key in practice runs. The engine selects the
// fields, applies the keys and judges; judging collapses the keyboard.
#include "exam/ExamPage.h"

#include <QList>

class QLabel;

namespace Exam {

class FillVerbsButton;
class LetterKeyboard;

class FillVerbsExamGroup : public ExamPage<IVerbPage> {
public:
    explicit FillVerbsExamGroup(IExamEngine& engine, QWidget* parent = nullptr);

    /// Builds the title, the fields (registered with the engine in row order) and the keyboard.
    void initMatchExam(const ExerciseItem& item);

    QLabel* examType() const { return m_examType; }
    QWidget* verbsGroup() const { return m_verbsGroup; }
    LetterKeyboard* typeGroup() const { return m_typeGroup; }
    const QList<FillVerbsButton*>& fields() const { return m_fields; }
    /// The field made last.
    FillVerbsButton* rightBtn() const { return m_fields.isEmpty() ? nullptr : m_fields.last(); }
    QStringList tenseArray() const { return m_tenseArray; }

    // IVerbPage.
    void collapseKeyboard() override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutPage();

    QLabel* m_examType;
    QWidget* m_verbsGroup;
    LetterKeyboard* m_typeGroup;
    QList<FillVerbsButton*> m_fields;
    QStringList m_tenseArray;
    bool m_collapsed = false;
};

} // namespace Exam
