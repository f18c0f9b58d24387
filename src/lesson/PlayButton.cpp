/*
 * A round button that paints its own disc and lays three child faces over it, one for each state.
 * A tap picks the next state, showFace() brings the faces and the spinner's timer into line with
 * it, and an event then tells the owner. A face is named after the state it stands for, not after
 * its picture, so the "stop" face carries the triangle.
 */
#include "lesson/PlayButton.h"

#include "lesson/PageTween.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "shell/PaintedWidget.h"
#include "shell/Style.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

PlayButton::PlayButton(QWidget* parent) : PageTap(parent) {
    setObjectName(QStringLiteral("PlayButton"));
    m_play = new PaintedWidget(this, [](QPainter& p, const QWidget& w) {
        // Two bars: the sound plays, a tap stops it.
        const double s = w.width();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // With s at 100 the bars are 11 wide and 36 high, from 33 to 44 and from 56 to 67.
        const double bw = 0.11 * s, bh = 0.36 * s, top = (s - bh) / 2;
        p.drawRoundedRect(QRectF(0.5 * s - 0.06 * s - bw, top, bw, bh), bw / 3, bw / 3);
        p.drawRoundedRect(QRectF(0.5 * s + 0.06 * s, top, bw, bh), bw / 3, bw / 3);
    });
    m_play->setObjectName(QStringLiteral("play"));
    m_stop = new PaintedWidget(this, [](QPainter& p, const QWidget& w) {
        // The triangle (0,0) (0,0.37w) (0.3w,0.185w), centred with a nudge to the right.
        const double s = w.width();
        QPainterPath tri;
        tri.moveTo(0, 0);
        tri.lineTo(0, 0.37 * s);
        tri.lineTo(0.3 * s, 0.185 * s);
        tri.closeSubpath();
        // A shift by half its width would be 0.15; 0.12 leaves it 0.03 of the button's width to
        // the right.
        p.translate(0.5 * s - 0.12 * s, 0.5 * s - 0.185 * s);
        p.setPen(QPen(Qt::white, 0.03 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(tri);
    });
    m_stop->setObjectName(QStringLiteral("stop"));
    m_busy = new PaintedWidget(this, [this](QPainter& p, const QWidget& w) {
        const double s = w.width();
        const QRectF r(0.3 * s, 0.3 * s, 0.4 * s, 0.4 * s);
        p.setPen(QPen(QColor(255, 255, 255, 90), 0.07 * s));
        p.drawEllipse(r);
        p.setPen(QPen(Qt::white, 0.07 * s, Qt::SolidLine, Qt::RoundCap));
        // drawArc() counts in sixteenths of a degree, counter-clockwise, so the negated angle
        // makes the arc turn clockwise.
        p.drawArc(r, int(-m_spinAngle * 16), 100 * 16);
    });
    m_busy->setObjectName(QStringLiteral("busy"));
    showFace();
}

PlayButton::~PlayButton() {
    // The repeating callback uses this object, so it must not outlive it.
    if (m_spinTimer) Platform::scheduler().cancel(m_spinTimer);
}

void PlayButton::setCurrentState(const QString& state) {
    // An unknown state would hide all three faces, so it is dropped and the old state stays.
    if (state != STOP && state != PLAY && state != BUSY) return;
    m_state = state;
    showFace();
}

void PlayButton::changeCurrentState(const QString& state) {
    setCurrentState(state);
    dispatchEvent(HAND_CONTROL_AUDIO);
}

void PlayButton::tapped() {
    if (m_state == PLAY || m_state == BUSY)
        setCurrentState(STOP);
    else
        setCurrentState(m_isCanPlay ? PLAY : BUSY);
    // Dispatched last, so a listener that asks for currentState() gets the new one.
    dispatchEvent(CONTROL_AUDIO);
}

void PlayButton::showFace() {
    m_play->setVisible(m_state == PLAY);
    m_stop->setVisible(m_state == STOP);
    m_busy->setVisible(m_state == BUSY);
    // The spinner turns only while its face shows.
    if (m_state == BUSY && !m_spinTimer) {
        // A step of 30 degrees every 48 ms makes a full turn in 12 steps, 576 ms.
        m_spinTimer = Platform::scheduler().repeat(PageTween::kFrameMs * 3, [this] {
            m_spinAngle = std::fmod(m_spinAngle + 30, 360);
            m_busy->update();
        });
    } else if (m_state != BUSY && m_spinTimer) {
        Platform::scheduler().cancel(m_spinTimer);
        m_spinTimer = 0;
    }
    update();
}

void PlayButton::resizeEvent(QResizeEvent*) {
    const double w = width();
    // A width of 100 gives "M0 0 0 37 30 18.5Z". The visible triangle is drawn by its face, not
    // from this string.
    m_trianglePath =
        QStringLiteral("M0 0 0 %1 %2 %3Z")
            .arg(QString::number(0.37 * w), QString::number(0.3 * w), QString::number(0.185 * w));
    for (QWidget* face : {m_play, m_stop, m_busy})
        face->setGeometry(rect());
}

void PlayButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(isPressed() ? Style::primaryDark : Style::primary);
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
