#pragma once
// The letter lesson screen: the lesson of a letter-chart card in three steps (learn: the
// letter slide player; list: the word-order step; record: the record step behind the rating
// gate, whose prompt shows estimate.png). All three tabs are always offered, and Back also
// closes the learn step's slide video and cancels the prompt before it leaves. The screen's
// behaviour is LessonTabsView's.
#include "threestep/LessonTabsView.h"

namespace ThreeStep {

class PlayPhoneticView : public LessonTabsView {
public:
    static inline const QString kEstimatePicture = QStringLiteral("Asset/estimate.png");

    explicit PlayPhoneticView(QWidget* parent = nullptr);
    static Options options();
};

} // namespace ThreeStep
