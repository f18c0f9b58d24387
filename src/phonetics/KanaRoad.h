#pragma once
// The phonetics road as it is stored: the list of RoadChapter records, each with its
// RoadLevel records, built once from the packaged road file "XML/pHome.xml" and from then on
// taken back from the store (course type + language code + "kanaAc") at every opening, never
// from the file again. Progress is written into the stored records in place.
//
// The build numbers every level: its running number over the road (`btnNum`), its sound's
// index among the road's sound levels (`kanaNum`), an exam's number among the exams
// (`examNum`), and it keeps the chapter's position in the file (`classNum`). Beside the road
// it stores the level count, a video list and the chapter task lists, which nothing reads.
#include "core/Value.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Store;
class TextTable;

class KanaRoad {
public:
    struct Built {
        ArrayPtr road;     // RoadChapter records in road order
        ArrayPtr videoAc;  // one entry per sound chapter: title and an empty `ac`
        ObjectPtr allTask; // `book` and `phonetic` task lists
        int btnAllNum = 0; // levels of the road
    };

    /// The road file in the app package: the data folder + "pHome.xml".
    static QString filePath();
    /// Store keys (T: course type, L: language code, V: version number).
    static QString roadKey(const QString& T, const QString& L) { return T + L + QStringLiteral("kanaAc"); }
    static QString btnAllNumKey(const QString& T) { return T + QStringLiteral("btnAllNum"); }
    static QString videoAcKey(const QString& T) { return T + QStringLiteral("videoAc"); }
    static QString allTaskKey(const QString& T, const QString& V) {
        return T + V + QStringLiteral("allTask");
    }

    /// Builds the records from the file's text; nothing when it is not well-formed XML.
    /// `foreign`: a build in another language leaves culture chapters and levels out.
    static std::optional<Built> parse(const QByteArray& documentText, const TextTable& language,
                                      bool foreign = false);
    /// Puts a built road and its side lists under their keys (the store is not saved).
    static void store(Store& store, const Built& built, const QString& T, const QString& L, const QString& V);
    /// The stored road (the live list), or null when there is none.
    static ArrayPtr stored(Store& store, const QString& T, const QString& L);
};
