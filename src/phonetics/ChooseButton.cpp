#include "phonetics/ChooseButton.h"

#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QPainter>

namespace {
constexpr int kDrop = 4;
} // namespace

ChooseButton::ChooseButton(QWidget* parent) : DispatcherWidget(parent), m_labelColr(Style::primary) {
    setObjectName(QStringLiteral("ChooseButton"));
    setCursor(Qt::PointingHandCursor);
    m_tap = new TapTracker(this, [this] { tapped(); });
    m_tap->onChange = [this] {
        const int y = m_tap->isPressed() ? kDrop : 0;
        if (y == m_faceY) return;
        m_faceY = y;
        update();
    };
}

void ChooseButton::setButtonText(const QString& text) {
    m_buttonText = text;
    update();
}

void ChooseButton::setLabelColr(const QColor& colour) {
    m_labelColr = colour;
    update();
}

void ChooseButton::tapped() {
    m_faceY = 0;
    update();
    if (!m_event) m_event = std::make_unique<CustomEvent>(CustomEvent::CLICK_CHOOSE_BTN, true);
    CustomEvent::redispatch(*this, *m_event);
}

void ChooseButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(0, m_faceY, width(), height() - kDrop);
    const double r = face.height() / 2;
    p.setPen(Qt::NoPen);
    QColor shadow = m_labelColr.darker(140);
    shadow.setAlpha(isEnabled() ? 255 : 80);
    p.setBrush(shadow);
    p.drawRoundedRect(QRectF(0, kDrop, width(), height() - kDrop), r, r);
    p.setBrush(Qt::white);
    p.drawRoundedRect(face, r, r);
    p.setPen(m_labelColr);
    p.setFont(Style::font(qMax(11.0, face.height() * 0.42), true));
    p.drawText(face, Qt::AlignCenter, m_buttonText);
}
