#pragma once
// The stored link from a card slot to its download marker: `obj` is the card row itself (the
// very object that the home list holds) and `title` names the slot's opacity key
// ("name1Alpha", "name2Alpha" or "name3Alpha"). The list is stored under "alphaArray".
#include "core/records/PhoneticCardRow.h"

class CardAlphaRef : public Record {
public:
    using Record::Record;
    static CardAlphaRef create(const PhoneticCardRow& row, const QString& alphaKey) {
        CardAlphaRef r(fresh());
        r.set(QStringLiteral("obj"), row.value());
        r.set(QStringLiteral("title"), alphaKey);
        return r;
    }

    PhoneticCardRow obj() const { return PhoneticCardRow(get(QStringLiteral("obj"))); }
    QString title() const { return text(QStringLiteral("title")); }
    /// The marker this reference points at.
    double alpha() const { return obj().number(title()); }
    void setAlpha(double v) const { obj().set(title(), v); }
};
