#pragma once
// The ordering page of the phonetics course, over the textbook's page with the phonetics pool:
// tiles numbered by their place in the list, records shown by their French text, tiles that
// play nothing. It serves three kinds of item:
//   "selectPhonetic"  a letter selection: the word's letters in their order, one row per part
//                     of a hyphenated word, selected in place; the instruction is the item's
//                     `title` itself
//   "array"           an ordering of the culture run: the instruction is the text its
//                     `title` names in the section "exam" (none when there is no such entry),
//                     and the engine expects the copies in the order of its `rightAc` (whose
//                     closing empty element is left out; the item's list stays as it is)
//   "wordArray"       always asks for the French words in the order of their meanings
// A tap on the prompt plays the item's `mp3` as it stands (a path, or lines one after
// another), whatever direction an earlier page left; a word-group page plays nothing.
#include "exam/ArrayExamGroup.h"

namespace PhoneticExam {

class ArrayExamGroup : public Exam::ArrayExamGroup {
public:
    explicit ArrayExamGroup(Exam::IExamEngine& engine, QWidget* parent = nullptr);

    void playMp3() override;

protected:
    QString instructionFor(const ExerciseItem& item, const QString& type) const override;
    bool asksForFrench() const override { return true; }
    ArrayPtr expectedOrder(const ExerciseItem& item) const override;
};

} // namespace PhoneticExam
