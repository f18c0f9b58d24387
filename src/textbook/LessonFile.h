#pragma once
// A textbook lesson file ("BookXML/" + folder + file id + ".xml") turned into the lesson
// records that the pages, players and exercise engine share: LessonLine, SlidePicture,
// PageRow/PageTable, the lesson lists and the two media queues. The queues hold the very same
// records as the lists.
#include "core/Value.h"
#include "textbook/LoaderKind.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Store;
namespace pugi {
class xml_node;
}

/// Everything one lesson file gives.
struct ParsedLesson {
    QString lessonId;
    QString mediaId;
    bool packaged = false; // media ship with the app under "ClassAsset/"; nothing is fetched
    QString important;     // kind 0 only, else ""
    QString title;
    ArrayPtr msArray;            // per slide, its lines (a phonetics page has one more list: its audio line)
    ArrayPtr allSubArray;        // every line in document order (nested lines excluded)
    ArrayPtr pvArray;            // one SlidePicture per slide
    ArrayPtr uiArray;            // the page rows; null when the file has no UIAsset
    ArrayPtr mp3Array;           // the sound queue
    ArrayPtr pictureArray;       // the picture queue
    unsigned allLength = 0;      // number of slides
    unsigned allDownLoadNum = 0; // sounds + pictures queued
};

class LessonFile {
public:
    /// Loader kind of phonetics pages (whose files carry a whole-lesson sound).
    static constexpr unsigned phoneticPageKind = LoaderKind::PHONETIC_LEARN;

    /// The folder of the lesson's media on the server: the lesson id with, in this order,
    /// every "b" made "v" (kind 6 only), "914" -> "903", "2014" -> "2003", "2001" -> "901".
    static QString mediaIdOf(const QString& lessonId, unsigned kind);
    /// Lessons whose media are packaged with the app: "n1001", "11" and "267".
    static bool isPackagedMedia(const QString& mediaId);

    /// Where the loaders that read this family of files differ.
    struct Rules {
        /// The lessons of isPackagedMedia() take their media from the package.
        bool packagedMedia = true;
        /// A slide picture lies in private storage under the media id ("/" + media id +
        /// pictureUrl); otherwise under its pictureUrl alone.
        bool picturesUnderLesson = false;
        /// The French and Chinese texts of a line are trimmed; otherwise kept as written.
        bool trimTexts = true;
    };

    /// Parses a lesson file; nothing when it is not well-formed XML. mediaBase is the
    /// server's lesson folder address, ending in "/newClass/".
    static std::optional<ParsedLesson> parse(const QByteArray& fileText, const QString& lessonId,
                                             unsigned kind, const QString& mediaBase);
    static std::optional<ParsedLesson> parse(const QByteArray& fileText, const QString& lessonId,
                                             unsigned kind, const QString& mediaBase, const Rules& rules);

    /// The page rows of a lesson file's root (its first UIAsset, one PageRow per UI child);
    /// null when the root has no UIAsset.
    static ArrayPtr pageRowsOf(const pugi::xml_node& root);

    /// Puts the parse-time keys of the lesson into the store (no save).
    static void store(Store& store, const ParsedLesson& lesson);
};
