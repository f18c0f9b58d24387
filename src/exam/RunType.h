#pragma once
// The run types of the exam engines (`ExamRequest::type`). A run's list is cached under its
// run type followed by its key part, so the texts stand as they are stored.
#include <QString>

namespace Exam::RunType {
/// Sentence ordering of a text lesson.
inline const QString BOOK = QStringLiteral("book");
/// Word items of a word list, and of the pre-course word list.
inline const QString WORD = QStringLiteral("word");
inline const QString PRE_WORD = QStringLiteral("preWord");
/// Verb pairing and fill-in of a verbs page.
inline const QString VERBS = QStringLiteral("verbs");
/// The questions of a grammar exercise file.
inline const QString GRAMMER_VIDEO = QStringLiteral("grammerVideo");
/// Listen-and-record chat of a lesson's slides, and of a phonetics page.
inline const QString RECORD_UI = QStringLiteral("recordUi");
inline const QString PHONETIC_UI = QStringLiteral("phoneticUi");
/// The unit test of a book, and a break-through run.
inline const QString EXAM = QStringLiteral("exam");
inline const QString BREAK_EXAM = QStringLiteral("breakExam");
/// The wrong-answer book itself.
inline const QString WRONG_TEST = QStringLiteral("wrongTest");
} // namespace Exam::RunType
