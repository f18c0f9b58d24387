#pragma once
// The hint's button in the sound-matching game: a caption button (a face that sinks 3 pixels
// while pressed) whose tap dispatches "closeShopTips".
#include "shell/NewButton.h"

namespace Phonetics {

class SureButton : public NewButton {
public:
    static inline const QString CLOSE_SHOP_TIPS = QStringLiteral("closeShopTips");
    explicit SureButton(QWidget* parent = nullptr);
};

} // namespace Phonetics
