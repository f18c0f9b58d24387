#pragma once
// Registers the exercise pages of the textbook course in its page factory
// (PageFactory::textbook()), one maker per page kind. The app calls it once at start-up.
namespace Exam {
class PageFactory;
namespace TextbookPages {
void install();
/// Registers the pages into another factory (the phonetics course's, tests).
void installInto(PageFactory& factory);
} // namespace TextbookPages
} // namespace Exam
