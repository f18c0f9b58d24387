#pragma once
// One tile of the sound-matching game: one of its item's three texts, and the item (a lesson
// line whose `practiseTxt` holds the three texts joined by "*"). Two tiles belong together
// when their items' `practiseTxt` is the same text.
#include "core/records/LessonLine.h"

#include <QString>

struct GameTile {
    QString text;
    LessonLine partentObj;

    /// The text of a filler tile, which takes no tap.
    static inline const QString kFiller = QStringLiteral("...");
    bool isFiller() const { return text == kFiller; }
    bool belongsWith(const GameTile& other) const {
        return partentObj.practiseTxt() == other.partentObj.practiseTxt();
    }
};
