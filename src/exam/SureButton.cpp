/*
 * Paints a two-layer confirm button and sends its label on a tap. setButtonType turns a type
 * string into a look, which decides colours, label and touches; the tap tracker's call-backs
 * report presses and taps. With pressDrops set, they also move the select state from which
 * pressOffset takes the drop of the face.
 */
#include "exam/SureButton.h"

#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QMouseEvent>
#include <QPainter>

namespace Exam {

SureButton::SureButton(const TextTable& texts, QWidget* parent)
    : QWidget(parent), m_texts(texts), m_tap(new TapTracker(this)) {
    m_tap->onPress = [this] {
        if (pressDrops) m_select.press();
    };
    m_tap->onChange = [this] {
        // Dragged, released or dropped: the look of before the press, until a tap selects.
        if (pressDrops && !m_tap->isPressed()) m_select.cancel();
        update();
    };
    m_tap->onTap = [this] {
        if (!m_look.takesTouches) return;
        if (pressDrops) {
            m_select.tapped();
            update();
        }
        if (!onPress) return;
        const auto send = onPress; // the press may dispose of this button's owner
        send(m_buttonText);
    };
    // showStr has to be set before the first type, because labels() reads it. That call uses this
    // class's labels(), as a subclass is not yet constructed.
    showStr = texts.text(QStringLiteral("exam"), QStringLiteral("b"));
    setButtonType(QStringLiteral("disable"));
}

void SureButton::reapplyType() {
    const QString type = m_buttonType;
    // setButtonType returns early for an unchanged type, so the stored one is cleared to force new
    // labels to be read.
    m_buttonType.clear();
    setButtonType(type);
}

ButtonLabels SureButton::labels() const {
    return {showStr, showStr, m_texts.text(QStringLiteral("exam"), QStringLiteral("e"))};
}

void SureButton::setButtonText(const QString& text) {
    m_buttonText = text;
    update();
}

void SureButton::setButtonType(const QString& type) {
    // Changing showStr alone therefore does not alter the label shown until the type changes.
    if (type == m_buttonType) return;
    m_buttonType = type;
    ButtonLook look;
    if (m_writeType && type == QLatin1String("write")) {
        // Copied from the present look, so "write" after "wrong" stays red.
        look = m_look; // keeps its colours
        look.text = labels().judged;
        look.takesTouches = true;
    } else if (!buttonLook(type, labels(), look)) {
        return;
    }
    const bool verdict = type == QLatin1String("right") || type == QLatin1String("wrong");
    if (verdict && verdictKeepsTouches) look.takesTouches = m_look.takesTouches;
    m_look = look;
    m_buttonText = look.text;
    // An inert button takes no touch, nor does anything inside it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !look.takesTouches);
    // Ends a press still under way when the button turns inert.
    if (!look.takesTouches) m_tap->cancel();
    update();
}

void SureButton::setFontSize(double px) {
    m_fontSize = px;
    update();
}

void SureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const double radius = 0.5 * r.height();
    // At a height of 50 the lift is 4: the lower layer spans 4 to 50 and the face 0 to 46, or 3 to
    // 49 with a press offset of 3.
    const double lift = 0.08 * r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(m_look.fill2));
    p.drawRoundedRect(r.adjusted(0, lift, 0, 0), radius, radius);
    const QRectF top = r.adjusted(0, pressOffset(), 0, -lift + pressOffset());
    p.setBrush(QColor::fromRgb(m_look.fill1));
    p.drawRoundedRect(top, radius, radius);
    p.setPen(QColor::fromRgb(m_look.label));
    p.setFont(Style::font(m_fontSize, true));
    p.drawText(top, Qt::AlignCenter, m_buttonText);
}

void SureButton::setHasSelect(bool on) {
    m_select.setHasSelect(on);
    update();
}

int SureButton::pressOffset() const {
    if (!pressDrops) return m_tap->isPressed() ? 3 : 0;
    if (!m_tap->isPressed()) return 0;
    const QString state = m_select.state();
    if (state == QLatin1String("selectDown")) return pressDrops->selectDown;
    if (state == QLatin1String("noSelectDown")) return pressDrops->noSelectDown;
    return 0;
}

void SureButton::mouseMoveEvent(QMouseEvent* e) {
    // The touch left the button: back to rest, nothing sent.
    if (!rect().contains(e->position().toPoint())) m_tap->cancel();
}

void SureButton::focusOutEvent(QFocusEvent*) {
    m_tap->cancel();
}

} // namespace Exam
