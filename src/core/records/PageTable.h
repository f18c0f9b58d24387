#pragma once
// The grid of a "table" page row: its column titles with width weights, its row titles with
// spans, and the row element's own span count. Numbers are kept as the file writes them
// (texts), except rowNum of the table itself. The pages add layout fields of their own.
#include "core/records/Record.h"

/// A column title: `text` and the width weight `maxNum` (a whole number written as text).
class TableColumn : public Record {
public:
    using Record::Record;
    static TableColumn create() { return TableColumn(fresh()); }
    QString text() const { return Record::text(QStringLiteral("text")); }
    void setText(const QString& v) const { set(QStringLiteral("text"), v); }
    QString maxNum() const { return Record::text(QStringLiteral("maxNum")); }
    void setMaxNum(const QString& v) const { set(QStringLiteral("maxNum"), v); }
};

/// A row title: `text` and the number of slides it spans `rowNum` ("" when not given).
class TableRowTitle : public Record {
public:
    using Record::Record;
    static TableRowTitle create() { return TableRowTitle(fresh()); }
    QString text() const { return Record::text(QStringLiteral("text")); }
    void setText(const QString& v) const { set(QStringLiteral("text"), v); }
    QString rowNum() const { return Record::text(QStringLiteral("rowNum")); }
    void setRowNum(const QString& v) const { set(QStringLiteral("rowNum"), v); }
};

class PageTable : public Record {
public:
    using Record::Record;
    static PageTable create() { return PageTable(fresh()); }

    /// TableColumn records in order.
    ArrayPtr columnArray() const { return list(QStringLiteral("columnArray")); }
    void setColumnArray(const ArrayPtr& v) const { set(QStringLiteral("columnArray"), Value(v)); }
    /// TableRowTitle records in order; null when the row element has no titles.
    ArrayPtr rowArray() const { return list(QStringLiteral("rowArray")); }
    void setRowArray(const ArrayPtr& v) const { set(QStringLiteral("rowArray"), Value(v)); }
    /// The row element's rowNum, 0 when absent.
    unsigned rowNum() const { return unsigned(number(QStringLiteral("rowNum"))); }
    void setRowNum(unsigned v) const { set(QStringLiteral("rowNum"), v); }
};
