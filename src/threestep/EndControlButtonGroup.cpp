/*
 * Draws the end-of-lesson panel with its previous, replay and next buttons. Every button's tap and
 * a press on the panel itself go through send(), which dispatches one event type with the sender's
 * name as payload. Listeners therefore tell the choices apart by name alone.
 */
#include "threestep/EndControlButtonGroup.h"

#include "shell/Style.h"
#include "threestep/ContolButtonView.h"
#include "threestep/CustomButton.h"
#include "threestep/CustomEvent.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace ThreeStep {

EndControlButtonGroup::EndControlButtonGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("endGroup"));
    m_previous = button(QStringLiteral("previous"), QStringLiteral("previous.png"), QStringLiteral("上一课"));
    m_replay = button(QStringLiteral("replay"), QStringLiteral("replay.png"), QStringLiteral("再学一遍"));
    m_next = button(QStringLiteral("next"), QStringLiteral("next.png"), QStringLiteral("下一课"));
}

CustomButton* EndControlButtonGroup::button(const QString& name, const QString& picture,
                                            const QString& label) {
    auto* b = new CustomButton(this, {ContolButtonView::ASSET + picture}, label);
    b->setObjectName(name);
    // label() is null on a button made with empty text, so each button here needs a label.
    b->label()->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    // The name is captured by value, because the parameter is gone by the time of a tap.
    b->onTap = [this, name] { send(name); };
    return b;
}

void EndControlButtonGroup::send(const QString& name) {
    CustomEvent event(CustomEvent::END_CONTROL_PLAY);
    event.endControlWhat = name;
    dispatchEvent(event);
}

void EndControlButtonGroup::setBtnVisible(bool hasPrevious, bool hasNext) {
    m_previous->setVisible(hasPrevious);
    m_next->setVisible(hasNext);
}

// The payload is then "endGroup", which handlers receive beside the three button names.
void EndControlButtonGroup::mousePressEvent(QMouseEvent* event) {
    // A tap beside the buttons names the panel.
    if (event->button() == Qt::LeftButton) send(objectName());
}

void EndControlButtonGroup::resizeEvent(QResizeEvent*) {
    const double cell = width() / 3.0;
    const int w = qRound(cell * 0.72);
    const int h = qRound(qMin(height() * 0.8, w * 1.3));
    int i = 0;
    // Hidden buttons keep their cell, so the others do not move. At 300 by 200 each button is 72
    // by 94, at x 14, 114 and 214 and y 53.
    for (CustomButton* b : {m_previous, m_replay, m_next})
        b->setGeometry(qRound(cell * (i++ + 0.5) - w / 2.0), (height() - h) / 2, w, h);
}

void EndControlButtonGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), 16, 16);
}

} // namespace ThreeStep
