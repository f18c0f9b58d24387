#include "exam/CopyArrayButton.h"

#include "exam/ArrayButton.h"
#include "exam/IExamEngine.h"

namespace Exam {

CopyArrayButton::CopyArrayButton(IExamEngine& engine, ArrayButton* parentButton, QWidget* parent)
    : OrderTileFace(engine, parentButton->buttonText(), parentButton->acObj(), parent),
      m_parentButton(parentButton) {
    resize(parentButton->size());
}

void CopyArrayButton::setRow(QWidget* hAnswer, int rowNum) {
    m_hParentGroup = hAnswer;
    m_rowNum = rowNum;
}

void CopyArrayButton::tapped() {
    // The engine takes this copy out; it is deleted later, so it can still play its word.
    engine().resetArrayAnswer(static_cast<IOrderTile*>(m_parentButton));
    playWord();
}

} // namespace Exam
