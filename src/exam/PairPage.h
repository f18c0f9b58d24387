#pragma once
// The pairing pages: two columns of tiles, one pair per row. The left column shows the item's
// leftArray in stored order and the right one its rightArray, shuffled in place (the item is
// the live record of the run's list, so the new order stays in it); the sound pairing page
// exchanges the columns and makes the left tiles sound tiles. The engine judges every pair as
// it is made.
#include "exam/ExamPage.h"

#include <QList>

class QLabel;

namespace Exam {

class MatchButton;

class PairPage : public ExamPage<ExercisePage> {
public:
    /// Builds the page (its size is set before).
    void initMatchExam(const ExerciseItem& item);

    QLabel* examType() const { return m_examType; }
    /// The area that holds the tiles; tile positions are relative to it.
    QWidget* verbsGroup() const { return m_verbsGroup; }
    /// The tiles in the order they were made (left, right, left, right ...).
    QList<MatchButton*> tiles() const { return m_tiles; }
    MatchButton* leftBtn() const { return m_leftBtn; }
    MatchButton* rightBtn() const { return m_rightBtn; }

protected:
    /// `soundLeft`: the sound pairing page.
    PairPage(IExamEngine& engine, PageKind kind, bool soundLeft, QWidget* parent);
    /// The instruction of an item, or a null text to keep the layout's.
    virtual QString instructionFor(const ExerciseItem& item) const = 0;
    /// The instruction an item's `title` names in the section "exam" (empty when the section
    /// has no such entry), or a null text for an item without title.
    QString titleInstruction(const ExerciseItem& item) const;
    void resizeEvent(QResizeEvent*) override;
    void releasePage() override {
        m_tiles.clear();
        m_leftBtn = m_rightBtn = nullptr;
    }

private:
    MatchButton* makeTile(const Value& tile, const QString& column, int row);
    void layoutPage();

    bool m_soundLeft;
    QLabel* m_examType;
    QWidget* m_verbsGroup;
    QList<MatchButton*> m_tiles;
    MatchButton* m_leftBtn = nullptr;
    MatchButton* m_rightBtn = nullptr;
};

/// The pairing page of verb forms ("match") and of words ("wordMatch").
class MatchExamGroup : public PairPage {
public:
    explicit MatchExamGroup(IExamEngine& engine, QWidget* parent = nullptr)
        : MatchExamGroup(engine, false, parent) {}
    /// `titled`: an item's `title` names its instruction (the phonetics course's pages).
    MatchExamGroup(IExamEngine& engine, bool titled, QWidget* parent);
    /// The three tense texts ("直陈式现在时", "直陈式最近将来时", "直陈式最近过去时").
    QStringList tenseArray() const { return m_tenseArray; }

protected:
    /// A verb item: the verb instruction; on a titled page an item with a title: the text
    /// the title names; any other item keeps the layout's text.
    QString instructionFor(const ExerciseItem& item) const override;

private:
    QStringList m_tenseArray;
    bool m_titled;
};

/// The sound pairing page ("matchSound"): sound tiles on the left, under the instruction the
/// item's `title` names ("tt": "选择配对"; a title the text table lacks, or none: no text).
class MatchSoundGroup : public PairPage {
public:
    explicit MatchSoundGroup(IExamEngine& engine, QWidget* parent = nullptr);

protected:
    QString instructionFor(const ExerciseItem& item) const override;
};

} // namespace Exam
