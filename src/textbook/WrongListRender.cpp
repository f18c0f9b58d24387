/*
 * Lays out and paints one row as a rounded card with a pill-shaped label above wrapped text.
 * setData fills the labels from an item and then runs the layout by hand, since new text alone
 * brings no resize. Two text labels share one rectangle, and the item's type decides which of them
 * is shown. The geometry comes from the row's width through padOf and fontOf, which layout,
 * painting and height calculation share, so a change to one of these has to be matched in the
 * others.
 */
#include "textbook/WrongListRender.h"

#include "shell/Style.h"
#include "textbook/WrongListRules.h"

#include <QLabel>
#include <QPainter>

namespace {
int padOf(int width) {
    // The floor of 8 takes over below a width of about 200; a width of 400 gives 16.
    return qMax(8, qRound(0.04 * width));
}
double fontOf(int width) {
    return qMax(12.0, 0.038 * width);
}
} // namespace

WrongListRender::WrongListRender(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WrongListRender"));
    m_kind = new QLabel(this);
    m_kind->setObjectName(QStringLiteral("examType"));
    m_kind->setTextFormat(Qt::PlainText);
    m_kind->setAlignment(Qt::AlignCenter);
    showS = new QLabel(this);
    showS->setObjectName(QStringLiteral("showS"));
    showS->setTextFormat(Qt::PlainText);
    showS->setWordWrap(true);
    showS->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    // The display line of the other kinds, where a question would stand.
    m_line = new QLabel(this);
    m_line->setObjectName(QStringLiteral("showLine"));
    m_line->setTextFormat(Qt::PlainText);
    m_line->setWordWrap(true);
    m_line->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
}

void WrongListRender::setData(const ExerciseItem& item) {
    m_item = item;
    const QString kind = WrongListRules::examType(item);
    m_kind->setText(kind);
    m_kind->setVisible(!kind.isEmpty());
    const bool choose = item.type() == QLatin1String("choose");
    showS->setText(choose ? item.title() : QString());
    showS->setVisible(choose);
    m_line->setText(choose ? QString() : WrongListRules::showText(item));
    m_line->setVisible(!choose);
    // The pill's width depends on the kind text just set, so the layout has to run again even at
    // an unchanged size. The handler ignores its event, which is why null will do.
    resizeEvent(nullptr);
}

QString WrongListRender::examType() const {
    return m_kind->text();
}

int WrongListRender::heightFor(int width) const {
    const int pad = padOf(width);
    const QFont f = Style::font(fontOf(width));
    const int textW = qMax(1, width - 4 * pad);
    const QLabel* text = showS->isVisible() || !m_line->isVisible() ? showS : m_line;
    QFontMetrics fm(f);
    const int lines = fm.boundingRect(QRect(0, 0, textW, 10000), Qt::TextWordWrap, text->text()).height();
    // Mirrors resizeEvent with half a pad to spare. At width 400 the pad is 16 and the pill 27
    // high, so the row takes 16 + 27 + 8 + 32 = 83 plus the text; the label there starts at 59 and
    // ends 16 above the bottom, which leaves it the text height plus 8.
    return pad + qRound(1.8 * fontOf(width)) + pad / 2 + qMax(fm.height(), lines) + 2 * pad;
}

void WrongListRender::resizeEvent(QResizeEvent*) {
    const int W = width();
    if (W <= 0) return;
    const int pad = padOf(W);
    const double size = fontOf(W);
    m_kind->setFont(Style::font(0.85 * size, true));
    const int kindH = qRound(1.8 * size);
    const int kindW = m_kind->fontMetrics().horizontalAdvance(m_kind->text()) + 2 * pad;
    m_kind->setGeometry(2 * pad, pad + pad / 2, kindW, kindH);
    m_kind->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: %2px;")
                              .arg(Style::css(Style::accent))
                              .arg(kindH / 2));
    const int textY = pad + kindH + pad;
    for (QLabel* l : {showS, m_line}) {
        l->setFont(Style::font(size));
        // A row still lower than its heading would give a negative height, so it is held at 0.
        l->setGeometry(2 * pad, textY, W - 4 * pad, qMax(0, height() - textY - pad));
    }
}

void WrongListRender::paintEvent(QPaintEvent*) {
    // A card on the panel's background.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int pad = padOf(width());
    p.setPen(Qt::NoPen);
    p.setBrush(Style::card);
    p.drawRoundedRect(QRectF(pad, pad / 2.0, width() - 2 * pad, height() - pad), pad, pad);
}
