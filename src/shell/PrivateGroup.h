#pragma once
// The consent dialog: covers its host from the first start until the learner accepts. Accept
// stores "hasSure" and dispatches "surePrivate"; refuse exits the app and stores nothing;
// the two links dispatch "openPrivate" and "openUse". Once "hasSure" is stored the dialog
// refuses to become visible, whatever asks it to.
#include "shell/PromptPanel.h"

class PrivateGroup : public PromptPanel {
public:
    static inline const QString SURE_PRIVATE = QStringLiteral("surePrivate");
    static inline const QString OPEN_PRIVATE = QStringLiteral("openPrivate");
    static inline const QString OPEN_USE = QStringLiteral("openUse");

    explicit PrivateGroup(QWidget* parent = nullptr);
    void setVisible(bool visible) override;
    /// The picture address: "Asset/private.png" until accepted, then empty.
    QString picture() const { return m_picture; }

    TapLabel* sureBtn = nullptr;
    TapLabel* cancelBtn = nullptr;
    TapLabel* privateBtn = nullptr;
    TapLabel* useBtn = nullptr;

private:
    void accept();
    QString m_picture;
};
