#pragma once
// The page factory of the phonetics runner: one maker per page kind, as the textbook's.
//   "array", "wordArray", "selectPhonetic"  the ordering and letter-selection page
//   "wordPractise", "choose"                 the choice pages
//   "listenRecord", "recordListen"           the listen-and-record chat page
//   "match"                                  word pairs (items "match", and "wordMatch")
//   "matchSound"                             sound pairs ("wordMatch" items with `pTtype`)
//   "fillVerbs", "fillWord"                  the fill-in pages
//   "writeExam"                              the hand-writing page (made with the item's
//                                            `rightAc`, the line to write)
// It holds the course's pages (PhoneticPages) from its first use; a maker added later for a
// kind takes the place of the one there.
#include "exam/PageFactory.h"

namespace PhoneticExam {

Exam::PageFactory& pageFactory();

} // namespace PhoneticExam
