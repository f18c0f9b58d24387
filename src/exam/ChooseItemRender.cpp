/*
 * Joins one button to one record and the engine. setData must come first, since without a record
 * nothing is played or reported. A tap plays the record in practice runs, then goes to onTapped,
 * whose owner decides on the selection.
 */
#include "exam/ChooseItemRender.h"

#include "exam/ChoiceRules.h"
#include "exam/CustomButton.h"
#include "exam/IExamEngine.h"
#include "shell/SoundPlayerCore.h"

namespace Exam {

ChooseItemRender::ChooseItemRender(IExamEngine& engine, int row, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_row(row), m_exam(new CustomButton(engine.settings(), this)) {
    m_exam->onClick = [this] {
        // In practice runs every tap plays the option (a record without sound plays nothing).
        if (!m_engine.settings().isExam && m_record) m_engine.player().playMp3(Value(m_record));
        if (onTapped) onTapped(this);
    };
}

const QStringList& ChooseItemRender::answerAC() {
    static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D")};
    return letters;
}

void ChooseItemRender::setData(const ObjectPtr& record) {
    if (!record) return;
    m_exam->setButtonText(ChoiceRules::writeOption(record, m_engine.settings().localPractise, m_row));
    m_record = record;
}

void ChooseItemRender::setSelected(bool on) {
    // Only the change from unselected to selected reports, so a second tap sends no second answer.
    // The flag is set before upAnswer, so code called from there already sees the row as selected.
    if (on && !m_selected && m_record) {
        m_selected = true;
        m_engine.upAnswer(Value(m_record));
    }
    m_selected = on;
    m_exam->setHasSelect(on);
}

void ChooseItemRender::resizeEvent(QResizeEvent*) {
    m_exam->setGeometry(rect());
}

} // namespace Exam
