#pragma once
// One answer option of a multiple-choice item: the text as the exercise file writes it,
// letter included ("A. Comment"). The option row writes the text it shows into `option`.
#include "core/records/Record.h"

class ChoiceOption : public Record {
public:
    using Record::Record;
    static ChoiceOption create(const QString& option) {
        ChoiceOption o(fresh());
        o.setOption(option);
        return o;
    }
    QString option() const { return text(QStringLiteral("option")); }
    void setOption(const QString& v) const { set(QStringLiteral("option"), v); }
};
