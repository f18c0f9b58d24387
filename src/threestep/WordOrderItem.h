#pragma once
// One item of the word-ordering run: a deep copy of one lesson line (its `mp3`, `eSub`,
// `cSub` and nested lines; the lesson's record stays as loaded), the words of its French text
// in order (`listAc`, which is the right order) and the page type "array" once its page is
// built. Only a line of 3 to 19 words, cut at every single blank, makes an item.
#include "core/records/LessonLine.h"

#include <QStringList>
#include <optional>

class WordOrderItem : public LessonLine {
public:
    static constexpr int kMinWords = 3;
    static constexpr int kMaxWords = 19;

    using LessonLine::LessonLine;
    /// The item of a line, or none when its French text has too few or too many words.
    static std::optional<WordOrderItem> fromLine(const LessonLine& line);
    /// The words of a French text, cut at every single blank (two blanks give an empty word).
    static QStringList wordsOf(const QString& eSub);

    QStringList listAc() const;
    void setListAc(const QStringList& words) const;
};
