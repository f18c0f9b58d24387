#pragma once
// The exercise pages of the phonetics course, registered in a page factory: the textbook's
// pages with the phonetics engine, and where the course differs its own: the ordering and
// letter-selection page ("array", "wordArray", "selectPhonetic"), the pairing page whose items'
// titles name their instruction ("match"), the chat with the phonetics bubbles ("listenRecord",
// "recordListen") and the hand-writing page ("writeExam", shown the item's line).
namespace Exam {
class PageFactory;
}

namespace PhoneticExam::PhoneticPages {
void installInto(Exam::PageFactory& factory);
} // namespace PhoneticExam::PhoneticPages
