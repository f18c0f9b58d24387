/*
 * A plain-text label that leaves tap detection to a TapTracker, created as its child and holding
 * the callback.
 */
#include "shell/TapLabel.h"

#include "shell/TapTracker.h"

TapLabel::TapLabel(const QString& text, QWidget* parent, std::function<void()> onTap)
    : QLabel(parent), m_tap(new TapTracker(this, std::move(onTap))) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setCursor(Qt::PointingHandCursor);
}

void TapLabel::setOnTap(std::function<void()> onTap) {
    m_tap->onTap = std::move(onTap);
}
