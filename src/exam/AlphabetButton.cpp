/*
 * Draws a keyboard key and turns the tracker's callbacks into engine calls. A press ends once,
 * either in release() or in rollOut(), and m_down records whether it is still open, so whichever
 * comes first shuts out the other.
 */
#include "exam/AlphabetButton.h"

#include "exam/IExamEngine.h"
#include "shell/SoundPlayerCore.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QMouseEvent>
#include <QPainter>

namespace Exam {

AlphabetButton::AlphabetButton(IExamEngine& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_tap(new TapTracker(this)) {
    // Clicking the key leaves keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    m_tap->onPress = [this] { press(); };
    m_tap->onChange = [this] {
        // After rollOut() m_down is already false, so the tracker going up then plays no sound.
        if (!m_tap->isDown() && m_down) release(); // told before the tap
    };
    m_tap->onTap = [this] {
        if (!m_hint) m_engine.typeIn(m_btnStr);
    };
}

void AlphabetButton::setBtnStr(const QString& text) {
    m_btnStr = text;
    update();
}

void AlphabetButton::setBackColor(quint32 rgb) {
    m_backColor = rgb;
    update();
}

void AlphabetButton::setFontSize(double px) {
    m_fontSize = px;
    update();
}

void AlphabetButton::press() {
    m_down = true;
    update();
    if (m_hint) m_engine.showTypeTips(true);
}

void AlphabetButton::release() {
    m_down = false;
    update();
    if (m_hint) m_engine.showTypeTips(false);
    m_engine.player().playMp3(TYPE_SOUND);
}

void AlphabetButton::rollOut() {
    if (!m_down) return;
    // Cleared before cancel(), so that a change reported by the tracker during the call cannot
    // reach release().
    m_down = false;
    m_tap->cancel(); // its release types nothing
    update();
    if (m_hint) m_engine.showTypeTips(false);
}

void AlphabetButton::mouseMoveEvent(QMouseEvent* e) {
    if (m_down && !rect().contains(e->position().toPoint())) rollOut();
}

void AlphabetButton::hideEvent(QHideEvent*) {
    // Does nothing unless the key is held.
    rollOut();
}

void AlphabetButton::focusOutEvent(QFocusEvent*) {
    rollOut();
}

void AlphabetButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = qMin(width(), height()) * 0.12;
    const QRectF base = QRectF(rect()).adjusted(0.5, 3.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x89, 0x8a, 0x8d, 0x90)); // the key's shadow under the face
    p.drawRoundedRect(base, r, r);
    // At a height of 40 the face spans 0.5 to 36.5, leaving 3 px of shadow below; pressed, it
    // spans 3.5 to 39.5 and covers the shadow exactly.
    const QRectF face = QRectF(0.5, 0.5 + faceOffset(), width() - 1.0, height() - 4.0);
    p.setBrush(QColor::fromRgb(m_backColor));
    p.drawRoundedRect(face, r, r);
    p.setPen(Style::text);
    p.setFont(Style::lessonFont(m_fontSize));
    p.drawText(face, Qt::AlignCenter, m_btnStr);
}

} // namespace Exam
