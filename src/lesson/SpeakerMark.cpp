/*
 * Paints a square speaker picture in the middle of the widget and keeps it between paints.
 */
#include "lesson/SpeakerMark.h"

#include "lesson/PlayerPictures.h"
#include "shell/Style.h"

#include <QPainter>

SpeakerMark::SpeakerMark(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("soundBtn"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SpeakerMark::paintEvent(QPaintEvent*) {
    const int side = qMin(width(), height());
    if (side <= 0) return;
    // An empty cache has width 0, so the first paint fetches the picture.
    if (m_cache.width() != side) m_cache = PlayerPictures::speaker(side, Style::primary);
    QPainter p(this);
    p.drawPixmap((width() - side) / 2, (height() - side) / 2, m_cache);
}
