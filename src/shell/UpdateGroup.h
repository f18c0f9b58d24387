#pragma once
// The update notice: shows while the remote switch `isUpdate` is on. The update area opens
// the update address and leaves the notice up; the close area hides it and clears
// `isUpdate`, except under must-update, when the notice cannot be dismissed.
#include "shell/PromptPanel.h"

class UpdateGroup : public PromptPanel {
public:
    explicit UpdateGroup(QWidget* parent = nullptr);
    ~UpdateGroup() override;
    void setVisible(bool visible) override;
    /// "Asset/update.png" or "Asset/mustUpdate.png", set when the notice shows.
    QString updateImg() const { return m_updateImg; }
    /// What the close area does.
    void closeTapped();

    TapLabel* updateBtn = nullptr;
    TapLabel* closeBtn = nullptr;

private:
    QString m_updateImg;
    int m_listener = 0;
};
