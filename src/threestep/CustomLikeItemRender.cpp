/*
 * Shows one line of text as a tappable row and reports taps by row index. The owner asks
 * rowHeight() for the height at a given width; resizeEvent() then places the label with the same
 * padding, so the two must change together.
 */
#include "threestep/CustomLikeItemRender.h"

#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QPainter>

namespace ThreeStep {

CustomLikeItemRender::CustomLikeItemRender(QWidget* parent, int index, const LessonLine& line)
    : DispatcherWidget(parent), m_index(index), m_label(new QLabel(line.text(QStringLiteral("sub")), this)) {
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* tap = new TapTracker(this);
    tap->onTap = [this] {
        // The one event object is reused for each tap, so the index is written just before
        // sending.
        m_event.subLikeNum = quint32(m_index);
        dispatchEvent(m_event);
    };
    setSelected(false);
}

QString CustomLikeItemRender::text() const {
    return m_label->text();
}

void CustomLikeItemRender::setSelected(bool selected) {
    m_selected = selected;
    m_label->setStyleSheet(
        QStringLiteral("color: %1;").arg(Style::css(selected ? QColor(0x1F96D8) : Style::text)));
    update();
}

int CustomLikeItemRender::rowHeight(int width) const {
    const int pad = qRound(width * 0.04);
    // The font must be set before measuring. At width 400 the padding is 16 and the font 18, so
    // the text wraps at 368.
    m_label->setFont(Style::font(qMax(13.0, width * 0.045)));
    return m_label->heightForWidth(width - 2 * pad) + pad;
}

void CustomLikeItemRender::resizeEvent(QResizeEvent*) {
    const int pad = qRound(width() * 0.04);
    m_label->setGeometry(pad, pad / 2, width() - 2 * pad, height() - pad);
}

void CustomLikeItemRender::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_selected) p.fillRect(rect(), QColor(0xE3, 0xF2, 0xFB));
    // Drawn after the selection fill, which would otherwise cover the divider.
    p.fillRect(0, height() - 1, width(), 1, Style::divider);
}

} // namespace ThreeStep
