#pragma once
// What a cell of the lesson tables shows.
#include "core/records/LessonLine.h"

#include <QString>

struct CellObj {
    static inline const QString TITLE = QStringLiteral("title");
    static inline const QString SOUND = QStringLiteral("sound");
    static inline const QString SHOW_STR = QStringLiteral("showStr");

    QString type;    // "title", "sound", "showStr", or "" for an empty descriptor
    QString text;    // title cells
    LessonLine data; // "sound" and "showStr" cells

    static CellObj title(const QString& text) { return {TITLE, text, {}}; }
    /// "sound" when the line has a sound (a non-empty mp3), else "showStr".
    static CellObj line(const LessonLine& line) {
        return {line.mp3().isEmpty() ? SHOW_STR : SOUND, {}, line};
    }
    bool isEmpty() const { return type.isEmpty(); }
};
