#pragma once
// The decisions of the fill-in pages: the letter keys (the item's letters by character code,
// the apostrophe last), the three rows of the keyboard with their sizes and colours, the
// title of the verb page, and the judging of a typed form (exact: case, accents and spaces
// count).
#include "core/TextTable.h"
#include "core/records/ExerciseItem.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Exam {

/// One key: what it shows and types, its size as fractions of the page's width and height,
/// its face colour.
struct KeySpec {
    QString text;
    double width = 0;
    double height = 0;
    quint32 color = 0;
    friend bool operator==(const KeySpec&, const KeySpec&) = default;
};

namespace FillRules {
inline const QString SPACE = QStringLiteral(" ");
inline const QString NEXT = QStringLiteral("←┘");
inline const QString DEL = QStringLiteral("del");
inline const QString APOSTROPHE = QStringLiteral("'");
constexpr quint32 kLetterColor = 0xFFFFFF;
constexpr quint32 kSpecialColor = 0xD2D3D8;
constexpr int kRowOneKeys = 9;
constexpr double kLetterWidth = 0.09, kKeyHeight = 0.06;
constexpr double kSpaceWidth = 0.288, kSpecialWidth = 0.15;

enum class Page { Verbs, Word };

/// The characters of listStr, one key each, in ascending character-code order (so "-"
/// before the letters, capitals before small letters, accented letters after "z"), and
/// the apostrophe as the last key.
QStringList letterKeys(const QString& listStr);
/// Rows one, two and three: keys 0 to 8 in row one, every later key in row two; row three
/// holds on the verb page the hint key (practice runs only: hintText), space, next field and
/// delete, on the word page space and delete.
QList<QList<KeySpec>> rows(const QString& listStr, Page page, bool isExam, const QString& hintText);

/// The tense texts by `tenseNum` (0, 1, 2): texts "q", "r" and "s" of the section "exam";
/// an index outside them gives an empty text.
QString tenseText(const TextTable& language, int tenseNum);
/// "请输入以下动词" + infinitive + '"' + "的" + tense + "的动词变位" (no opening quote).
QString verbTitle(const TextTable& language, const ExerciseItem& item);

/// The border colour of a fill-in field in a view state: "normal" E9E9E9, "disable" E2E0E3,
/// "select" 9BD5FB, "wrongSelect" FF0000, "rightSelect" DEFDB9; another state counts as
/// "normal".
quint32 borderColour(const QString& state);

/// A typed form is right only when it equals the expected form exactly.
inline bool sameForm(const QString& typed, const QString& expected) {
    return typed == expected;
}
} // namespace FillRules

} // namespace Exam
