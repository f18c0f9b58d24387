#pragma once
// The list builders that only the phonetics exam engine has. They turn the phonetics course's
// data into exercise items:
//   "selectPhonetic"  an example word of a sound, to pick the letters that make the sound:
//                     title, listAc (its letters), rightNum, right, showStr, eStr, text, mp3
//   "wordMatch"       sounds to pair with their symbols (pTtype "matchSound", title "tt"):
//                     leftArray (symbols), rightArray (sound tiles), allNum
//   "writeExam"       a line to write by hand: rightAc (the line)
//   "array"           the culture lesson's sounds to put in order: title, listAc, rightAc
//                     (the texts in order, ending with an empty one), right
//   "listenRecord"    an example word itself, for the chat page
// The word and pairing builders they share with the textbook are the ListBuilder's.
#include "core/TextTable.h"
#include "core/Value.h"
#include "core/records/SoundLesson.h"

#include <QList>
#include <QString>

namespace Exam {
class ListBuilder;
}

namespace PhoneticExam {

namespace PhoneticLists {

/// Pairs of a chapter exam's pairing item: 6, or 7 when the exam has exactly 7 sounds.
constexpr int kPairGroup = 6;
/// A chapter exam needs this many sounds.
constexpr int kMinSounds = 3;
/// Where the sounds of a culture lesson's extra tiles lie.
inline const QString kCultureSoundFolder = QStringLiteral("Asset/kana/sound/dj/");

/// The 1-based positions, in the word without its marks, of the letters an example word
/// marks ("#" opens a marked part, "&" closes it): "s#i&" gives {2}.
QList<unsigned> markedPositions(const QString& eSub);
/// The positions written in decimal one after another, their digits sorted: the stored
/// form of the answer (`rightNum`). Positions 2, 4, 9 and 10 give "01249".
QString rightNumOf(const QString& eSub);
/// Whether the selected letters (their positions, in any order) are exactly the marked
/// ones of the item's word. A word without marks matches no selection.
bool selectionMatches(const QList<unsigned>& selected, const QString& markedWord);

/// The sound lines a chapter exam is built from, out of one chapter sound list's slide
/// groups (its msArray): the first line of every group except an "audio" group, appended to
/// `out` in list order. An exam takes the lists of its chapter and of the chapters before.
void addChapterSounds(const ArrayPtr& slideGroups, const ArrayPtr& out);

/// One "selectPhonetic" item per example word of the lesson, in lesson order; the items
/// refer to the lesson's own lines. The instruction is text `oo` + the sound + text `pp`.
void generatePhoneticSelectExamAc(const SoundLesson& lesson, const ArrayPtr& out, const TextTable& texts);
/// The sound-pairing items of a chapter exam over its sound lines, which are shuffled in
/// place first. False (and nothing added) for fewer than kMinSounds sounds.
bool generatePhoneticExamAc(const ArrayPtr& sounds, const ArrayPtr& out);
/// The culture exam of a lesson's slides (the first line of each counts; a last slide whose
/// line is of type "audio" holds the lesson's audio line). The lines are changed in place.
void generateCultureExamAc(const ArrayPtr& slides, const ArrayPtr& out);
/// Every line becomes a "listenRecord" item, in order.
void generatePhoneticSoundAc(const ArrayPtr& lines, const ArrayPtr& out);

/// Word choice and pairing in groups of five for the kana runs: `right` and the pairing
/// keys are the word's `practiseTxt` ("breakKana"), or with `kanaForm` its `lSub` when it
/// has one ("kanaExam", "kana"). Needs three words.
void generateBreakKanaAc(Exam::ListBuilder& builder, const ArrayPtr& words, const ArrayPtr& out,
                         bool kanaForm);
/// As the kana form of generateBreakKanaAc, then one "writeExam" item per word.
void generateKanaTestAc(Exam::ListBuilder& builder, const ArrayPtr& words, const ArrayPtr& out);
/// One "writeExam" item per line, in order.
void generateKanaWriteAc(const ArrayPtr& lines, const ArrayPtr& out);

} // namespace PhoneticLists

} // namespace PhoneticExam
