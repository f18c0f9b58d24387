/*
 * Shows one picture from a list, chosen by state number, and reports a tap only while the widget
 * is enabled and m_canMouse is set.
 */
#include "threestep/ImageStateButton.h"

#include "shell/PictureBox.h"
#include "shell/TapTracker.h"

using namespace ThreeStep;

ImageStateButton::ImageStateButton(const QStringList& imageAc, QWidget* parent)
    : QWidget(parent), m_imageAc(imageAc), m_backImage(new PictureBox(this)) {
    setCursor(Qt::PointingHandCursor);
    m_backImage->setSource(m_imageAc.value(0));
    new TapTracker(this, [this] {
        if (m_canMouse && isEnabled() && onTap) onTap();
    });
}

void ImageStateButton::setImageState(unsigned state) {
    if (state == m_state) return;
    m_state = state;
    // value() returns an empty string for a state beyond the list instead of failing.
    m_backImage->setSource(m_imageAc.value(int(state)));
}

void ImageStateButton::setCanMouse(bool on) {
    m_canMouse = on;
}

void ImageStateButton::resizeEvent(QResizeEvent*) {
    m_backImage->setGeometry(rect());
}
