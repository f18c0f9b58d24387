#pragma once
// The exit dialog of the home view: the stay area hides it, the quit area exits the app.
#include "shell/PromptPanel.h"

class ExitGroup : public PromptPanel {
public:
    explicit ExitGroup(QWidget* parent = nullptr);

    TapLabel* stayBtn = nullptr;
    TapLabel* quitBtn = nullptr;
};
