#pragma once
// The home list: built once per app version from the packaged home list file
// "XML/navigator.xml" and kept in the app-wide store under the version number followed by
// "Ac"; the references from every card slot to its opacity key go under "alphaArray".
//
// While the file is read, counters number the lessons so that each entry carries its
// position in the lesson id list of its kind: text lessons by book, word and pre-course word
// lists by their running number over the whole file, grammar videos likewise, and the cards
// of the phonetics chart by a count that restarts whenever a section names another kind.
#include "core/Value.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Store;

class HomeList {
public:
    static inline const QString kAlphaKey = QStringLiteral("alphaArray");

    struct Built {
        ArrayPtr sections;   // HomeSection records, one per `Asset`
        ArrayPtr alphaArray; // CardAlphaRef records, one per filled card slot
    };

    /// The path of the home list file in the app package ("XML/navigator.xml").
    static QString filePath();
    /// Store key of the home list of a version: "1.2.0" -> "1.2.0Ac".
    static QString storeKey(const QString& versionNum) { return versionNum + QStringLiteral("Ac"); }

    /// Builds the records from the file's text. Nothing when the text is not well-formed XML.
    static std::optional<Built> parse(const QByteArray& documentText);

    /// The list stored for this version, or null when there is none.
    static ArrayPtr stored(Store& store, const QString& versionNum);

    /// Reads the packaged file, builds the list, stores both keys and saves. When the file
    /// cannot be read or is not well-formed, nothing is stored and null is returned.
    static ArrayPtr buildFromPackage(Store& store, const QString& versionNum);
};
