#pragma once
// The answer rows of an ordering page: the rows of placed copies, top to bottom, each copy in
// its row's hAnswer. Where each copy stands is AnswerRows' decision; this group creates the
// rows and moves the copies where it says after every placement and removal.
#include "exam/AnswerRows.h"
#include "exam/ExamSeams.h"

#include <QList>
#include <QWidget>

namespace Exam {

class AnswerRowGroup;
class CopyArrayButton;
class IExamEngine;
struct SettingValues;

class AnswerArrayGroup : public QWidget {
public:
    /// Space between two copies of a row.
    static constexpr double kSpacing = 5;

    AnswerArrayGroup(const SettingValues& settings, QWidget* parent = nullptr);

    /// Creates the rows: row i is 1.3 x tileHeight high at y i x 1.3 x tileHeight - i.
    void creatAnswerView(int rowCount, double tileHeight);
    /// Places a copy at the end of the answer.
    void decideAddElement(CopyArrayButton* copy);
    /// Takes a copy out and closes up the rows below; the copy is deleted later.
    void resetArryAnswer(CopyArrayButton* copy);
    /// Drops the row lists and removes all rows (and their copies).
    void cleanAll();

    // The answer as an ordering page hands it to its judge.
    /// Places a copy of a pool tile (an ArrayButton; anything else places nothing).
    void placeCopyOf(IExamEngine& engine, IOrderTile* tile);
    /// Takes out the copy of a pool tile.
    void resetCopyOf(IOrderTile* tile);
    /// The placed copies of each row, in order.
    QList<QList<PlacedTile>> placedRows() const;
    void setCopiesTakeTaps(bool on);

    QList<AnswerRowGroup*> rowGroups() const { return m_rowGroups; }
    /// The copies of each row, in order.
    QList<QList<CopyArrayButton*>> rows() const;
    const AnswerRows& model() const { return m_model; }
    /// The height the rows take.
    int rowsHeight() const;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    AnswerRowGroup* addRow();
    void place();

    AnswerRows m_model;
    double m_rowHeight = 0;
    QList<AnswerRowGroup*> m_rowGroups;
    QList<CopyArrayButton*> m_copies;
};

} // namespace Exam
