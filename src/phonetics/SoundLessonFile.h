#pragma once
// The lesson files of the phonetics course turned into lesson records: a sound lesson
// ("XML/kana/" + id + ".xml", one French sound or a group of contrasted sounds: explanation,
// model sound, teaching video, example words) gives a SoundLesson whose example words are the
// lines of the lesson's sound queue; a chapter sound list (the same folder, ids 1001 to 1004)
// gives one slide group per sound, each holding the sound's packaged line.
//
// Addresses of a sound lesson's lines, for lesson id 380 under the key "cn380" and the file
// path "/slideShow/sound/t.mp3": stored as "OrlinBrellyFrench/cn380/slideShow/sound/t.mp3"
// (saveUrl "cn380/slideShow/sound/t.mp3"), fetched from the media base + "380/slideShow/...",
// or, for a packaged lesson, played from "Asset/kana/380/slideShow/sound/t.mp3".
#include "core/records/SoundLesson.h"
#include "textbook/LessonFile.h"

#include <QByteArray>
#include <QString>
#include <optional>

class SoundLessonFile {
public:
    /// What a file is read as.
    enum class Form {
        SoundLesson, // explanation, model sound and example words
        SoundList,   // one packaged sound per slide (chapter lists, and the exam lists)
    };

    struct Parsed {
        ParsedLesson lesson;
        /// The sound lesson record; an empty record for a sound list.
        SoundLesson phoneticData;
    };

    /// Where the packaged sounds of the lessons and lists lie: "Asset/kana/".
    static inline const QString packageFolder = QStringLiteral("Asset/kana/");

    /// Reads a lesson file; nothing when it is not well-formed XML. `lessonKey` is the prefixed
    /// key of the lesson ("cn380"); `packaged`: the lesson's sounds ship with the app.
    /// mediaBase is the server's lesson folder address, ending in "/".
    static std::optional<Parsed> parse(const QByteArray& fileText, Form form, const QString& lessonId,
                                       const QString& lessonKey, bool packaged, const QString& mediaBase);
};
