#pragma once
// One spoken line of a lesson (a dialogue line, a word, a verb form), shared by the lesson's
// slides, its line list and its download queue; and the picture of one slide, shared by the
// lesson's picture list and its picture queue. Marking a queued record local marks it in the
// lesson lists too, because both hold the very same record.
#include "core/records/Record.h"

class LessonLine : public Record {
public:
    using Record::Record;
    static LessonLine create() { return LessonLine(fresh()); }

    /// "/" + media id + the line's sound path; present on every line.
    QString saveUrl() const { return text(QStringLiteral("saveUrl")); }
    void setSaveUrl(const QString& v) const { set(QStringLiteral("saveUrl"), v); }
    /// Local address of the sound (private storage or package), "" for a line without sound.
    QString mp3() const { return text(QStringLiteral("mp3")); }
    void setMp3(const QString& v) const { set(QStringLiteral("mp3"), v); }
    /// Address of the sound on the course media server, "" for a line without sound.
    QString mp3Server() const { return text(QStringLiteral("mp3Server")); }
    void setMp3Server(const QString& v) const { set(QStringLiteral("mp3Server"), v); }
    /// True once the sound is local (packaged, or written by the media queue).
    bool isLoad() const { return flag(QStringLiteral("isLoad")); }
    void setIsLoad(bool v) const { set(QStringLiteral("isLoad"), v); }
    /// The address to play: the local one when isLoad, else the server one.
    QString playAddress() const { return isLoad() ? mp3() : mp3Server(); }
    QString eSub() const { return text(QStringLiteral("eSub")); }
    void setESub(const QString& v) const { set(QStringLiteral("eSub"), v); }
    QString cSub() const { return text(QStringLiteral("cSub")); }
    void setCSub(const QString& v) const { set(QStringLiteral("cSub"), v); }
    bool hasDescribe() const { return m_obj && m_obj->has(QStringLiteral("describe")); }
    QString describe() const { return text(QStringLiteral("describe")); }
    void setDescribe(const QString& v) const { set(QStringLiteral("describe"), v); }
    bool hasTenseNum() const { return m_obj && m_obj->has(QStringLiteral("tenseNum")); }
    int tenseNum() const { return int(number(QStringLiteral("tenseNum"))); }
    void setTenseNum(unsigned v) const { set(QStringLiteral("tenseNum"), v); }
    bool hasTeacher() const { return m_obj && m_obj->has(QStringLiteral("teacher")); }
    QString teacher() const { return text(QStringLiteral("teacher")); }
    void setTeacher(const QString& v) const { set(QStringLiteral("teacher"), v); }
    QString phonetic() const { return text(QStringLiteral("phonetic")); }
    void setPhonetic(const QString& v) const { set(QStringLiteral("phonetic"), v); }
    /// Nested lines (the forms of a verb), or null.
    ArrayPtr childAc() const { return list(QStringLiteral("childAc")); }
    void setChildAc(const ArrayPtr& v) const { set(QStringLiteral("childAc"), Value(v)); }
    /// A short description (the chapter sound lists' "describe").
    QString dSub() const { return text(QStringLiteral("dSub")); }
    void setDSub(const QString& v) const { set(QStringLiteral("dSub"), v); }
    /// A further text of a whole-lesson sound line.
    QString otherSub() const { return text(QStringLiteral("otherSub")); }
    void setOtherSub(const QString& v) const { set(QStringLiteral("otherSub"), v); }
    /// An exercise's texts joined by "*" (the three tiles of a sound-matching item).
    QString practiseTxt() const { return text(QStringLiteral("practiseTxt")); }
    void setPractiseTxt(const QString& v) const { set(QStringLiteral("practiseTxt"), v); }
    bool hasLSub() const { return m_obj && m_obj->has(QStringLiteral("lSub")); }
    /// An explanation of the line (a text, or a picture path where the language is "en").
    QString lSub() const { return text(QStringLiteral("lSub")); }
    void setLSub(const QString& v) const { set(QStringLiteral("lSub"), v); }
    /// "audio" on the whole-lesson sound line of a phonetics page, else "".
    QString type() const { return text(QStringLiteral("type")); }
    void setType(const QString& v) const { set(QStringLiteral("type"), v); }
};

/// The picture of one slide.
class SlidePicture : public Record {
public:
    using Record::Record;
    static SlidePicture create() { return SlidePicture(fresh()); }

    QString video() const { return text(QStringLiteral("video")); }
    void setVideo(const QString& v) const { set(QStringLiteral("video"), v); }
    /// Local address of the picture (private storage or package).
    QString picture() const { return text(QStringLiteral("picture")); }
    void setPicture(const QString& v) const { set(QStringLiteral("picture"), v); }
    QString pictureServer() const { return text(QStringLiteral("pictureServer")); }
    void setPictureServer(const QString& v) const { set(QStringLiteral("pictureServer"), v); }
    /// The picture path as the lesson file writes it ("" when the slide has none).
    QString pictureName() const { return text(QStringLiteral("pictureName")); }
    void setPictureName(const QString& v) const { set(QStringLiteral("pictureName"), v); }
    bool isLoad() const { return flag(QStringLiteral("isLoad")); }
    void setIsLoad(bool v) const { set(QStringLiteral("isLoad"), v); }
    /// The address to show: the local one when isLoad, else the server one.
    QString showAddress() const { return isLoad() ? picture() : pictureServer(); }
};
