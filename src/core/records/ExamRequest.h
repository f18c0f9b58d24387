#pragma once
// What a course controller hands an exam engine to start a run: the request (run type and
// the parts of its cache key; often the tapped lesson entry itself) and the source, whose
// shape depends on the run type (a list of lines, a list of slides, a record of parts).
#include "core/records/Record.h"

/// The data a run is built from. By run type: a list of `LessonLine`s ("book", "word",
/// "preWord"), a list of slides, each a list of lines ("verbs", "recordUi", "phoneticUi"),
/// {grammerExam: {ac, num}} ("grammerVideo"), a `UnitTestSource` ("exam"), the
/// break-through record {exam, verbs, word, book} ("breakExam"); not read for "wrongTest".
using ExamSource = Value;

class ExamRequest : public Record {
public:
    using Record::Record;
    static ExamRequest create(const QString& type, const Value& bookNum = {}) {
        ExamRequest r(fresh());
        r.set(QStringLiteral("type"), type);
        if (!bookNum.isNull()) r.set(QStringLiteral("bookNum"), bookNum);
        return r;
    }

    QString type() const { return text(QStringLiteral("type")); }
    /// The book number as text (numbers read as their decimal text).
    QString bookNum() const { return text(QStringLiteral("bookNum")); }
    /// A book number is set when it is neither empty nor 0.
    bool hasBookNum() const {
        const QString b = bookNum().trimmed();
        return !b.isEmpty() && b != QLatin1String("0");
    }
    QString num() const { return text(QStringLiteral("num")); }
    QString grammerNum() const { return text(QStringLiteral("grammerNum")); }
    QString title() const { return text(QStringLiteral("title")); }
    bool hasLevel() const { return m_obj && m_obj->has(QStringLiteral("level")); }
    int level() const { return int(number(QStringLiteral("level"))); }
    void setLevel(int v) const { set(QStringLiteral("level"), v); }
};
