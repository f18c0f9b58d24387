/*
 * Shows one selectable line of text that reports taps with its index. Two coloured rectangles
 * serve as backgrounds, one for the selected state and one for a press, and a TapTracker drives
 * the latter. A tap does not select the row; whoever receives it calls setSelected(). The owner
 * asks rowHeight() for the height at a given width, which also sets the font for that width.
 */
#include "threestep/subItemRender.h"

#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>

namespace ThreeStep {

namespace {
QWidget* rectangle(QWidget* parent, const QColor& colour) {
    auto* r = new QWidget(parent);
    r->setAutoFillBackground(true);
    QPalette pal = r->palette();
    pal.setColor(QPalette::Window, colour);
    r->setPalette(pal);
    // Lets presses through to the row, where the TapTracker is attached.
    r->setAttribute(Qt::WA_TransparentForMouseEvents);
    r->hide();
    return r;
}
} // namespace

subItemRender::subItemRender(QWidget* parent, int index, const QString& sub)
    : DispatcherWidget(parent), m_index(index), m_selectColor(rectangle(this, QColor(0xE3, 0xF2, 0xFB))),
      m_moveColor(rectangle(this, QColor(0xF1, 0xF4, 0xF8))), m_subTxt(new QLabel(sub, this)) {
    m_selectColor->setObjectName(QStringLiteral("selectColor"));
    m_subTxt->setObjectName(QStringLiteral("subTxt"));
    m_subTxt->setTextFormat(Qt::PlainText);
    m_subTxt->setWordWrap(true);
    m_subTxt->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_subTxt->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_subTxt->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    auto* tap = new TapTracker(this);
    // A selected row keeps its selection colour while pressed, as the press colour is held back
    // for it.
    tap->onChange = [this, tap] { m_moveColor->setVisible(tap->isPressed() && !m_selected); };
    tap->onTap = [this] {
        m_moveColor->hide();
        // The callback runs before the event is sent, so listeners see whatever state it has
        // already changed.
        if (onTapped) onTapped(m_index);
        m_event.subItemNum = quint32(m_index);
        dispatchEvent(m_event);
    };
}

QString subItemRender::sub() const {
    return m_subTxt->text();
}

void subItemRender::setSelected(bool selected) {
    m_selected = selected;
    m_selectColor->setVisible(selected);
    m_subTxt->setStyleSheet(
        QStringLiteral("color: %1;").arg(Style::css(selected ? QColor(0x1F96D8) : Style::text)));
}

int subItemRender::rowHeight(int width) const {
    const int pad = qRound(width * 0.03);
    // The font is set before measuring because the wrapped height depends on it. A width of 400
    // gives a 16.8 pixel font, a pad of 12 and 376 for the text; narrow rows never go below 13
    // pixels.
    m_subTxt->setFont(Style::font(qMax(13.0, width * 0.042)));
    return m_subTxt->heightForWidth(width - 2 * pad) + 2 * pad;
}

void subItemRender::resizeEvent(QResizeEvent*) {
    // The same pad as in rowHeight(); if the two differed, the text would wrap at another width
    // than the one measured.
    const int pad = qRound(width() * 0.03);
    m_selectColor->setGeometry(rect());
    m_moveColor->setGeometry(rect());
    m_subTxt->setGeometry(pad, 0, width() - 2 * pad, height());
}

} // namespace ThreeStep
