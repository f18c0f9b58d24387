#pragma once
// The lesson of one French sound (or of a group of contrasted sounds) as the sound lesson
// screen shows it: the explanation, the teaching video, the model sound with its symbol, an
// optional second sound, and the example words as lesson lines. The example words are the very
// lines of the lesson's download queue, so they turn local as their sounds arrive.
#include "core/records/Record.h"

class SoundLesson : public Record {
public:
    using Record::Record;
    static SoundLesson create() { return SoundLesson(fresh()); }

    /// The explanation of the sound ("" when the file has none).
    QString descibe() const { return text(QStringLiteral("descibe")); }
    void setDescibe(const QString& v) const { set(QStringLiteral("descibe"), v); }
    /// Cloud path (or short packaged name) of the teaching video, "" for none.
    QString video() const { return text(QStringLiteral("video")); }
    void setVideo(const QString& v) const { set(QStringLiteral("video"), v); }
    QString mouthImg() const { return text(QStringLiteral("mouthImg")); }
    void setMouthImg(const QString& v) const { set(QStringLiteral("mouthImg"), v); }
    /// The sound's symbol as shown, e.g. "[i]".
    QString sub() const { return text(QStringLiteral("sub")); }
    void setSub(const QString& v) const { set(QStringLiteral("sub"), v); }
    /// The second label ("..." in the lesson files that have an explanation).
    QString nSub() const { return text(QStringLiteral("nSub")); }
    void setNSub(const QString& v) const { set(QStringLiteral("nSub"), v); }
    /// Address of the model sound (package path or private-storage address).
    QString mp3() const { return text(QStringLiteral("mp3")); }
    void setMp3(const QString& v) const { set(QStringLiteral("mp3"), v); }
    /// Address of a second model sound; only a lesson without explanation has one.
    bool hasNMp3() const { return m_obj && m_obj->has(QStringLiteral("nMp3")); }
    QString nMp3() const { return text(QStringLiteral("nMp3")); }
    void setNMp3(const QString& v) const { set(QStringLiteral("nMp3"), v); }
    /// The model sounds ship with the app.
    bool isLoad() const { return flag(QStringLiteral("isLoad")); }
    void setIsLoad(bool v) const { set(QStringLiteral("isLoad"), v); }
    /// The example words (LessonLine), in file order.
    ArrayPtr ac() const { return list(QStringLiteral("ac")); }
    void setAc(const ArrayPtr& v) const { set(QStringLiteral("ac"), Value(v)); }
};
