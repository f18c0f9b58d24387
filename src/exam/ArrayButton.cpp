/*
 * Sets the tile's state on a tap before reporting it to the engine, so upAnswer already finds the
 * new selection.
 */
#include "exam/ArrayButton.h"

#include "exam/IExamEngine.h"

namespace Exam {

ArrayButton::ArrayButton(IExamEngine& engine, const QString& buttonText, const Value& acObj, QWidget* parent)
    : OrderTileFace(engine, buttonText, acObj, parent) {}

void ArrayButton::tapped() {
    setHasSelect(!toggles() || !hasSelect());
    engine().upAnswer(static_cast<IOrderTile*>(this));
    if (m_plays) playWord();
}

} // namespace Exam
