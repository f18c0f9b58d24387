#pragma once
// What the streak card and the end cards show: the picture and the text, by streak, rate,
// run kind and break-through failure.
#include "core/TextTable.h"

#include <QString>

namespace Exam {

struct CardLook {
    QString picture;
    QString text;
};

/// The streak card of `streak` right answers in a row; `level` is streak / 5. Level 1 draws
/// one of c1 to c6, levels 2 and 3 one of b1 to b5, higher levels a1.
CardLook streakCard(unsigned streak, unsigned level, const TextTable& texts);
/// The end card of a practice run that ended on a page of `itemType`.
CardLook practiceEndCard(const QString& itemType, unsigned rate, const TextTable& texts);
/// The end card of a test.
CardLook testEndCard(unsigned rate, bool breakFail, const TextTable& texts);

} // namespace Exam
