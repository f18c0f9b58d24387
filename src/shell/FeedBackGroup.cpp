/*
 * Adds a questions link and its own closing rules to the shared form. What was typed survives
 * closing and reopening, except after a successful send, when the next showing starts with an
 * empty text box.
 */
#include "shell/FeedBackGroup.h"

#include "core/Config.h"
#include "shell/Style.h"
#include "shell/TapLabel.h"

#include <QLabel>
#include <QPlainTextEdit>

FeedBackGroup::FeedBackGroup(QWidget* parent)
    : FormGroup(ReportForm::Kind::Feedback,
                Config::language().text(QStringLiteral("feed"), QStringLiteral("a")), parent) {
    setObjectName(QStringLiteral("FeedBackGroup"));
    questionStr->setPlaceholderText(Config::language().text(QStringLiteral("vip"), QStringLiteral("r")));
    useBtn = new TapLabel(Config::language().text(QStringLiteral("feed"), QStringLiteral("h")), this,
                          [this] { dispatchEvent(OPEN_USE_QUESTION_EVENT); });
    useBtn->setObjectName(QStringLiteral("useBtn"));
    useBtn->setAlignment(Qt::AlignCenter);
    useBtn->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::primary)));
    closeArea->setOnTap([this] {
        // Text equal to the placeholder's wording counts as nothing typed.
        if (questionStr->toPlainText() == Config::language().text(QStringLiteral("vip"), QStringLiteral("r")))
            questionStr->clear();
        if (QWidget* f = focusWidget()) f->clearFocus();
        hide();
    });
    hide();
}

void FeedBackGroup::setVisible(bool visible) {
    // FormGroup writes the success text into the box after a send, so finding it there means the
    // last report went out. It is cleared before the form appears.
    if (visible && questionStr->toPlainText() == form().successText()) {
        questionStr->clear();
        statusLabel->clear();
    }
    FormGroup::setVisible(visible);
}

void FeedBackGroup::backClean() {
    // With the panel raised, the first Back only lowers it and the second hides the form.
    if (!lower()) hide();
}

void FeedBackGroup::layoutExtras(int y, double unit) {
    useBtn->setFont(Style::font(0.038 * unit));
    useBtn->setGeometry(0, y, width(), qRound(0.08 * unit));
}
