#pragma once
// One exercise of a run. Items are open records: `type` names the form and the fields that
// come with it (see the builders in src/exam). One item may sit in a run's list, in a cached
// list of another run and in the wrong-answer book at once; pages and the judge change it in
// place (`isWrong`, option texts, the order of a pairing column).
#include "core/records/Record.h"

class ExerciseItem : public Record {
public:
    using Record::Record;
    static ExerciseItem create(const QString& type) {
        ExerciseItem item(fresh());
        item.setType(type);
        return item;
    }

    QString type() const { return text(QStringLiteral("type")); }
    void setType(const QString& v) const { set(QStringLiteral("type"), v); }
    /// The explanation the result bar shows after a wrong answer.
    QString right() const { return text(QStringLiteral("right")); }
    void setRight(const QString& v) const { set(QStringLiteral("right"), v); }
    /// One-line summary for lists of stored items.
    QString showStr() const { return text(QStringLiteral("showStr")); }
    void setShowStr(const QString& v) const { set(QStringLiteral("showStr"), v); }
    bool isWrong() const { return flag(QStringLiteral("isWrong")); }
    void setIsWrong(bool v) const { set(QStringLiteral("isWrong"), v); }

    // Ordering items ("array", "wordArray"): the right order; sentence prompt.
    ArrayPtr listAc() const { return list(QStringLiteral("listAc")); }
    using Record::text;
    QString text() const { return text(QStringLiteral("text")); }
    QString cStr() const { return text(QStringLiteral("cStr")); }
    QString eStr() const { return text(QStringLiteral("eStr")); }
    /// A line's sound path, or ("wordArray") the list of lines played one after another.
    Value mp3() const { return get(QStringLiteral("mp3")); }

    // Choice items ("wordPractise", "choose").
    ObjectPtr rightAc() const { return get(QStringLiteral("rightAc")).toObject(); }
    ArrayPtr ac() const { return list(QStringLiteral("ac")); }
    QString title() const { return text(QStringLiteral("title")); }
    bool isGrammer() const { return flag(QStringLiteral("isGrammer")); }

    // Pairing and verb items ("wordMatch", "match", "fillVerbs").
    ArrayPtr leftArray() const { return list(QStringLiteral("leftArray")); }
    ArrayPtr rightArray() const { return list(QStringLiteral("rightArray")); }
    int allNum() const { return int(number(QStringLiteral("allNum"))); }
    ObjectPtr verb() const { return get(QStringLiteral("verb")).toObject(); }
    int tenseNum() const { return int(number(QStringLiteral("tenseNum"))); }
    QString listStr() const { return text(QStringLiteral("listStr")); }

    // Phonetics items: the sorted digits of the marked letters' positions ("selectPhonetic"),
    // and the sound-pairing mark of a "wordMatch" item.
    QString rightNum() const { return text(QStringLiteral("rightNum")); }
    QString pTtype() const { return text(QStringLiteral("pTtype")); }
};
