/*
 * Builds one table cell from its descriptor: addUi() picks the texts by type and records each in
 * m_pieces with its spacing and relative font size, which applyFonts() turns into real fonts. The
 * descriptor must be set before addUi(), which works only once; the font size may still change
 * later. contentHeight() and layoutLabels() both measure through labelSize(), so the height
 * reported for a width matches the placement.
 */
#include "lesson/TitleSingleGroup.h"

#include "shell/CustomPlayMp3.h"
#include "shell/Style.h"

#include <QPainter>
#include <cmath>

TitleSingleGroup::TitleSingleGroup(QWidget* parent) : SoundCell(parent) {
    setObjectName(QStringLiteral("TitleSingleGroup"));
    setCursor(Qt::ArrowCursor);
}

void TitleSingleGroup::setBackRectVisible(bool on) {
    m_backRect = on;
    update();
}

void TitleSingleGroup::setFontSize(double s) {
    m_fontSize = s;
    if (m_built) applyFonts();
}

void TitleSingleGroup::addUi() {
    if (m_built) return;
    m_built = true;
    auto add = [&](const QString& text, bool lesson, double size, const QColor& colour, double above,
                   double below) {
        auto* label = new PageLabel(text, this);
        label->setTextColor(colour);
        label->show();
        m_labels << label;
        m_pieces << Piece{label, above, below, size, lesson};
    };
    if (m_obj.type == CellObj::TITLE) {
        m_backRect = true;
        add(m_obj.text, false, 1, Style::cellTitle, 1, 1);
        m_centred = true;
    } else if (m_obj.type == CellObj::SOUND || m_obj.type == CellObj::SHOW_STR) {
        const bool sound = m_obj.type == CellObj::SOUND;
        const QString fr = m_obj.data.eSub();
        const QString cn = m_obj.data.cSub();
        if (!fr.isEmpty()) {
            add(fr, true, 1, sound ? Style::cellSound : Style::cellTitle, 0.5, 0);
            if (!cn.isEmpty()) add(cn, false, 0.8, Style::cellChinese, 0, 0);
            m_centred = true;
        } else if (!cn.isEmpty()) {
            add(cn, false, 1, Style::cellTitle, 0.5, 0);
            m_centred = false; // left-aligned at s from the edge, vertically centred
        }
        // Only the last text gets the space below, so one text or two have the same 0.5 s above
        // and below the block.
        if (!m_pieces.isEmpty()) m_pieces.last().below = 0.5;
        setCursor(sound ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    for (PageLabel* l : m_labels)
        l->setAlignment((m_centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    applyFonts();
    update();
}

void TitleSingleGroup::applyFonts() {
    const double s = m_fontSize;
    for (const Piece& p : m_pieces) {
        const QFont font = p.lesson ? Style::lessonFont(p.size * s) : Style::font(p.size * s);
        p.label->setFont(font);
        // At most 4 s high.
        p.label->setMaxLines(qMax(1, int(std::floor(4 * s / QFontMetricsF(font).lineSpacing()))));
    }
    relayout();
}

QSize TitleSingleGroup::labelSize(const PageLabel* label, int cellWidth) const {
    // Texts take at most 80% of the cell, 160 in a cell 200 wide, and wrap beyond that.
    const int maxW = qMax(1, int(0.8 * cellWidth));
    const int w = qMin(maxW, label->sizeHint().width());
    return {w, label->heightForWidth(w)};
}

int TitleSingleGroup::contentHeight(int width) const {
    double h = 0;
    // A title 30 high at s = 20 needs (1 + 1) * 20 + 30 = 70.
    for (const Piece& p : m_pieces)
        h += (p.above + p.below) * m_fontSize + labelSize(p.label, width).height();
    return int(std::ceil(h));
}

void TitleSingleGroup::layoutLabels() {
    if (m_pieces.isEmpty()) return;
    const int W = width();
    const double total = contentHeight(W);
    // Centred vertically; a cell shorter than its content keeps the texts centred on it.
    double y = (height() - total) / 2;
    for (const Piece& p : m_pieces) {
        const QSize size = labelSize(p.label, W);
        y += p.above * m_fontSize;
        const double x = m_centred ? (W - size.width()) / 2.0 : m_fontSize;
        p.label->setGeometry(qRound(x), qRound(y), size.width(), size.height());
        y += size.height() + p.below * m_fontSize;
    }
    if (m_img) {
        // A cell 100 high with s = 20 gets an icon of min(30, 28) = 28.
        const int h = qRound(qMin(0.3 * height(), 1.4 * m_fontSize));
        m_img->setGeometry(qRound(0.15 * m_fontSize), qRound(0.15 * m_fontSize), h, h);
    }
}

void TitleSingleGroup::resizeEvent(QResizeEvent*) {
    layoutLabels();
}

void TitleSingleGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The title fill wins over the pressed colour, which only sounding cells show.
    if (m_backRect)
        p.fillRect(rect(), Style::cellTitleBack);
    else if (isPressed() && m_obj.type == CellObj::SOUND)
        p.fillRect(rect(), Style::wordBubble);
}
