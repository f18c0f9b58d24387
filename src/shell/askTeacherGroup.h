#pragma once
// The ask-a-teacher form that the textbook controller slides into the lesson list, on the
// form core (FormGroup): it sends the question report and asks its owner to close it with
// "closeEvent".
#include "shell/BackInterfaces.h"
#include "shell/FormGroup.h"

class askTeacherGroup : public FormGroup, public IBackClean, public IBackClose {
public:
    explicit askTeacherGroup(QWidget* parent = nullptr);
    /// Lowers the raised panel; nothing else.
    void backClean() override;
    /// Dispatches "closeEvent".
    void backClose() override;
};
