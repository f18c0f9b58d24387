#pragma once
// One level button of the phonetics road: a sound level, a contrast level, a video level, a
// chapter exam or a culture level. The levels are the live objects of the stored road: what
// the controller and the buttons write into them (`btnState`, `isLast`, `record`) reaches
// storage with the next save of the store.
#include "core/records/Record.h"

class RoadLevel : public Record {
public:
    using Record::Record;
    static RoadLevel create() { return RoadLevel(fresh()); }

    // Kinds of a level (`type`).
    static inline const QString BOOK = QStringLiteral("book"); // a sound (or contrast) level
    static inline const QString BOOK_VIDEO = QStringLiteral("bookVideo");
    static inline const QString EXAM = QStringLiteral("exam");
    static inline const QString CULTURE = QStringLiteral("culture");
    // States (`btnState`).
    static inline const QString NO_LEARN = QStringLiteral("noLearn");
    static inline const QString HAD_LEARN = QStringLiteral("hadLearn");
    static inline const QString START = QStringLiteral("start");
    static inline const QString SKIP = QStringLiteral("skip");

    QString title() const { return text(QStringLiteral("title")); }
    /// The button's label: a phonetic symbol in brackets (two lines on some contrast levels).
    QString showTitle() const { return text(QStringLiteral("showTitle")); }
    /// Position of the level's chapter in the road file, from 0.
    int classNum() const { return get(QStringLiteral("classNum")).toInt(); }
    QString jsonStr() const { return text(QStringLiteral("jsonStr")); }
    QString btnState() const { return text(QStringLiteral("btnState")); }
    void setBtnState(const QString& v) const { set(QStringLiteral("btnState"), v); }
    /// Running number of the level over the whole road, from 0.
    int btnNum() const { return get(QStringLiteral("btnNum")).toInt(); }
    QString secondTitle() const { return text(QStringLiteral("secondTitle")); }
    int bookNum() const { return get(QStringLiteral("bookNum")).toInt(); }
    /// Contrast levels: ids of packaged sounds separated by "*".
    QString mp3() const { return text(QStringLiteral("mp3")); }
    QString type() const { return text(QStringLiteral("type")); }
    QString bookTitle() const { return text(QStringLiteral("bookTitle")); }
    QString videoUrl() const { return text(QStringLiteral("videoUrl")); }
    /// The short local name of the level's video (what the video player is given).
    QString redUrl() const { return text(QStringLiteral("redUrl")); }
    /// Trophy picture of a chapter exam: a file name under "Asset/Exam/".
    QString edward() const { return text(QStringLiteral("edward")); }
    QString webType() const { return text(QStringLiteral("webType")); }
    QString webClassNum() const { return text(QStringLiteral("webClassNum")); }
    /// Sound level: its index in the sound lesson id list; exam: sound levels before it.
    int kanaNum() const { return get(QStringLiteral("kanaNum")).toInt(); }
    int startNum() const { return get(QStringLiteral("startNum")).toInt(); }
    /// Exam: exam and culture levels before it (its last chapter sound list).
    int examNum() const { return get(QStringLiteral("examNum")).toInt(); }
    int num() const { return get(QStringLiteral("num")).toInt(); }
    /// A rating shown on a trophy; nothing sets it on the shipped road.
    int level() const { return get(QStringLiteral("level")).toInt(); }

    /// The level carries the last-studied mark.
    bool isLast() const { return flag(QStringLiteral("isLast")); }
    void setIsLast(bool v) const { set(QStringLiteral("isLast"), v); }
    /// The learner's last recording of this sound (32-bit float mono samples), or null.
    BytesPtr record() const { return get(QStringLiteral("record")).toBytes(); }
    bool hasRecord() const {
        const BytesPtr r = record();
        return r && r->size() > 0;
    }
    void setRecord(const BytesPtr& buffer) const {
        if (buffer)
            set(QStringLiteral("record"), Value(buffer));
        else if (m_obj)
            m_obj->remove(QStringLiteral("record"));
    }
};
