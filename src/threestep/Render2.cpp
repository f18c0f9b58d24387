/*
 * Measures, paints and reacts for a single word chip. The chosen flag drives both its colours and
 * whether a tap counts; setWord() clears it, so a chip can be used again.
 */
#include "threestep/Render2.h"

#include "core/Config.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "threestep/CustomEvent.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace ThreeStep;

Render2::Render2(QWidget* parent) : DispatcherWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    new TapTracker(this, [this] { tapped(); });
}

Render2::~Render2() = default;

double Render2::widthOf(const QString& word, double fontPixels) {
    return QFontMetricsF(Style::font(fontPixels)).horizontalAdvance(word) + Config::systemWidth() / 50;
}

void Render2::setFontPixels(double px) {
    m_fontPixels = px;
    // A chip that already has a word is measured again, but its geometry is left to the row.
    if (!m_word.isEmpty()) m_localNum = widthOf(m_word, m_fontPixels);
    update();
}

void Render2::setWord(const QString& word) {
    m_word = word;
    m_chosen = false;
    m_localNum = widthOf(word, m_fontPixels);
    setEnabled(true);
    update();
}

// The flag is set before the event goes out, so listeners already see the chip as chosen. The
// event object is kept and reused, its word filled in for each tap.
void Render2::tapped() {
    if (m_chosen) return;
    m_chosen = true;
    update();
    if (!m_event) m_event = std::make_unique<CustomEvent>(CustomEvent::CHOOSE_WORD, true);
    m_event->chooseWord = m_word;
    dispatchEvent(*m_event);
}

void Render2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(backRectColor());
    const double r = 0.2 * height();
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    p.setPen(textColor());
    p.setFont(Style::font(m_fontPixels));
    p.drawText(rect(), Qt::AlignCenter, m_word);
}
