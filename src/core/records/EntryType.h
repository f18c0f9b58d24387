#pragma once
// The entry types of the home list's lesson rows (`LessonEntry::type`), as the home list
// reader sets them and the textbook controller, the lesson panels and the row icons read
// them. The texts are stored with the entries and keyed on elsewhere: they stand as they are.
#include <QString>

namespace EntryType {
/// A text lesson (a dialogue).
inline const QString BOOK = QStringLiteral("book");
/// A word list, and the pre-course word list.
inline const QString WORD = QStringLiteral("word");
inline const QString PRE_WORD = QStringLiteral("preWord");
/// A phonetics page.
inline const QString PHONETIC_UI = QStringLiteral("phoneticUi");
/// A verbs page.
inline const QString VERBS = QStringLiteral("verbs");
/// Video entries: a lesson video, the alphabet video, a grammar video (with its page).
inline const QString BOOK_VIDEO = QStringLiteral("bookVideo");
inline const QString ALPHABET_VIDEO = QStringLiteral("alphabetVideo");
inline const QString GRAMMER_VIDEO = QStringLiteral("grammerVideo");

// `webType` texts, taken as the entry's type.
/// The companion-books page.
inline const QString PDF = QStringLiteral("PDF");
/// The unit test of a book, and a break-through run.
inline const QString EXAM = QStringLiteral("exam");
inline const QString BREAK_EXAM = QStringLiteral("breakExam");
/// The ask-a-teacher form, and the teacher's answers.
inline const QString QUESTION = QStringLiteral("question");
inline const QString ANSWER = QStringLiteral("answer");
} // namespace EntryType
