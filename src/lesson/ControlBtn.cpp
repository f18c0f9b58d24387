/*
 * Stacks two pictures over the same area and shows the one that matches the state. setCurrentState
 * switches them without sending an event, so a host can call it inside its click handler without
 * setting off another round; the event comes from tapped alone.
 */
#include "lesson/ControlBtn.h"

#include "shell/PictureBox.h"
#include "shell/TapTracker.h"

ControlBtn::ControlBtn(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("ControlBtn"));
    setCursor(Qt::PointingHandCursor);
    m_off = new PictureBox(this);
    m_on = new PictureBox(this);
    m_on->hide();
    new TapTracker(this, [this] { tapped(); });
    resize(48, 48);
}

void ControlBtn::setBtnArray(const QPixmap& off, const QPixmap& on) {
    m_off->setPixmap(off);
    m_on->setPixmap(on);
}

QWidget* ControlBtn::picture(int index) const {
    // Any index other than 0 gives the "btnOn" picture.
    return index == 0 ? m_off : m_on;
}

QPixmap ControlBtn::btnPicture(int index) const {
    return index == 0 ? m_off->pixmap() : m_on->pixmap();
}

void ControlBtn::setCurrentState(const QString& state) {
    if (state != BTN_OFF && state != BTN_ON) return;
    m_state = state;
    m_off->setVisible(state == BTN_OFF);
    m_on->setVisible(state == BTN_ON);
}

void ControlBtn::resizeEvent(QResizeEvent*) {
    m_off->setGeometry(rect());
    m_on->setGeometry(rect());
}

void ControlBtn::tapped() {
    setCurrentState(isOn() ? BTN_OFF : BTN_ON);
    dispatchEvent(CLICK_CONTROL_BTN);
}
