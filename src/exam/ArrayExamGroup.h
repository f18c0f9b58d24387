#pragma once
// The ordering page ("array": the words of a sentence; "wordArray": a group of words in the
// order of their meanings, or of their French words): the instruction, the prompt bubble, the
// answer rows and the tile pool. A tap on a pool tile places a copy of it at the end of the
// answer rows; a tap on a copy takes it out. A pool of letters (the phonetics course's letter
// selection) is selected in place: the answer rows stay hidden and the pool stands in the
// middle of the page.
#include "exam/ArrayGroup.h"
#include "exam/ExamPage.h"
#include "exam/OrderingTiles.h"

class QLabel;

namespace Exam {

class AnswerArrayGroup;
class CopyArrayButton;
class Dialogue;

class ArrayExamGroup : public ExamPage<IOrderingPage> {
public:
    explicit ArrayExamGroup(IExamEngine& engine, QWidget* parent = nullptr);

    /// Builds the page; `type` is the item's type.
    void initArrayExam(const ExerciseItem& item, const QString& type);
    /// The prompt's sound, by the rule of a tap on the bubble.
    virtual void playMp3();
    /// The type the page was built for.
    QString localType() const { return m_localType; }

    QLabel* examType() const { return m_examType; }
    Dialogue* dialogue() const { return m_dialogue; }
    AnswerArrayGroup* answerGroup() const { return m_tiles.answers(); }
    ArrayGroup* arrayGroup() const { return m_tiles.pool(); }

    // IOrderingPage.
    ArrayPtr arrayAc() const override { return m_arrayAc; }
    ArrayPtr rightAc() const override { return m_rightAc ? m_rightAc : m_arrayAc; }
    QString promptText() const override;
    void decideAddElement(const PlacedTile& copy) override;
    void resetArryAnswer(IOrderTile* tile) override;
    QList<QList<PlacedTile>> answerRows() const override;
    void setTakesTaps(bool on) override;

protected:
    /// `pool`: how the tile pool shows and numbers its tiles.
    ArrayExamGroup(IExamEngine& engine, const ArrayGroup::Options& pool, QWidget* parent);
    /// The instruction of the item (the layout's "l" on the textbook pages).
    virtual QString instructionFor(const ExerciseItem& item, const QString& type) const;
    /// A word-group item asks for the French words in the order of their meanings
    /// ("cnToWord"), else for the meanings in the order of the words; the textbook draws.
    virtual bool asksForFrench() const;
    /// The order the engine expects of the item's copies; null: the solution itself.
    virtual ArrayPtr expectedOrder(const ExerciseItem&) const { return nullptr; }
    void releasePage() override;
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutPage();

    QLabel* m_examType;
    Dialogue* m_dialogue;
    OrderingTiles m_tiles;
    ArrayPtr m_arrayAc;
    ArrayPtr m_rightAc;
    QString m_localType;
};

} // namespace Exam
