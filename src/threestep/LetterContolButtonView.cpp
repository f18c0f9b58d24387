/*
 * Extends the shared control bar with a button that reports through the bar's own send().
 */
#include "threestep/LetterContolButtonView.h"

#include "threestep/CustomButton.h"

namespace ThreeStep {

LetterContolButtonView::LetterContolButtonView(QWidget* parent) : ContolButtonView(parent) {
    m_video = addButton(QStringLiteral("video"), {ASSET + "videoBtn.png"});
    m_video->onTap = [this] { send(QStringLiteral("video")); };
    // Off until setVideo() receives a non-empty path.
    m_video->setEnabled(false);
}

void LetterContolButtonView::setVideo(const QString& video) {
    m_video->setEnabled(!video.isEmpty());
}

} // namespace ThreeStep
