#pragma once
// The feedback form of the side menu, on the form core (FormGroup): it sends the feedback
// report, links to the common-questions page, and hides itself when closed.
#include "shell/BackInterfaces.h"
#include "shell/FormGroup.h"

class FeedBackGroup : public FormGroup, public IBackClean {
public:
    static inline const QString OPEN_USE_QUESTION_EVENT = QStringLiteral("openUseQuestionEvent");
    explicit FeedBackGroup(QWidget* parent = nullptr);
    void setVisible(bool visible) override;
    /// Lowers the raised panel, else hides the form.
    void backClean() override;
    TapLabel* useBtn = nullptr;

protected:
    void layoutExtras(int y, double unit) override;
};
