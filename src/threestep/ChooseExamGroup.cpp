/*
 * Prepares a choice question and hands its rows to the base page's showRows. A fixed question goes
 * in as it stands with an empty mode; a "wordChoose" item first gets a drawn mode, a drawn right
 * position and rows built from both.
 */
#include "threestep/ChooseExamGroup.h"

#include "threestep/WordChoiceRules.h"

#include <QLabel>

namespace NewPlayer {

ChooseExamGroup::ChooseExamGroup(QWidget* parent) : WordChoicePage(QuizPageKind::Choice, parent) {}

void ChooseExamGroup::initChooseExam(const Record& record) {
    const WordQuizItem item(record.object());
    if (item.type() != WordQuizItem::WORD_CHOOSE) {
        // A fixed question: its own title, options and explanation.
        examType()->setText(WordChoiceRules::instruction(QString()));
        examTitle()->setText(item.text(QStringLiteral("title")));
        // No right row is named for a fixed question, so an empty one is passed.
        showRows(item.object(), QString(), recordsOf<ChoiceRow>(item.list(QStringLiteral("ac"))),
                 ChoiceRow());
        return;
    }
    const QString mode = WordChoiceRules::drawChooseMode();
    const int distractors = qMax(0, int(item.examData().size()) - 1);
    // One line of the exam data is the asked one; with 3 lines, 2 distractors remain and the limit
    // is 2 instead of 3.
    const int p = WordChoiceRules::drawRightPosition(qMin(3, distractors));
    const QList<ChoiceRow> rows = WordChoiceRules::rowsOf(item, mode, WordChoiceRules::CHOOSE, p);
    const ChoiceRow rightObj = rows.value(p);
    examType()->setText(WordChoiceRules::instruction(mode));
    examTitle()->setText(WordChoiceRules::title(mode, rightObj.ac()));
    // Written into the item before showRows receives the same record.
    item.setExplain(WordChoiceRules::explainOf(p, rightObj.ac()));
    showRows(item.object(), mode, rows, rightObj);
}

int ChooseExamGroup::getListY() const {
    return qRound(0.28 * settings().screenHeight);
}

bool ChooseExamGroup::promptPlays() const {
    return WordChoiceRules::titlePlays(mode());
}

} // namespace NewPlayer
