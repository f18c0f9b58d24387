/*
 * Draws one tile and turns a left press on it into a pick. The look decides whether a press counts
 * and how the card is painted, while two separate opacities, for the highlight and for the text,
 * are handed out as IGameFade parts so that a fade run elsewhere can drive them. Between two
 * setData() calls the tile gives itself only the tapped look; the other changes come in through
 * showWrong() and showRight().
 */
#include "phonetics/CustomGameRender.h"

#include "phonetics/ControlGame.h"
#include "shell/CardPainter.h"
#include "shell/Style.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kNormalText(0x37, 0x37, 0x37);
const QColor kTappedText(0xEF, 0x87, 0x54);
const QColor kHighlight(0xFF, 0xE2, 0xCF);
const QColor kHighlightBorder(0xEF, 0x87, 0x54);
} // namespace

void CustomGameRender::Part::setFadeOpacity(double o) {
    opacity = o;
    owner->update();
}

CustomGameRender::CustomGameRender(QWidget* parent) : QWidget(parent), m_labelColor(kNormalText) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CustomGameRender::setData(const GameTile& tile) {
    m_data = tile;
    m_select.opacity = 0;
    if (tile.isFiller()) {
        m_look = Look::Filler;
    } else {
        m_look = Look::Normal;
        m_label.opacity = 1;
        m_labelColor = kNormalText;
    }
    update();
}

void CustomGameRender::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    if (m_look != Look::Normal && m_look != Look::AfterWrong) return;
    // The tapped look is complete before the tile registers, because registering judges the
    // attempt and may call showWrong() or showRight() on this same tile; setting the look
    // afterwards would overwrite that verdict.
    m_look = Look::Tapped;
    m_select.opacity = 1;
    m_labelColor = kTappedText;
    update();
    ControlGame::getInstance().addListener(static_cast<IGameTileView*>(this));
}

// Leaves the highlight's opacity alone, so a fade can still take it down, and the tile accepts
// presses again from this moment.
void CustomGameRender::showWrong() {
    m_look = Look::AfterWrong;
    m_labelColor = Qt::black;
    update();
}

void CustomGameRender::showRight() {
    m_look = Look::Matched;
    update();
}

void CustomGameRender::paintEvent(QPaintEvent*) {
    if (m_look == Look::Matched && m_label.opacity <= 0 && m_select.opacity <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -5);
    const double radius = 0.16 * qMin(card.width(), card.height());
    // A matched tile empties out with its label.
    p.setOpacity(m_look == Look::Matched ? m_label.opacity : 1.0);
    CardPainter::paint(p, card, radius, Style::card, Style::tileShadow, 3);
    if (m_select.opacity > 0) {
        p.setOpacity(m_select.opacity);
        p.setBrush(kHighlight);
        p.setPen(QPen(kHighlightBorder, 2));
        p.drawRoundedRect(card.adjusted(1, 1, -1, -1), radius, radius);
    }
    p.setOpacity(m_label.opacity);
    // The text is sized by the card's height or by its length, whichever gives less, and short
    // texts count as three characters. On a card 100 by 100, two characters get 30 (0.9 * 100 / 3,
    // below 32) and six get 15; the font call keeps at least 10.
    const double px = qMin(0.32 * card.height(), 0.9 * card.width() / qMax(3, int(m_data.text.size())));
    p.setFont(Style::lessonFont(qMax(10.0, px), true));
    p.setPen(m_labelColor);
    p.drawText(card, Qt::AlignCenter | Qt::TextWordWrap, m_data.text);
}
