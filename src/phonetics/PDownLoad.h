#pragma once
// The lesson loader of the phonetics course. The phonetics controller asks it for one lesson
// at a time by a kind and a position: kind 0 the chapter sound lists, kind 1 the sound
// lessons (the lessons of one French sound, or of contrasted sounds). The position is looked up
// in the course type's id list ("dj" + "kannaLearn", ...); the lesson's key is the language
// code followed by the id ("cn372"), the prefix of its store keys. The handshake, the cache,
// the resume at the first missing file and the media queue are the loaders' common core
// (DownLoadCore); this loader gives it its kinds and id lists, its file names, its record
// builder (SoundLessonFile) with the sound lesson record it keeps besides the common keys
// ("phoneticData"), and its finish rule: the chapter lists and the first three sound lessons
// have their sounds packaged, and a lesson with no file to fetch finishes too, all without
// download and at once.
//
// A request that names no lesson (a kind without a list, a position past its list)
// dispatches nothing and loads nothing. Progress, 0 to 1, goes to the rate handler; a lesson
// that finishes reports 1 first.
#include "core/records/SoundLesson.h"
#include "textbook/DownLoadCore.h"

#include <QHash>
#include <QString>
#include <QStringList>

class PDownLoad : public DownLoadCore {
    struct Token {
    private:
        Token() = default;
        friend class PDownLoad;
    };

public:
    // Kinds of request.
    static constexpr unsigned KANA_BASIC = 0;    // "kana/", the chapter sound lists
    static constexpr unsigned KANNA_LEARN = 1;   // "kana/", the sound lessons
    static constexpr unsigned PHONETIC_EXAM = 2; // "Exam/", exam lists
    static constexpr unsigned kindCount = 9;
    /// Sound lessons at a position up to this one have their sounds packaged.
    static constexpr unsigned lastPackagedLesson = 2;
    /// The store key of a lesson's SoundLesson after its lesson key.
    static inline const QString phoneticDataKey = QStringLiteral("phoneticData");

    static PDownLoad& getInstance();
    explicit PDownLoad(Token);
    ~PDownLoad() override;
    /// Drops the loader and its state, the course type included (tests).
    static void resetForTests();

    /// The course type that selects the id lists ("dj"); shared by the class, set by the
    /// phonetics controller when the road registers.
    static QString phoneticType;

    /// The folder of a kind under "XML/": "kana/", "kana/", "Exam/", "abc/", "abc/",
    /// "verbs/", "verbs/", "word/", "grammer/"; "" for a kind the loader lacks.
    static QString folderOf(unsigned kind);
    /// The name of a kind's id list for a course type: kinds 0 to 2 put the course type
    /// before "kanaBasic", "kannaLearn", "phoneticExam"; the others have fixed names.
    static QString tableNameOf(unsigned kind, const QString& courseType);
    /// The id lists by name, each indexed from 0.
    static const QHash<QString, QStringList>& classJsonObj();
    /// The lesson id at a position of a kind's list for a course type; "" for none.
    static QString lessonIdAt(unsigned kind, unsigned position, const QString& courseType = phoneticType);
    /// The packaged file of a lesson id of a kind: "XML/" + folder + file name + ".xml", the
    /// file name being the plain id (its letters removed) in "kana/" and "Exam/", else the
    /// lesson key.
    static QString lessonFilePath(unsigned kind, const QString& lessonId);

    /// The sound lesson record of the current lesson, read or restored; null before the
    /// first lesson.
    SoundLesson phoneticData() const { return m_phoneticData; }

protected:
    QStringList idsOf(unsigned kind) const override;
    QString filePathOf(unsigned kind, const QString& lessonId) const override;
    std::optional<ParsedLesson> buildLesson(const QByteArray& fileText, unsigned kind,
                                            const QString& lessonId) override;
    bool finishesWithoutDownload(const ParsedLesson& lesson) const override;
    void storeLesson(Store& store, const ParsedLesson& lesson) override;
    void restoreLesson(Store& store, const LessonCache& keys) override;
    void lessonComplete() override;

private:
    SoundLesson m_phoneticData;
    SoundLesson m_read; // the record of the file just read, stored with the lesson
};
