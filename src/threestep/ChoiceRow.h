#pragma once
// One option row of a word choice page: the option's line (`ac`), whether it is the asked
// line (`right`: the number 1 for it, else the option's own "0"), the page's question mode
// (`type`), the answer type the row reports (`examType`: "wordChoose" on the word-practise
// page, "choose" on the choice page; none on a fixed question) and the text its button shows
// (`option`).
#include "core/records/LessonLine.h"

class ChoiceRow : public Record {
public:
    using Record::Record;
    static ChoiceRow create() { return ChoiceRow(fresh()); }

    /// True for a right of 1 or "1".
    bool isRight() const {
        const Value v = get(QStringLiteral("right"));
        return v.isNumber() ? v.toNumber() == 1 : v.toText() == QLatin1String("1");
    }
    void setRight(const Value& v) const { set(QStringLiteral("right"), v); }
    LessonLine ac() const { return LessonLine(get(QStringLiteral("ac"))); }
    void setAc(const LessonLine& line) const { set(QStringLiteral("ac"), line.value()); }
    QString type() const { return text(QStringLiteral("type")); }
    void setType(const QString& v) const { set(QStringLiteral("type"), v); }
    QString examType() const { return text(QStringLiteral("examType")); }
    void setExamType(const QString& v) const { set(QStringLiteral("examType"), v); }
    QString option() const { return text(QStringLiteral("option")); }
    void setOption(const QString& v) const { set(QStringLiteral("option"), v); }
};
