/*
 * Paints a speech bubble in the widget's own area and lays a centred text label over its body.
 */
#include "exam/WordTipGroup.h"

#include "exam/ExamPage.h"
#include "shell/Style.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace Exam {

WordTipGroup::WordTipGroup(QWidget* parent) : QWidget(parent), m_word(PageBase::plainLabel(this)) {
    m_word->setAlignment(Qt::AlignCenter);
    m_word->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::primaryDark)));
    // Taps go through to the widget beneath, so the bubble does not block what it covers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WordTipGroup::setWordTip(const QString& text) {
    m_wordTip = text;
    m_word->setText(text);
}

void WordTipGroup::setFontSize(double px) {
    m_word->setFont(Style::font(px));
}

void WordTipGroup::resizeEvent(QResizeEvent*) {
    // The larger top inset keeps the text out of the strip that holds the tail; the body starts at
    // y 9.
    m_word->setGeometry(rect().adjusted(8, 10, -8, -2));
}

void WordTipGroup::paintEvent(QPaintEvent*) {
    // A bubble whose tail points up at the word.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(1, 9, -1, -1);
    QPainterPath path;
    path.addRoundedRect(body, 10, 10);
    const double cx = body.center().x();
    QPainterPath tail;
    tail.moveTo(cx - 8, body.top() + 1);
    tail.lineTo(cx, 1);
    tail.lineTo(cx + 8, body.top() + 1);
    tail.closeSubpath();
    // Uniting the shapes gives one outline, with no border line across the tail's base. The base
    // lies 1 px inside the body so that the two overlap.
    path = path.united(tail);
    p.setPen(QPen(Style::bubbleRightBorder, 1));
    p.setBrush(Style::bubbleRight);
    p.drawPath(path);
}

} // namespace Exam
