#pragma once
// A screen's download pop-up (DownLoadGroup) as the three-step controller drives it. It does
// nothing once the pop-up has gone.
#include "threestep/ScreenParts.h"

#include <QPointer>

class DownLoadGroup;

namespace ThreeStep {

class DownLoadGroupPopUp : public DownLoadPopUp {
public:
    explicit DownLoadGroupPopUp(DownLoadGroup* group = nullptr);
    void setGroup(DownLoadGroup* group);
    DownLoadGroup* group() const;

    void setPopUpVisible(bool visible) override;
    bool popUpVisible() const override;
    void setProgressLength(double rate) override;
    void showNetError(const QString& type) override;

private:
    QPointer<DownLoadGroup> m_group;
};

} // namespace ThreeStep
