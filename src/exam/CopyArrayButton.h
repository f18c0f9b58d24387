#pragma once
// A copy of a pool tile placed in the answer rows: the same size, label and value, linked to
// its tile. A tap gives it back to the engine, which takes it out of the rows and makes its
// tile tappable again; a word of a word group plays.
#include "exam/OrderTileFace.h"

namespace Exam {

class ArrayButton;

class CopyArrayButton : public OrderTileFace {
public:
    CopyArrayButton(IExamEngine& engine, ArrayButton* parentButton, QWidget* parent = nullptr);

    QString buttonText() const { return label(); }
    Value acObj() const { return value(); }
    ArrayButton* parentButton() const { return m_parentButton; }
    /// The row that holds the copy, and its index.
    QWidget* hParentGroup() const { return m_hParentGroup; }
    int rowNum() const { return m_rowNum; }
    void setRow(QWidget* hAnswer, int rowNum);

protected:
    void tapped() override;

private:
    ArrayButton* m_parentButton;
    QWidget* m_hParentGroup = nullptr;
    int m_rowNum = 0;
};

} // namespace Exam
