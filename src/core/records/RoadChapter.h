#pragma once
// One chapter of the phonetics road: its heading, its kind and its levels. The chapters are
// the live objects of the stored road (course type + language code + "kanaAc").
#include "core/records/Record.h"
#include "core/records/RoadLevel.h"

class RoadChapter : public Record {
public:
    using Record::Record;
    static RoadChapter create() { return RoadChapter(fresh()); }

    static inline const QString BOOK = QStringLiteral("book");       // a sound chapter
    static inline const QString CULTURE = QStringLiteral("culture"); // a culture chapter

    /// The heading's kind line ("元音").
    QString numClass() const { return text(QStringLiteral("numClass")); }
    /// The heading's title ("Voyelles").
    QString title() const { return text(QStringLiteral("title")); }
    QString type() const { return text(QStringLiteral("type")); }
    /// Sound chapter: its number among the sound chapters, from 1; culture chapter: from 0.
    int num() const { return get(QStringLiteral("num")).toInt(); }
    /// The chapter's levels, in road order.
    ArrayPtr ac() const { return list(QStringLiteral("ac")); }
    QList<RoadLevel> levels() const { return recordsOf<RoadLevel>(ac()); }
    /// Set when the chapter's exam is passed.
    bool examFinish() const { return flag(QStringLiteral("examFinish")); }
    void setExamFinish(bool v) const { set(QStringLiteral("examFinish"), v); }
    bool taskFinish() const { return flag(QStringLiteral("taskFinish")); }
};
