#pragma once
// A tile of the ordering pool: a tap selects it (its face goes, its place stays) and reports it
// to the engine, which places a copy of it in the answer rows; a word of a word group plays.
#include "exam/ExamSeams.h"
#include "exam/OrderTileFace.h"

namespace Exam {

class ArrayButton : public OrderTileFace, public IOrderTile {
public:
    ArrayButton(IExamEngine& engine, const QString& buttonText, const Value& acObj,
                QWidget* parent = nullptr);

    bool hasSelect() const { return state() == QLatin1String("select"); }
    void setHasSelect(bool on) { setState(on ? QStringLiteral("select") : QStringLiteral("noSelect")); }

    // IOrderTile.
    Value acObj() const override { return value(); }
    QString buttonText() const override { return label(); }
    void setTileState(const QString& s) override { setState(s); }

protected:
    void tapped() override;
};

} // namespace Exam
