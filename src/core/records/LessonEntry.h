#pragma once
// One lesson row of a book: what the lesson list shows and what the textbook controller opens.
// The entries are the live objects of the stored home list: the marks that the screens write
// into them (`img`, `hasSee`, `level`) reach storage with the next save.
#include "core/records/Record.h"

class LessonEntry : public Record {
public:
    using Record::Record;
    static LessonEntry create() { return LessonEntry(fresh()); }

    /// The book title (first line of the caption of the book's section); absent before the first book.
    QString classTitleNum() const { return text(QStringLiteral("classTitleNum")); }
    bool hasClassTitleNum() const { return has(QStringLiteral("classTitleNum")); }
    void setClassTitleNum(const QString& v) const { set(QStringLiteral("classTitleNum"), v); }
    QString title() const { return text(QStringLiteral("title")); }
    void setTitle(const QString& v) const { set(QStringLiteral("title"), v); }
    /// Index of the entry's section in the home list file.
    int classNum() const { return get(QStringLiteral("classNum")).toInt(); }
    void setClassNum(int v) const { set(QStringLiteral("classNum"), v); }
    /// Number of book sections up to and including this one's (1-based book position).
    int bookNum() const { return get(QStringLiteral("bookNum")).toInt(); }
    void setBookNum(int v) const { set(QStringLiteral("bookNum"), v); }
    /// "book", "word", "preWord", "phoneticUi", "verbs", "bookVideo", "alphabetVideo",
    /// "grammerVideo" or a `webType` text; absent when no rule matched.
    QString type() const { return text(QStringLiteral("type")); }
    bool hasType() const { return has(QStringLiteral("type")); }
    void setType(const QString& v) const { set(QStringLiteral("type"), v); }
    /// Position in the lesson id list of the entry's kind ("phoneticUi" keeps the file's text).
    Value num() const { return get(QStringLiteral("num")); }
    bool hasNum() const { return has(QStringLiteral("num")); }
    void setNum(const Value& v) const { set(QStringLiteral("num"), v); }
    int grammerNum() const { return get(QStringLiteral("grammerNum")).toInt(); }
    bool hasGrammerNum() const { return has(QStringLiteral("grammerNum")); }
    void setGrammerNum(int v) const { set(QStringLiteral("grammerNum"), v); }
    /// Cloud path of the entry's video (video entries only).
    QString videoUrl() const { return text(QStringLiteral("videoUrl")); }
    void setVideoUrl(const QString& v) const { set(QStringLiteral("videoUrl"), v); }
    /// Short local name of the same video.
    QString redUrl() const { return text(QStringLiteral("redUrl")); }
    void setRedUrl(const QString& v) const { set(QStringLiteral("redUrl"), v); }
    QString webType() const { return text(QStringLiteral("webType")); }
    void setWebType(const QString& v) const { set(QStringLiteral("webType"), v); }
    QString webClassNum() const { return text(QStringLiteral("webClassNum")); }
    void setWebClassNum(const QString& v) const { set(QStringLiteral("webClassNum"), v); }
    QString wordNum() const { return text(QStringLiteral("wordNum")); }
    void setWordNum(const QString& v) const { set(QStringLiteral("wordNum"), v); }

    /// The row icon the lesson list chose for the entry.
    QString img() const { return text(QStringLiteral("img")); }
    void setImg(const QString& v) const { set(QStringLiteral("img"), v); }
    /// Set once the entry was seen or its unit test passed.
    bool hasSee() const { return flag(QStringLiteral("hasSee")); }
    void setHasSee(bool v) const { set(QStringLiteral("hasSee"), v); }
    /// Rating of the entry's last test run, -1 to 3.
    int level() const { return get(QStringLiteral("level")).toInt(); }
    bool hasLevel() const { return has(QStringLiteral("level")); }
    void setLevel(int v) const { set(QStringLiteral("level"), v); }

    bool isVideo() const { return !videoUrl().isEmpty() || !redUrl().isEmpty(); }

private:
    bool has(const QString& key) const { return m_obj && m_obj->has(key); }
};
