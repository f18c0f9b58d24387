/*
 * Typed access to a run's outcome, kept as keyed values in one shared record. Setters are const
 * because they write to that record, not to the handle, and the has-methods tell a value never
 * written from a stored 0.
 */
#pragma once
// The exam engine's result record of a run: an open record whose keys stay absent until
// they are written.
#include "core/records/Record.h"

class ExamResult : public Record {
public:
    using Record::Record;
    static ExamResult create() { return ExamResult(fresh()); }

    bool finishExam() const { return flag(QStringLiteral("finishExam")); }
    void setFinishExam(bool v) const { set(QStringLiteral("finishExam"), v); }
    // The m_obj test makes a handle without a record answer false instead of dereferencing null.
    bool hasWrongNum() const { return m_obj && m_obj->has(QStringLiteral("wrongNum")); }
    unsigned wrongNum() const { return unsigned(number(QStringLiteral("wrongNum"))); }
    void setWrongNum(unsigned v) const { set(QStringLiteral("wrongNum"), v); }
    bool hasContinueRight() const { return m_obj && m_obj->has(QStringLiteral("continueRight")); }
    unsigned continueRight() const { return unsigned(number(QStringLiteral("continueRight"))); }
    void setContinueRight(unsigned v) const { set(QStringLiteral("continueRight"), v); }
    bool hasLevel() const { return m_obj && m_obj->has(QStringLiteral("level")); }
    // Read as signed, unlike the two counts, so a level of -1 comes back as -1.
    int level() const { return int(number(QStringLiteral("level"))); }
    void setLevel(int v) const { set(QStringLiteral("level"), v); }
};
