#pragma once
// A tile of the ordering pool: a tap selects it (its face goes, its place stays) and reports it
// to the engine, which places a copy of it in the answer rows; a word of a word group plays.
// A letter tile switches between "select" and "noSelect" at every tap and reports each.
#include "exam/ExamSeams.h"
#include "exam/OrderTileFace.h"

namespace Exam {

class ArrayButton : public OrderTileFace, public IOrderTile {
public:
    ArrayButton(IExamEngine& engine, const QString& buttonText, const Value& acObj,
                QWidget* parent = nullptr);

    bool hasSelect() const { return state() == QLatin1String("select"); }
    void setHasSelect(bool on) { setState(on ? QStringLiteral("select") : QStringLiteral("noSelect")); }

    /// Whether a tap plays a word record.
    void setPlays(bool on) { m_plays = on; }
    /// The 1-based position of the tile's value in the pool's list (`_pNum`).
    void setPNum(unsigned n) { m_pNum = n; }

    // IOrderTile.
    unsigned pNum() const override { return m_pNum; }
    bool isSelected() const override { return hasSelect(); }
    Value acObj() const override { return value(); }
    QString buttonText() const override { return label(); }
    void setTileState(const QString& s) override { setState(s); }

protected:
    void tapped() override;

private:
    unsigned m_pNum = 0;
    bool m_plays = true;
};

} // namespace Exam
