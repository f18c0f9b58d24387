#pragma once
// One row of a lesson page: a text, a packaged picture, the lines of the next slide, a grid
// table or a conjugation table. `content` is a text, or a PageTable for a "table" row.
#include "core/records/PageTable.h"

class PageRow : public Record {
public:
    using Record::Record;
    static PageRow create() { return PageRow(fresh()); }

    /// "txtTitle", "txtTitleSmall", "txt", "txtTip", "img", "wordSound", "wordNoSound",
    /// "table" or "verbs" in the lesson files; any text is kept.
    QString type() const { return text(QStringLiteral("type")); }
    void setType(const QString& v) const { set(QStringLiteral("type"), v); }
    /// The row's text (for "img" a packaged picture path); "" for a "table" row.
    QString contentText() const {
        return get(QStringLiteral("content")).isText() ? text(QStringLiteral("content")) : QString();
    }
    /// The table of a "table" row, or a null handle.
    PageTable table() const { return PageTable(get(QStringLiteral("content"))); }
    void setContent(const QString& v) const { set(QStringLiteral("content"), v); }
    void setContent(const PageTable& t) const { set(QStringLiteral("content"), t.value()); }
};
