#pragma once
// The control bar of the letter slide player: the learn step's bar and a fifth button,
// `video`, which reports "controlPlay" with "video". setVideo() enables the video button
// while the slide on show has a video (a non-empty path) and disables it otherwise; a
// disabled video button takes no taps.
#include "threestep/ContolButtonView.h"

namespace ThreeStep {

class LetterContolButtonView : public ContolButtonView {
public:
    explicit LetterContolButtonView(QWidget* parent = nullptr);
    void setVideo(const QString& video) override;
    CustomButton* video() const { return m_video; }

private:
    CustomButton* m_video;
};

} // namespace ThreeStep
