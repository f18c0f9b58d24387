#include "exam/OrderingTiles.h"

#include "exam/AnswerArrayGroup.h"
#include "exam/IExamEngine.h"

namespace Exam {

OrderingTiles::OrderingTiles(IExamEngine& engine, const ArrayGroup::Options& pool, QWidget* page,
                             std::function<void()> relayout)
    : m_engine(engine), m_answers(new AnswerArrayGroup(engine.settings(), page)),
      m_pool(new ArrayGroup(engine, pool, page)), m_relayout(std::move(relayout)) {
    m_pool->addEventListener(
        ArrayGroup::CREAT_ANSWER, [this](Event&) { creatAnswer(); }, this);
}

OrderingTiles::~OrderingTiles() {
    // The pool is the page's child: it outlives this when the page goes first, and is gone
    // already when it went first.
    if (m_pool) m_pool->removeListenersOf(this);
}

void OrderingTiles::creatAnswer() {
    m_answers->creatAnswerView(m_pool->rowNum(), m_pool->hHeight());
    if (m_relayout) m_relayout();
}

void OrderingTiles::place(const PlacedTile& tile) {
    m_answers->placeCopyOf(m_engine, tile.parentButton);
    if (m_relayout) m_relayout(); // a row may have been added
}

void OrderingTiles::reset(IOrderTile* tile) {
    m_answers->resetCopyOf(tile);
}

QList<QList<PlacedTile>> OrderingTiles::rows() const {
    return m_answers->placedRows();
}

void OrderingTiles::setTakesTaps(bool on) {
    m_pool->setTakesTaps(on);
    m_answers->setCopiesTakeTaps(on);
}

void OrderingTiles::cleanAll() {
    m_answers->cleanAll();
    m_pool->cleanAll();
}

void OrderingTiles::release() {
    m_pool->removeListenersOf(this);
    cleanAll();
}

} // namespace Exam
