/*
 * Shows one slot of a row record as a tappable card. The slot number given at construction picks
 * the picture, caption and alpha out of each record passed to show. The alpha goes into an opacity
 * effect on the whole card, so the picture, caption and dot fade together.
 */
#include "threestep/CardGroup.h"

#include "shell/PaintedWidget.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>

using namespace ThreeStep;

namespace {
const QColor kDot{0xFF, 0x7C, 0x44};
}

CardGroup::CardGroup(int slot, QWidget* parent) : QWidget(parent), m_slot(slot) {
    setObjectName(PhoneticCardRow::nameKey(slot));
    setCursor(Qt::PointingHandCursor);
    picture = new PictureBox(this);
    caption = new QLabel(this);
    caption->setAlignment(Qt::AlignCenter);
    caption->setTextFormat(Qt::PlainText);
    // Mouse events on the caption go through to the card, which is where the tap tracker is
    // installed.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::text)));
    dot = new PaintedWidget(this, [](QPainter& p, const QWidget& w) {
        p.setPen(Qt::NoPen);
        p.setBrush(kDot);
        p.drawEllipse(QRectF(w.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    });
    dot->hide();
    auto* effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    new TapTracker(this, [this] {
        if (onTap) onTap(this);
    });
}

void CardGroup::setCardAlpha(double alpha) {
    m_alpha = alpha;
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect())) effect->setOpacity(alpha);
}

// This overload hides QWidget::show() for callers that hold a CardGroup. It can be called again
// with another record, since it sets every part anew.
void CardGroup::show(const PhoneticCardRow& row) {
    picture->setSource(row.source(m_slot));
    caption->setText(row.describe(m_slot));
    const double alpha = row.alpha(m_slot);
    setCardAlpha(alpha);
    // The dot needs full opacity: an alpha of 0.5 hides it, 1 shows it.
    dot->setVisible(alpha >= 1);
    setVisible(row.isFilled(m_slot)); // a slot without a picture has no card
}

bool CardGroup::dotVisible() const {
    // isHidden reads the dot's own flag, whereas isVisible would also be false while the card or a
    // parent is hidden.
    return !dot->isHidden();
}

void CardGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Style::card);
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    p.drawRoundedRect(r, 0.08 * r.width(), 0.08 * r.width());
}

void CardGroup::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    // The picture is a square bounded by both dimensions. A card of 100 by 120 gives min(80, 86) =
    // 80, placed at 10, 6; the caption then starts at 86 and is 31 high.
    const int pic = int(qMin(0.8 * w, 0.72 * h));
    picture->setGeometry((w - pic) / 2, int(0.05 * h), pic, pic);
    caption->setFont(Style::font(0.11 * h));
    caption->setGeometry(0, int(0.05 * h) + pic, w, h - pic - int(0.08 * h));
    const int d = qMax(6, int(0.07 * w));
    dot->setGeometry(w - d - int(0.08 * w), int(0.08 * w), d, d);
}
