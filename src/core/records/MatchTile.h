#pragma once
// One tile of a pairing or fill-in item. A left and a right tile pair exactly when their
// `rightStr` keys are equal; `data` is the lesson line the tile speaks.
#include "core/records/Record.h"

class MatchTile : public Record {
public:
    using Record::Record;
    static MatchTile create(const QString& label, const QString& key, const QString& explanation,
                            const Value& line) {
        MatchTile t(fresh());
        t.set(QStringLiteral("text"), label);
        t.set(QStringLiteral("rightStr"), key);
        t.set(QStringLiteral("right"), explanation);
        t.set(QStringLiteral("data"), line);
        return t;
    }
    using Record::text;
    QString text() const { return text(QStringLiteral("text")); }
    QString rightStr() const { return text(QStringLiteral("rightStr")); }
    QString right() const { return text(QStringLiteral("right")); }
    ObjectPtr data() const { return get(QStringLiteral("data")).toObject(); }
};
