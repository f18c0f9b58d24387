/*
 * Links the callbacks of a TapTracker to a SelectButtonState and paints the result. Each accepted
 * callback changes m_state and asks for a repaint, and paintEvent derives the colours and the
 * face's offset from that state. A tap selects before onClick runs, so the owner already sees the
 * new state.
 */
#include "exam/CustomButton.h"

#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QMouseEvent>
#include <QPainter>

namespace Exam {

CustomButton::CustomButton(const SettingValues& settings, QWidget* parent)
    : QWidget(parent), m_tap(new TapTracker(this)), m_buttonWidth(ChoiceRules::buttonWidth(settings)) {
    m_tap->onPress = [this] {
        if (!m_takesTaps) return m_tap->cancel();
        m_state.press();
        update();
    };
    m_tap->onChange = [this] {
        if (!m_tap->isDown()) {
            m_state.cancel(); // a tap, told next, selects after all
        } else if (!m_tap->isPressed()) {
            m_state.rollOut();
        }
        update();
    };
    m_tap->onTap = [this] {
        if (!m_takesTaps) return;
        m_state.tapped();
        update();
        if (onClick) {
            const auto call = onClick; // the call may dispose of the button's owner
            call();
        }
    };
}

void CustomButton::setButtonText(const QString& text) {
    m_buttonText = text;
    update();
}

void CustomButton::setHasSelect(bool on) {
    m_state.setHasSelect(on);
    update();
}

void CustomButton::setTakesTaps(bool on) {
    // The flag changes before the tracker is cancelled, so a tap told from then on is refused by
    // onTap.
    m_takesTaps = on;
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    if (!on) m_tap->cancel();
}

void CustomButton::setFontSize(double px) {
    m_fontSize = px;
    update();
}

void CustomButton::mouseMoveEvent(QMouseEvent* e) {
    if (m_tap->isDown() && !rect().contains(e->position().toPoint())) {
        m_state.rollOut();
        update();
    }
}

void CustomButton::focusOutEvent(QFocusEvent*) {
    // Only the face rises; the state name and a press under way stay as they are.
    m_state.focusOut();
    update();
}

void CustomButton::paintEvent(QPaintEvent*) {
    const ButtonColours base = SelectButtonState::colours(QStringLiteral("noSelect"));
    const ButtonColours c = SelectButtonState::colours(m_state.state());
    // 0 means the state sets no colour, so the noSelect one is used. fromRgb ignores the alpha
    // byte, which makes these values opaque.
    auto pick = [](quint32 v, quint32 fallback) { return QColor::fromRgb(v ? v : fallback); };
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double drop = 3;
    // In a button 48 px high r is 47 high, so the radius is 11.75; taller ones stop at 12.
    const double radius = qMin(12.0, 0.25 * r.height());
    p.setPen(Qt::NoPen);
    p.setBrush(pick(c.back, base.back));
    p.drawRoundedRect(r.adjusted(0, drop, 0, 0), radius, radius);
    // The face is 3 px shorter than r: raised, it leaves a strip of the back showing below;
    // pressed, it moves down 3 px and covers it.
    const QRectF face = r.adjusted(0, faceOffset(), 0, -drop + faceOffset());
    p.setPen(QPen(pick(c.border, base.border), 1));
    p.setBrush(pick(c.face, base.face));
    p.drawRoundedRect(face, radius, radius);
    p.setPen(pick(c.label, base.label));
    p.setFont(Style::font(m_fontSize));
    p.drawText(face.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, m_buttonText);
}

} // namespace Exam
