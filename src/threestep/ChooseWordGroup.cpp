/*
 * Builds a practice question from a word item, with the mode taken from the item instead of drawn,
 * and passes it to the base page's showRows.
 */
#include "threestep/ChooseWordGroup.h"

#include "threestep/ExamStateGroup.h"
#include "threestep/WordChoiceRules.h"

#include <QLabel>

namespace NewPlayer {

ChooseWordGroup::ChooseWordGroup(QWidget* parent) : WordChoicePage(QuizPageKind::Practise, parent) {
    examType()->hide();
    resultGroup()->hide();
}

void ChooseWordGroup::initChooseExam(const WordQuizItem& item) {
    const QString mode = WordChoiceRules::practiseMode(item);
    // The asked line is not a distractor, and an empty list gives 0 instead of -1.
    const int distractors = qMax(0, int(item.examData().size()) - 1);
    const QList<ChoiceRow> rows = WordChoiceRules::rowsOf(
        item, mode, WordQuizItem::WORD_CHOOSE, WordChoiceRules::drawRightPosition(qMin(2, distractors)));
    // The drawn position is not kept, so the right row is found by its flag; without one, rightObj
    // stays empty.
    ChoiceRow rightObj;
    for (const ChoiceRow& r : rows)
        if (r.isRight()) rightObj = r;
    examTitle()->setText(WordChoiceRules::practiseTitle(mode, rightObj.ac()));
    showRows(item.object(), mode, rows, rightObj);
}

int ChooseWordGroup::listY() const {
    return qRound(0.36 * height());
}

} // namespace NewPlayer
