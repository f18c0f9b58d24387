/*
 * Sets up the form base for questions and turns a tap on closeArea into "closeEvent", leaving the
 * closing to the owner.
 */
#include "shell/askTeacherGroup.h"

#include "shell/TapLabel.h"

#include <QPlainTextEdit>

askTeacherGroup::askTeacherGroup(QWidget* parent)
    : FormGroup(ReportForm::Kind::Question, QStringLiteral("向老师提问"), parent) {
    setObjectName(QStringLiteral("askTeacherGroup"));
    questionStr->setPlaceholderText(QStringLiteral("请输入你要提问的法语问题\n请勿提交法语学习无关的内容"));
    // A leftover success message would count as input and keep the placeholder hidden.
    if (questionStr->toPlainText() == form().successText()) questionStr->clear();
    closeArea->setOnTap([this] { backClose(); });
}

void askTeacherGroup::backClean() {
    lower();
}

void askTeacherGroup::backClose() {
    dispatchEvent(QStringLiteral("closeEvent"));
}
