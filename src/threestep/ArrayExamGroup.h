#pragma once
// The word-ordering page: the instruction "请排列正确的顺序：", the Chinese translation of a
// French line with a loudspeaker that plays the line, the answer rows, the words of the line
// as tiles sorted in text order (the shared tile pool, neither shuffled nor measured at its
// first tile), and the result strip. A tap on a tile places a copy of it after the last placed
// copy; a tap on a copy takes it back; the judge reads the rows on confirm.
#include "core/records/LessonLine.h"
#include "exam/OrderingTiles.h"
#include "shell/DispatcherWidget.h"
#include "threestep/QuizSeams.h"

class PictureBox;
class QLabel;

namespace NewPlayer {

class ExamStateGroup;

class ArrayExamGroup : public DispatcherWidget, public IWordOrderPage {
public:
    explicit ArrayExamGroup(QWidget* parent = nullptr);
    ~ArrayExamGroup() override;

    /// Builds the page for `item` (a WordOrderItem); on the last item of a run the button
    /// offers "重新开始" after the verdict.
    void initArrayExam(const LessonLine& item, bool isLast = false);
    /// The words sorted as the pool shows them: by their 16-bit character codes.
    static QStringList sortedWords(const QStringList& words);
    /// Plays the item's line.
    void playMp3();

    LessonLine examAc() const { return m_item; }
    QLabel* examType() const { return m_examType; }
    QLabel* examTitle() const { return m_examTitle; }
    /// The tappable group of the loudspeaker picture.
    QWidget* soundButton() const { return m_soundButton; }
    Exam::ArrayGroup* arrayGroup() const { return m_tiles.pool(); }
    Exam::AnswerArrayGroup* answerGroup() const { return m_tiles.answers(); }
    ExamStateGroup* resultGroup() const { return m_resultGroup; }

    // IQuizPage, IWordOrderPage.
    QuizPageKind quizKind() const override { return QuizPageKind::Ordering; }
    ObjectPtr quizItem() const override { return m_item.object(); }
    IQuizStrip* quizStrip() override;
    /// The answer rows, then the pool, emptied.
    void cleanAll() override;
    QStringList arrayAc() const override { return m_arrayAc; }
    void decideAddElement(const Exam::PlacedTile& copy) override;
    void resetArryAnswer(Exam::IOrderTile* tile) override;
    QList<QList<Exam::PlacedTile>> answerRows() const override;
    void setTakesTaps(bool on) override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutPage();

    LessonLine m_item;
    QStringList m_arrayAc;
    QLabel* m_examType;
    QWidget* m_titleArea;
    QLabel* m_examTitle;
    QWidget* m_soundButton;
    PictureBox* m_sound;
    Exam::OrderingTiles m_tiles;
    ExamStateGroup* m_resultGroup;
};

} // namespace NewPlayer
