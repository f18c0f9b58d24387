#pragma once
// The lesson loader's kinds: which folder a lesson file lies in and which id table its
// position is counted in. Named after their id tables; the numbers are stored (the per-kind
// lists of "haveDownArray") and stand as they are.

namespace LoaderKind {
inline constexpr unsigned NORMAL_PHONETIC = 0;   // "phonetic/", the phonetics course's lessons
inline constexpr unsigned BOOK_LEARN = 1;        // "book/", text lessons
inline constexpr unsigned WORD_LEARN = 2;        // "word/", word lists
inline constexpr unsigned PHONETIC_LEARN = 3;    // "abc/", phonetics pages
inline constexpr unsigned PHONETIC_PRACTISE = 4; // "abc/", their practice
inline constexpr unsigned VERBS_LEARN = 5;       // "verbs/", verbs pages
inline constexpr unsigned VERBS_PRACTISE = 6;    // "verbs/", their practice
inline constexpr unsigned PRE_WORD_LEARN = 7;    // "word/", pre-course word lists
inline constexpr unsigned GRAMMER = 8;           // "grammer/", grammar pages
inline constexpr unsigned GET_BOOK = 9;          // "GetBook/", the companion-books page
/// The number of kinds.
inline constexpr unsigned COUNT = 10;
} // namespace LoaderKind
