/*
 * Holds the quiz's choices as functions that keep no state between calls. A mode is drawn or
 * derived first; rowsOf() then builds the rows for it, and the title, instruction and sound checks
 * read the same mode string. The right position given to rowsOf() must also be the one given to
 * explainOf(), or the explanation names another row's letter.
 */
#include "threestep/WordChoiceRules.h"

#include "core/Random.h"

#include <cmath>

namespace NewPlayer::WordChoiceRules {

const QStringList& examTypeAc() {
    static const QStringList modes = {CN_TO_WORD,  WORD_TO_CN,  SOUND_TO_WORD,
                                      SOUND_TO_CN, CN_TO_SOUND, WORD_TO_SOUND};
    return modes;
}

const QStringList& answerAC() {
    static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D")};
    return letters;
}

QString practiseMode(const WordQuizItem& item) {
    const QList<WordQuizOption> options = item.examData();
    // The first option is taken as the asked line; an item without options counts as having no
    // Chinese text.
    const bool noChinese = options.isEmpty() || options.first().acData().cSub().isEmpty();
    return noChinese ? SOUND_TO_WORD : WORD_TO_CN;
}

QString drawChooseMode() {
    // A draw of 0.5 gives index 3, "soundToCn". The bound keeps a draw of exactly 1 inside the
    // list.
    const int i = qBound(0, int(std::floor(Random::next() * 6)), 5);
    return examTypeAc().at(i);
}

int drawRightPosition(int distractors) {
    // With 3 distractors a draw of 0.1 gives 0, 0.4 gives 1 and 0.9 gives 3, which is after the
    // last one.
    const int p = int(std::floor(Random::next() * distractors + 0.5));
    return qBound(0, p, qMax(0, distractors));
}

QString optionText(const QString& mode, int row, const LessonLine& line) {
    // Rows past "D" go on through the alphabet, so row 4 gets "E."; from row 25 on the letter
    // stays "Z".
    const QString letter = answerAC().value(row, QString(QChar(u'A' + qBound(0, row, 25)))) + u'.';
    if (mode == CN_TO_WORD || mode == SOUND_TO_WORD) return letter + line.eSub();
    if (mode == WORD_TO_CN || mode == SOUND_TO_CN) return letter + line.cSub();
    return letter;
}

QList<ChoiceRow> rowsOf(const WordQuizItem& item, const QString& mode, const QString& examType,
                        int rightPosition) {
    QList<ChoiceRow> rows;
    ChoiceRow rightObj;
    for (const WordQuizOption& o : item.examData()) {
        ChoiceRow row = ChoiceRow::create();
        row.setAc(o.acData());
        row.setType(mode);
        row.setExamType(examType);
        // Only the first right option is held back for insertion; a further one stays among the
        // distractors with its own right value.
        if (o.isRight() && rightObj.isNull()) {
            row.setRight(1);
            rightObj = row;
        } else {
            row.setRight(o.right());
            rows.append(row);
        }
    }
    if (!rightObj.isNull()) rows.insert(qBound(0, rightPosition, int(rows.size())), rightObj);
    // Texts are set after the insertion because the letter depends on the final place: at position
    // 1 the right row becomes "B." and the distractor after it "C.".
    for (int i = 0; i < rows.size(); ++i)
        rows[i].setOption(optionText(mode, i, rows.at(i).ac()));
    return rows;
}

QString instruction(const QString& mode) {
    if (mode == CN_TO_WORD) return QStringLiteral("看中文选择正确的单词");
    if (mode == WORD_TO_CN) return QStringLiteral("看单词选择正确的中文意思");
    if (mode == SOUND_TO_WORD) return QStringLiteral("听声音选择正确的单词");
    if (mode == SOUND_TO_CN) return QStringLiteral("听声音选择正确的中文意思");
    if (mode == CN_TO_SOUND) return QStringLiteral("看中文意思选择正确的发音");
    if (mode == WORD_TO_SOUND) return QStringLiteral("看单词选择正确的发音");
    return QStringLiteral("请选择正确的答案");
}

QString title(const QString& mode, const LessonLine& asked) {
    if (mode == CN_TO_WORD || mode == CN_TO_SOUND) return asked.cSub();
    if (mode == WORD_TO_CN || mode == WORD_TO_SOUND) return asked.eSub();
    return QStringLiteral("点击听声音");
}

QString practiseTitle(const QString& mode, const LessonLine& asked) {
    return mode == SOUND_TO_WORD ? QStringLiteral("?") : asked.eSub();
}

bool titlePlays(const QString& mode) {
    // The match is case-sensitive: "soundToCn" contains "sound", while "cnToSound" has only
    // "Sound", which optionPlays() looks for.
    return mode.contains(QLatin1String("sound"));
}

bool optionPlays(const QString& mode) {
    return mode.contains(QLatin1String("Sound"));
}

QString explainOf(int rightPosition, const LessonLine& asked) {
    // For position 1 with "chat" and "猫" this gives "B:chat/猫".
    return answerAC().value(rightPosition) + u':' + asked.eSub() + u'/' + asked.cSub();
}

} // namespace NewPlayer::WordChoiceRules
