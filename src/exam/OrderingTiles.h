#pragma once
// The answer rows and the tile pool of an ordering page, made as children of the page, and what
// the page hands on to them: a copy placed at the end of the rows or taken out, the rows made
// when the pool asks for them ("creatAnswer"), taps on or off, both emptied. The page lays them
// out; `relayout` is called whenever the rows may have changed their height.
#include "exam/ArrayGroup.h"
#include "exam/ExamSeams.h"

#include <QList>
#include <QPointer>
#include <functional>

class QWidget;

namespace Exam {

class AnswerArrayGroup;
class IExamEngine;

class OrderingTiles {
public:
    OrderingTiles(IExamEngine& engine, const ArrayGroup::Options& pool, QWidget* page,
                  std::function<void()> relayout);
    ~OrderingTiles();
    OrderingTiles(const OrderingTiles&) = delete;
    OrderingTiles& operator=(const OrderingTiles&) = delete;

    AnswerArrayGroup* answers() const { return m_answers; }
    ArrayGroup* pool() const { return m_pool.data(); }

    /// Places a copy of the tile at the end of the answer rows.
    void place(const PlacedTile& tile);
    /// Takes the copy of a pool tile out of the rows.
    void reset(IOrderTile* tile);
    /// The placed copies of each row, in order.
    QList<QList<PlacedTile>> rows() const;
    void setTakesTaps(bool on);
    /// The answer rows, then the pool, emptied.
    void cleanAll();
    /// As cleanAll(), and the pool's later requests for rows are ignored.
    void release();

private:
    void creatAnswer();

    IExamEngine& m_engine;
    AnswerArrayGroup* m_answers;
    QPointer<ArrayGroup> m_pool; // may go before the page (a run deleting its widgets one by one)
    std::function<void()> m_relayout;
};

} // namespace Exam
