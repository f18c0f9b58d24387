#pragma once
// One spoken line of a lesson (a dialogue line, a word, a verb form), shared by the lesson's
// slides, its line list and its download queue.
#include "core/records/Record.h"

class LessonLine : public Record {
public:
    using Record::Record;
    static LessonLine create() { return LessonLine(fresh()); }

    QString saveUrl() const { return text(QStringLiteral("saveUrl")); }
    void setSaveUrl(const QString& v) const { set(QStringLiteral("saveUrl"), v); }
    QString mp3() const { return text(QStringLiteral("mp3")); }
    void setMp3(const QString& v) const { set(QStringLiteral("mp3"), v); }
    QString mp3Server() const { return text(QStringLiteral("mp3Server")); }
    void setMp3Server(const QString& v) const { set(QStringLiteral("mp3Server"), v); }
    bool isLoad() const { return flag(QStringLiteral("isLoad")); }
    void setIsLoad(bool v) const { set(QStringLiteral("isLoad"), v); }
    QString eSub() const { return text(QStringLiteral("eSub")); }
    void setESub(const QString& v) const { set(QStringLiteral("eSub"), v); }
    QString cSub() const { return text(QStringLiteral("cSub")); }
    void setCSub(const QString& v) const { set(QStringLiteral("cSub"), v); }
    QString describe() const { return text(QStringLiteral("describe")); }
    bool hasTenseNum() const { return m_obj && m_obj->has(QStringLiteral("tenseNum")); }
    int tenseNum() const { return int(number(QStringLiteral("tenseNum"))); }
    QString teacher() const { return text(QStringLiteral("teacher")); }
    QString phonetic() const { return text(QStringLiteral("phonetic")); }
    /// Nested lines (the forms of a verb), or null.
    ArrayPtr childAc() const { return list(QStringLiteral("childAc")); }
    QString type() const { return text(QStringLiteral("type")); }
};

/// The picture of one slide.
class SlidePicture : public Record {
public:
    using Record::Record;
    static SlidePicture create() { return SlidePicture(fresh()); }

    QString video() const { return text(QStringLiteral("video")); }
    QString picture() const { return text(QStringLiteral("picture")); }
    QString pictureServer() const { return text(QStringLiteral("pictureServer")); }
    QString pictureName() const { return text(QStringLiteral("pictureName")); }
    bool isLoad() const { return flag(QStringLiteral("isLoad")); }
    void setIsLoad(bool v) const { set(QStringLiteral("isLoad"), v); }
};
