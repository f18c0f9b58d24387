/*
 * Draws a round close button sized from the page and passes a tap on it to the callback. The cross
 * is a child that lets the mouse through, so presses reach the PageTap base.
 */
#include "lesson/PageCloseArea.h"

#include "shell/CloseBtn.h"
#include "shell/Style.h"

#include <QPainter>

PageCloseArea::PageCloseArea(QWidget* parent, std::function<void()> onTap)
    : PageTap(parent), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("closeArea"));
    m_cross = new CloseBtn(this);
    m_cross->setLineColor(Style::textMuted);
    m_cross->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageCloseArea::tapped() {
    if (m_onTap) m_onTap();
}

void PageCloseArea::place(double W, double H) {
    // On a 1000 by 800 page the size is min(130, 52) = 52, the left edge 1000 - 52 - 15 = 933 and
    // the top 10.
    const double closeSize = qMin(0.13 * W, 0.065 * H);
    setGeometry(qRound(W - closeSize - 0.015 * W), qRound(0.012 * H), qRound(closeSize), qRound(closeSize));
    const double cross = 0.3 * closeSize;
    m_cross->setGeometry(qRound((closeSize - cross) / 2), qRound((closeSize - cross) / 2), qRound(cross),
                         qRound(cross));
    m_cross->setLineWidth(qMax(2.0, 0.006 * W));
}

void PageCloseArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor back = Style::card;
    back.setAlpha(isPressed() ? 255 : 230);
    p.setBrush(back);
    // The disc spans 72% of the area, so the widget extends beyond what is drawn.
    const double d = 0.72 * qMin(width(), height());
    p.drawEllipse(QRectF((width() - d) / 2, (height() - d) / 2, d, d));
}
