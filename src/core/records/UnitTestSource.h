#pragma once
// The data of a book's unit test, as the textbook controller assembles and stores it: four
// parts, each {ac, num}: "exam" (the parsed unit-test file), "word" (the word list's lines),
// "book" (the text lesson's lines) and "verbs" (the slides of a verbs page); `num` names
// the cache key of the part's practice list.
#include "core/records/Record.h"

#include <QStringList>

class UnitTestSource : public Record {
public:
    using Record::Record;
    static UnitTestSource create() { return UnitTestSource(fresh()); }

    // The parts (also the fields of a break-through record).
    static inline const QString EXAM_PART = QStringLiteral("exam");
    static inline const QString WORD_PART = QStringLiteral("word");
    static inline const QString BOOK_PART = QStringLiteral("book");
    static inline const QString VERBS_PART = QStringLiteral("verbs");
    /// The parts that hold lists: word, book, verbs.
    static const QStringList& listParts() {
        static const QStringList parts{WORD_PART, BOOK_PART, VERBS_PART};
        return parts;
    }

    void setPart(const QString& part, const Value& ac, const Value& num) const {
        auto p = Object::create();
        p->set(QStringLiteral("ac"), ac);
        p->set(QStringLiteral("num"), num);
        set(part, Value(p));
    }
    ObjectPtr part(const QString& part) const { return get(part).toObject(); }
    Value partAc(const QString& name) const {
        const ObjectPtr p = part(name);
        return p ? p->get(QStringLiteral("ac")) : Value();
    }
    QString partNum(const QString& name) const {
        const ObjectPtr p = part(name);
        return p ? p->text(QStringLiteral("num")) : QString();
    }
};
