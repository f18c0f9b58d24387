/*
 * Fills a fixed arrangement of heading, prompt, answer field and keyboard from one exercise item.
 * The widgets exist from construction on; initFillExam() gives them their content and builds the
 * keys, then runs the same layout that each resize runs.
 */
#include "exam/FillWordExamGroup.h"

#include "exam/FillRules.h"
#include "exam/FillWordButton.h"
#include "exam/LetterKeyboard.h"
#include "shell/Style.h"

#include <QLabel>

namespace Exam {

FillWordExamGroup::FillWordExamGroup(IExamEngine& engine, QWidget* parent)
    : ExamPage<IWordFillPage>(engine, PageKind::WordFill, parent), m_examType(plainLabel(this)),
      m_title(plainLabel(this)), m_fillBtn(new FillWordButton(this)),
      m_typeGroup(new LetterKeyboard(engine, this)) {
    // The heading of the layout, until an item brings its own.
    m_examType->setText(QStringLiteral("请输入正确的答案："));
    m_examType->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
}

// Defined here because converting to IWordField needs the full FillWordButton type, which the
// header only declares.
IWordField* FillWordExamGroup::fillBtn() {
    return m_fillBtn;
}

void FillWordExamGroup::initFillExam(const ExerciseItem& item) {
    setExamAc(item);
    m_title->setText(item.title());
    const QString top = item.text(QStringLiteral("topTitle"));
    // An item without a topTitle leaves the heading as it is.
    if (!top.isEmpty()) m_examType->setText(top);
    m_fillBtn->setRightStr(item.text(QStringLiteral("answer")));
    // The hint text can be empty because FillRules::rows() adds a hint key only for the verb page.
    m_typeGroup->build(item.listStr(), FillRules::Page::Word, settings().isExam, QString());
    layoutPage();
}

void FillWordExamGroup::resizeEvent(QResizeEvent*) {
    layoutPage();
}

void FillWordExamGroup::layoutPage() {
    const int w = width(), h = height();
    m_examType->setFont(Style::font(fontSize(0.04)));
    m_examType->setGeometry(qRound(0.05 * w), qRound(0.02 * h), qRound(0.9 * w), qRound(0.08 * h));
    m_title->setFont(Style::lessonFont(fontSize(0.055), true));
    m_title->setGeometry(qRound(0.05 * w), qRound(0.12 * h), qRound(0.9 * w), qRound(0.18 * h));
    // At page height 800 the heading spans 16 to 80, the prompt 96 to 240 and this field 288 to
    // 348; the keyboard is placed from the bottom up.
    m_fillBtn->setGeometry(qRound(0.1 * w), qRound(0.36 * h), qRound(0.8 * w), qRound(0.075 * h));
    m_fillBtn->setFontSize(fontSize(0.045));
    m_typeGroup->place(size(), h - LetterKeyboard::heightFor(h) - qRound(0.01 * h), fontSize(0.04));
}

} // namespace Exam
