#pragma once
// A pool tile of an ordering page for judge tests: its text, and the state the judge gives it.
#include "exam/ExamSeams.h"

#include <QString>

struct OrderTileDouble : Exam::IOrderTile {
    QString text;
    QString state = QStringLiteral("noSelect");
    explicit OrderTileDouble(QString t) : text(std::move(t)) {}
    Value acObj() const override { return Value(text); }
    QString buttonText() const override { return text; }
    void setTileState(const QString& s) override { state = s; }
};
