/*
 * Builds and paints a speech bubble for one lesson line. The constructor makes the labels and the
 * speaker once; layoutAt sets the fonts, measures the wrapped text and fixes the height, so it
 * must run again when the width or the unit changes. The speaker's visibility doubles as the
 * selected state: setSelected switches it and paintEvent reads it to choose the fill.
 */
#include "phonetics/PWordBtn.h"

#include "lesson/SpeakerIcon.h"
#include "phonetics/WordMarks.h"
#include "shell/Style.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kWordText(0x30, 0x30, 0x30);
}

PWordBtn::PWordBtn(const LessonLine& line, QWidget* parent) : QWidget(parent), data(line) {
    keyLabel = new QLabel(this);
    keyLabel->setTextFormat(Qt::RichText);
    keyLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    keyLabel->setText(WordMarks::toHtml(line.eSub()));
    keyLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(kWordText)));
    examType = new QLabel(this);
    examType->setTextFormat(Qt::PlainText);
    examType->setText(line.cSub());
    examType->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
    soundBtn = new SpeakerIcon(this);
    soundBtn->setColor(Style::cellSound);
    soundBtn->hide();
    for (QWidget* w :
         {static_cast<QWidget*>(keyLabel), static_cast<QWidget*>(examType), static_cast<QWidget*>(soundBtn)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PWordBtn::setSelected(bool selected) {
    soundBtn->setVisible(selected);
}

int PWordBtn::layoutAt(int width, double unit) {
    const int tail = qRound(0.025 * unit);
    const int pad = qRound(0.035 * unit);
    keyLabel->setFont(Style::font(0.052 * unit));
    examType->setFont(Style::font(0.038 * unit));
    const int speaker = qRound(0.06 * unit);
    // Width 300 and unit 400 give tail 10, pad 14 and speaker 24, leaving 300 - 10 - 42 - 24 = 224
    // for the text, from x 24 to 248; the speaker starts at 262, one pad further.
    const int textWidth = width - tail - 3 * pad - speaker;
    keyLabel->setWordWrap(true);
    examType->setWordWrap(true);
    const int h1 = keyLabel->heightForWidth(textWidth) > 0 ? keyLabel->heightForWidth(textWidth)
                                                           : keyLabel->sizeHint().height();
    const int h2 = examType->heightForWidth(textWidth) > 0 ? examType->heightForWidth(textWidth)
                                                           : examType->sizeHint().height();
    keyLabel->setGeometry(tail + pad, pad, textWidth, h1);
    examType->setGeometry(tail + pad, pad + h1, textWidth, h2);
    const int h = 2 * pad + h1 + h2;
    soundBtn->setGeometry(width - pad - speaker, (h - speaker) / 2, speaker, speaker);
    resize(width, h);
    return h;
}

void PWordBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The unit is taken from the window here, so layoutAt must be given the same one or the body's
    // left edge no longer fits the labels.
    const double tail = 0.025 * Style::phoneUnit(window()->width(), window()->height());
    const QRectF body(tail, 0.5, width() - tail - 1, height() - 1);
    QPainterPath path;
    path.addRoundedRect(body, 10, 10);
    QPainterPath t;
    // The tip sits at half the body's height but no lower than 24: a body 40 high puts it at 20,
    // one 80 high at 24.
    const double y = qMin(body.height() / 2, 24.0);
    t.moveTo(tail + 1, y - 7);
    t.lineTo(0.5, y);
    t.lineTo(tail + 1, y + 7);
    t.closeSubpath();
    path = path.united(t);
    p.setPen(QPen(Style::wordBubbleBorder, 1));
    p.setBrush(soundBtn->isVisible() ? Style::wordBubblePressed : Style::wordBubble);
    p.drawPath(path);
}
