/*
 * Shows one lesson line as two labels on a rounded card, with a marker at the right. setSelected()
 * changes the marker and the card colour together, while a tap starts the sound and hands the row
 * to onTap, leaving the selection to the owner.
 */
#include "threestep/NewWordRender.h"

#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "threestep/CustomPlayMp3.h"

#include <QLabel>
#include <QPainter>

using namespace ThreeStep;

NewWordRender::NewWordRender(QWidget* parent) : DispatcherWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    m_french = new QLabel(this);
    m_chinese = new QLabel(this);
    // The labels let mouse events through, so a tap on the text counts as a tap on the row.
    for (QLabel* l : {m_french, m_chinese}) {
        l->setTextFormat(Qt::PlainText);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_french->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::text)));
    m_chinese->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::textMuted)));
    m_marker = new PictureBox(this);
    m_marker->setSource(kMarker);
    new TapTracker(this, [this] { tapped(); });
}

void NewWordRender::setData(const LessonLine& line) {
    m_line = line;
    m_french->setText(line.eSub());
    m_chinese->setText(line.cSub());
}

// The card's colour is chosen from m_state in paintEvent(), so a repaint is requested.
void NewWordRender::setSelected(bool selected) {
    m_state = selected ? QStringLiteral("select") : QStringLiteral("noSelect");
    m_marker->setVisible(selected);
    update();
}

// The sound plays even when no onTap is set.
void NewWordRender::tapped() {
    NewPlayer::CustomPlayMp3::getStance().playMp3(m_line.mp3());
    if (onTap) onTap(this);
}

void NewWordRender::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_state == QLatin1String("select") ? Style::rowPressed : Style::card);
    // Two pixels are left free above and below the card.
    const QRectF r = QRectF(rect()).adjusted(0, 2, 0, -2);
    p.drawRoundedRect(r, 0.12 * r.height(), 0.12 * r.height());
}

// In a row of 400 by 100 the marker is 45 wide at x 339, and the text runs from 16 to 323. The
// label boxes overlap by 3 pixels (8 to 58 and 55 to 93), which their transparent backgrounds
// allow.
void NewWordRender::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    const int side = int(0.45 * h);
    m_marker->setGeometry(w - side - int(0.04 * w), (h - side) / 2, side, side);
    const int textW = w - side - int(0.12 * w);
    m_french->setFont(Style::font(0.3 * h, true));
    m_french->setGeometry(int(0.04 * w), int(0.08 * h), textW, int(0.5 * h));
    m_chinese->setFont(Style::font(0.22 * h));
    m_chinese->setGeometry(int(0.04 * w), int(0.55 * h), textW, int(0.38 * h));
}
