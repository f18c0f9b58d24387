#pragma once
// One row of the home list: a section of the home list file (the phonetics course, a book of
// the textbook course, the grammar videos, or a row that opens nothing).
#include "core/records/Record.h"

class HomeSection : public Record {
public:
    using Record::Record;
    static HomeSection create() { return HomeSection(fresh()); }

    // Section types.
    static inline const QString PHONETICS = QStringLiteral("0");
    static inline const QString BOOK = QStringLiteral("1");
    static inline const QString GRAMMAR_VIDEOS = QStringLiteral("2");

    /// Picture of the row (a path in the app package).
    QString source() const { return text(QStringLiteral("source")); }
    void setSource(const QString& v) const { set(QStringLiteral("source"), v); }
    /// Caption of the row; its first line is the title.
    using Record::text;
    QString text() const { return text(QStringLiteral("text")); }
    void setText(const QString& v) const { set(QStringLiteral("text"), v); }
    /// "0" phonetics course, "1" a book, "2" grammar videos; any other text opens nothing.
    QString type() const { return text(QStringLiteral("type")); }
    void setType(const QString& v) const { set(QStringLiteral("type"), v); }
    /// Index of the section in the file, from 0.
    int num() const { return get(QStringLiteral("num")).toInt(); }
    void setNum(int v) const { set(QStringLiteral("num"), v); }
    /// In file order: the lesson entries, then the card rows, then one video level per grammar level.
    ArrayPtr ac() const { return list(QStringLiteral("ac")); }
    void setAc(const ArrayPtr& v) const { set(QStringLiteral("ac"), Value(v)); }
    /// The videos of the section's card groups; absent when it has none.
    ArrayPtr videoAc() const { return list(QStringLiteral("videoAc")); }
    bool hasVideoAc() const { return m_obj && m_obj->has(QStringLiteral("videoAc")); }
    void setVideoAc(const ArrayPtr& v) const { set(QStringLiteral("videoAc"), Value(v)); }

    /// The caption's first line.
    QString title() const { return firstLine(text()); }
    /// The caption after its first line ("" when it has one line).
    QString subtitle() const {
        const QString t = text();
        const int i = lineBreak(t);
        return i < 0 ? QString() : t.mid(i + 1).trimmed();
    }

    /// The part of a caption before its first line break (the whole text when it has none).
    static QString firstLine(const QString& caption) {
        const int i = lineBreak(caption);
        return i < 0 ? caption : caption.left(i);
    }

private:
    static int lineBreak(const QString& t) {
        for (int i = 0; i < t.size(); ++i)
            if (t.at(i) == u'\n' || t.at(i) == u'\r') return i;
        return -1;
    }
};
