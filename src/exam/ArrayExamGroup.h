#pragma once
// The ordering page ("array": the words of a sentence; "wordArray": a group of words in the
// order of their meanings, or of their French words): the instruction, the prompt bubble, the
// answer rows and the tile pool. A tap on a pool tile places a copy of it at the end of the
// answer rows; a tap on a copy takes it out.
#include "exam/ExamPage.h"

class QLabel;

namespace Exam {

class AnswerArrayGroup;
class ArrayGroup;
class CopyArrayButton;
class Dialogue;

class ArrayExamGroup : public ExamPage<IOrderingPage> {
public:
    explicit ArrayExamGroup(IExamEngine& engine, QWidget* parent = nullptr);

    /// Builds the page; `type` is the item's type.
    void initArrayExam(const ExerciseItem& item, const QString& type);
    /// The prompt's sound, by the rule of a tap on the bubble.
    void playMp3();

    QLabel* examType() const { return m_examType; }
    Dialogue* dialogue() const { return m_dialogue; }
    AnswerArrayGroup* answerGroup() const { return m_answerGroup; }
    ArrayGroup* arrayGroup() const { return m_arrayGroup; }

    // IOrderingPage.
    ArrayPtr arrayAc() const override { return m_arrayAc; }
    QString promptText() const override;
    void decideAddElement(const PlacedTile& copy) override;
    void resetArryAnswer(IOrderTile* tile) override;
    QList<QList<PlacedTile>> answerRows() const override;
    void setTakesTaps(bool on) override;

protected:
    void releasePage() override;
    void resizeEvent(QResizeEvent*) override;

private:
    void creatAnswer();
    void layoutPage();

    QLabel* m_examType;
    Dialogue* m_dialogue;
    AnswerArrayGroup* m_answerGroup;
    ArrayGroup* m_arrayGroup;
    ArrayPtr m_arrayAc;
};

} // namespace Exam
