#pragma once
// The decisions of the word quiz's two choice pages: the question mode of an item, where the
// right option goes among the distractors, the rows with the texts their buttons show, the
// instruction and the title of each mode, which modes play the asked line and which play an
// option on its tap, and the explanation the strip shows after a wrong answer.
#include "core/Value.h"
#include "threestep/ChoiceRow.h"
#include "threestep/WordQuizItem.h"

#include <QList>
#include <QStringList>

namespace NewPlayer::WordChoiceRules {

inline const QString CN_TO_WORD = QStringLiteral("cnToWord");
inline const QString WORD_TO_CN = QStringLiteral("wordToCn");
inline const QString SOUND_TO_WORD = QStringLiteral("soundToWord");
inline const QString SOUND_TO_CN = QStringLiteral("soundToCn");
inline const QString CN_TO_SOUND = QStringLiteral("cnToSound");
inline const QString WORD_TO_SOUND = QStringLiteral("wordToSound");
/// The answer type of a choice page's rows (judged on confirm).
inline const QString CHOOSE = QStringLiteral("choose");

/// The six modes of the choice page, in their order (`examTypeAc`).
const QStringList& examTypeAc();
/// The option letters "A" to "D" (`answerAC`).
const QStringList& answerAC();

/// The mode of a word-practise item: "soundToWord" when the asked line has no Chinese text,
/// else "wordToCn".
QString practiseMode(const WordQuizItem& item);
/// The mode of a choice item: one of the six, each with equal chance.
QString drawChooseMode();
/// Where the right option goes among the distractors: the nearest whole number to random x
/// `distractors`, halves up (0 to `distractors`, the ends half as likely).
int drawRightPosition(int distractors);

/// The rows of an item: the distractors in their order with the asked line's row inserted at
/// `rightPosition` (clamped to the rows there are), each with the mode, the answer type and
/// its button's text.
QList<ChoiceRow> rowsOf(const WordQuizItem& item, const QString& mode, const QString& examType,
                        int rightPosition);
/// The text of a row's button: its letter and ".", then the line's French text ("cnToWord",
/// "soundToWord"), its Chinese text ("wordToCn", "soundToCn") or nothing (the sound modes).
QString optionText(const QString& mode, int row, const LessonLine& line);

/// The instruction over a choice page's title.
QString instruction(const QString& mode);
/// The title: the asked line's Chinese text, French text, or "点击听声音" for the modes that
/// ask by sound.
QString title(const QString& mode, const LessonLine& asked);
/// The word-practise page's title: the French word, or "?" when it asks by sound.
QString practiseTitle(const QString& mode, const LessonLine& asked);
/// The modes whose title plays the asked line ("soundToWord", "soundToCn").
bool titlePlays(const QString& mode);
/// The modes whose options play their own line on a tap ("cnToSound", "wordToSound").
bool optionPlays(const QString& mode);
/// The explanation after a wrong answer: the letter of the right row, ":", the asked line's
/// French text, "/", its Chinese text.
QString explainOf(int rightPosition, const LessonLine& asked);

} // namespace NewPlayer::WordChoiceRules
