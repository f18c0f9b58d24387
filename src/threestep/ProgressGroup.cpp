/*
 * Shows progress as a child widget laid over a painted track; place() works out its width from the
 * stored rate, both on a new rate and on a resize.
 */
#include "threestep/ProgressGroup.h"

#include "shell/Style.h"

#include <QPainter>
#include <cmath>

namespace ThreeStep {

ProgressGroup::ProgressGroup(QWidget* parent) : QWidget(parent), m_progressRect(new QWidget(this)) {
    m_progressRect->setObjectName(QStringLiteral("progressRect"));
    m_progressRect->setAutoFillBackground(true);
    QPalette pal = m_progressRect->palette();
    pal.setColor(QPalette::Window, QColor(0x1F96D8));
    m_progressRect->setPalette(pal);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProgressGroup::setProgress(double rate) {
    // NaN and infinite rates count as 0; others are clamped, so 1.7 becomes 1.
    m_rate = std::isfinite(rate) ? qBound(0.0, rate, 1.0) : 0.0;
    place();
}

void ProgressGroup::place() {
    // Rounded to the nearest pixel: 0.333 of 200 gives 67.
    const int w = m_rate == 1 ? width() : int(std::lround(m_rate * width()));
    m_progressRect->setGeometry(0, 0, w, height());
}

void ProgressGroup::resizeEvent(QResizeEvent*) {
    place();
}

void ProgressGroup::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Style::audioTrack);
}

} // namespace ThreeStep
