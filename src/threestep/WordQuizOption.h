#pragma once
// One answer option of a word-choice item: the line it stands for (the lesson's own record,
// shared, never copied or changed) and whether it is the asked line ("1") or a distractor
// ("0").
#include "core/records/LessonLine.h"

class WordQuizOption : public Record {
public:
    using Record::Record;
    static WordQuizOption create(bool isRight, const LessonLine& line) {
        WordQuizOption o(fresh());
        o.set(QStringLiteral("right"), isRight ? QStringLiteral("1") : QStringLiteral("0"));
        o.set(QStringLiteral("acData"), line.value());
        return o;
    }
    QString right() const { return text(QStringLiteral("right")); }
    /// True for the asked line (a right of "1", as text or as the number 1).
    bool isRight() const {
        const Value v = get(QStringLiteral("right"));
        return v.isNumber() ? v.toNumber() == 1 : v.toText() == QLatin1String("1");
    }
    LessonLine acData() const { return LessonLine(get(QStringLiteral("acData"))); }
};
