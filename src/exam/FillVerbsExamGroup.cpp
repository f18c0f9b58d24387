/*
 * Turns the paired arrays of an exercise item into a column of fields above a letter keyboard.
 * initMatchExam() creates the fields, registers them with the engine and builds the keys, then
 * lays everything out; later resizes repeat only the layout. Once the keyboard is collapsed, the
 * layout leaves it alone.
 */
#include "exam/FillVerbsExamGroup.h"

#include "core/records/MatchTile.h"
#include "exam/FillRules.h"
#include "exam/FillVerbsButton.h"
#include "exam/LetterKeyboard.h"
#include "shell/Style.h"

#include <QLabel>

namespace Exam {

FillVerbsExamGroup::FillVerbsExamGroup(IExamEngine& engine, QWidget* parent)
    : ExamPage<IVerbPage>(engine, PageKind::VerbFill, parent), m_examType(plainLabel(this)),
      m_verbsGroup(new QWidget(this)), m_typeGroup(new LetterKeyboard(engine, this)) {
    for (int t = 0; t < 3; ++t)
        m_tenseArray << FillRules::tenseText(settings().language, t);
    m_examType->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
}

void FillVerbsExamGroup::initMatchExam(const ExerciseItem& item) {
    setExamAc(item);
    m_examType->setText(FillRules::verbTitle(settings().language, item));
    // Has to precede the loop, so the engine's list holds only the fields added below.
    engine().clearTypeBtns();
    const ArrayPtr right = item.rightArray();
    const ArrayPtr left = item.leftArray();
    // The right-hand array decides the number of fields: a null one gives none, and a missing or
    // shorter left-hand array leaves subjects empty.
    for (int i = 0; right && i < right->size(); ++i) {
        auto* field = new FillVerbsButton(engine(), m_verbsGroup);
        engine().addTypeBtn(field);
        field->setBtnNum(i);
        const MatchTile form(right->at(i).toObject());
        field->setLeftStr(left && i < left->size() ? MatchTile(left->at(i).toObject()).text() : QString());
        field->setBtnData(form.data());
        field->setButtonLabel(form.text());
        // Qt does not show a child by itself when it is added to a parent that is already visible.
        field->show();
        m_fields.append(field);
    }
    m_typeGroup->build(item.listStr(), FillRules::Page::Verbs, settings().isExam, examText("mm"));
    layoutPage();
}

void FillVerbsExamGroup::collapseKeyboard() {
    // Without this flag the next resize would place the keyboard again.
    m_collapsed = true;
    m_typeGroup->resize(m_typeGroup->width(), 0);
    m_typeGroup->hide();
}

void FillVerbsExamGroup::resizeEvent(QResizeEvent*) {
    layoutPage();
}

void FillVerbsExamGroup::layoutPage() {
    const int w = width(), h = height();
    m_examType->setFont(Style::lessonFont(fontSize(0.04)));
    m_examType->setGeometry(qRound(0.05 * w), qRound(0.01 * h), qRound(0.9 * w), qRound(0.09 * h));
    m_verbsGroup->setGeometry(0, qRound(0.11 * h), w, qRound(0.6 * h));
    for (FillVerbsButton* f : m_fields) {
        // The field's number sets its row: at page height 800, field 2 starts at 160 within the
        // group and is 60 high, leaving 20 before the next. Six rows fit in the group's 0.6 of the
        // height.
        f->setGeometry(qRound(0.1 * w), qRound(f->btnNum() * 0.1 * h), qRound(0.8 * w), qRound(0.075 * h));
        f->setFontSize(fontSize(0.042));
    }
    if (m_collapsed) return;
    m_typeGroup->place(size(), h - LetterKeyboard::heightFor(h) - qRound(0.01 * h), fontSize(0.04));
}

} // namespace Exam
