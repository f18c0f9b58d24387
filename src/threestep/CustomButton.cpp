/*
 * A tappable picture with an optional label. The tap tracker drives both the press highlight and
 * the tap, and state changes go through showState(), which picks the picture. Layout depends on
 * whether a label exists, so creating one lays the button out again.
 */
#include "threestep/CustomButton.h"

#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>

namespace ThreeStep {

CustomButton::CustomButton(QWidget* parent, const QStringList& pictures, const QString& label)
    : DispatcherWidget(parent), m_picture(new PictureBox(this)) {
    // The picture covers the button, so it must let the mouse through for presses to reach the
    // button itself.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!label.isEmpty()) setLabelText(label);
    setClickPngArray(pictures);
    auto* tap = new TapTracker(this);
    tap->onChange = [this, tap] {
        m_down = tap->isPressed();
        update();
    };
    tap->onTap = [this] {
        if (!isEnabled()) return;
        if (m_pictures.size() >= 2) changeBtnState(m_state == 0 ? 1 : 0);
        if (onTap) onTap();
    };
}

void CustomButton::setClickPngArray(const QStringList& pictures) {
    m_pictures = pictures;
    showState();
}

void CustomButton::changeBtnState(int state) {
    const int next = state == 0 ? 0 : 1;
    // An unchanged state returns early, so the picture is not set again.
    if (next == m_state) return;
    m_state = next;
    showState();
}

void CustomButton::showState() {
    // The index is capped at the last picture, so a button with one picture keeps it in state 1.
    // With no pictures the index is -1 and value() yields an empty source.
    m_picture->setSource(m_pictures.value(qMin(m_state, int(m_pictures.size()) - 1)));
}

void CustomButton::setLabelText(const QString& text) {
    if (!m_label) {
        m_label = new QLabel(this);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_label->setText(text);
    // Adding a label does not resize the button, so the layout is run by hand; the handler ignores
    // its argument.
    resizeEvent(nullptr);
}

void CustomButton::resizeEvent(QResizeEvent*) {
    if (!m_label) {
        m_picture->setGeometry(rect());
        return;
    }
    // At height 100 the label takes the lower 30 and the picture the upper 70, with a font size of
    // 18.6.
    const int labelH = qRound(height() * 0.3);
    m_picture->setGeometry(0, 0, width(), height() - labelH);
    m_label->setGeometry(0, height() - labelH, width(), labelH);
    m_label->setFont(Style::font(qMax(9.0, labelH * 0.62)));
}

void CustomButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // A disabled button shows faded.
        if (isEnabled()) {
            // Clearing the effect also deletes the old one, so disabling has to build a new fade
            // each time.
            m_picture->setGraphicsEffect(nullptr);
        } else {
            auto* fade = new QGraphicsOpacityEffect(m_picture);
            fade->setOpacity(0.35);
            m_picture->setGraphicsEffect(fade);
        }
    }
    DispatcherWidget::changeEvent(event);
}

void CustomButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_down && m_downColor.alpha() > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_downColor);
        p.drawRoundedRect(rect(), 8, 8);
    }
}

} // namespace ThreeStep
