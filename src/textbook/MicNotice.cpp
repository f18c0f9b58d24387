/*
 * Covers its parent with a dimming layer and a card that asks the user to allow the microphone;
 * resizing places the card and its two labels, and painting draws the card where the last resize
 * put it.
 */
#include "textbook/MicNotice.h"

#include "shell/Style.h"

#include <QLabel>
#include <QPainter>

MicNotice::MicNotice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("recordPrivate"));
    m_title = new QLabel(QStringLiteral("需要使用麦克风"), this);
    m_text = new QLabel(QStringLiteral("录音练习要用到麦克风，请在系统提示中选择“允许”。"), this);
    m_title->setAlignment(Qt::AlignCenter);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
}

void MicNotice::resizeEvent(QResizeEvent*) {
    const int W = width(), H = height();
    // On a 400 by 800 screen the card is 320 by 160 at (40, 304); the title spans y 326 to 374 and
    // the text starts at 378, so they do not overlap.
    m_card = QRect(qRound(0.1 * W), qRound(0.38 * H), qRound(0.8 * W), qRound(0.2 * H));
    m_title->setFont(Style::font(qMax(16.0, 0.05 * W), true));
    m_text->setFont(Style::font(qMax(13.0, 0.036 * W)));
    m_title->setGeometry(m_card.x(), m_card.y() + qRound(m_card.height() * 0.14), m_card.width(),
                         qRound(m_card.height() * 0.3));
    m_text->setGeometry(m_card.x() + qRound(0.06 * W), m_card.y() + qRound(m_card.height() * 0.46),
                        m_card.width() - qRound(0.12 * W), qRound(m_card.height() * 0.44));
}

void MicNotice::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Style::scrim);
    p.setPen(Qt::NoPen);
    p.setBrush(Style::card);
    p.drawRoundedRect(QRectF(m_card), 16, 16);
}

// QWidget's own handler ignores a press, which passes it on to the parent; this empty one keeps it
// here.
void MicNotice::mousePressEvent(QMouseEvent*) {}
