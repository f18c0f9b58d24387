/*
 * Runs an on/off switch whose knob can be dragged or tapped. The knob's mouse events arrive
 * through the event filter: a press stops any glide, moves drag the knob, and the release settles
 * it on one side. Changes of state go through switchTo, which stores the state and starts the
 * glide before it dispatches, so listeners should read the state and not the knob's position.
 */
#include "shell/CustomSlideButton.h"

#include "shell/MoveEffect.h"
#include "shell/Style.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
class Track : public QWidget {
public:
    Track(CustomSlideButton* owner) : QWidget(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Style::divider, 1.5));
        p.setBrush(m_owner->backRectColor());
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }

private:
    CustomSlideButton* m_owner;
};

class Knob : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        // The shadow sits one pixel lower and the white disc ends one pixel short, so a dark rim
        // shows below.
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawEllipse(r.translated(0, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(r.adjusted(0, 0, 0, -1));
    }
};
} // namespace

CustomSlideButton::CustomSlideButton(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("CustomSlideButton"));
    m_slot = new Track(this);
    m_slot->setObjectName(QStringLiteral("slot"));
    m_slide = new Knob(this);
    m_slide->setObjectName(QStringLiteral("slide"));
    m_slide->setCursor(Qt::PointingHandCursor);
    m_slide->installEventFilter(this);
    m_moveEffect = new MoveEffect(m_slide, slideDuration);
    resize(52, 30);
}

CustomSlideButton::~CustomSlideButton() {
    // Deleted here because the knob it moves is a child widget, destroyed only later by the base
    // class.
    delete m_moveEffect;
}

// Left edge of the knob at rest: at 52x30 the knob is 30 wide, so on gives 52 - 30 = 22 and off
// gives 0.
double CustomSlideButton::endX(bool on) const {
    return on ? m_slot->width() - m_slide->width() : m_slot->x();
}

void CustomSlideButton::resizeEvent(QResizeEvent*) {
    m_slot->setGeometry(rect());
    m_slide->resize(height(), height());
    // A glide still running would head for the end computed from the old size.
    m_moveEffect->stop();
    m_slide->move(int(endX(m_state == STS_ON)), 0);
}

void CustomSlideButton::setState(const QString& state) {
    if (state == m_state) return;
    switchTo(state);
}

void CustomSlideButton::switchTo(const QString& state) {
    m_state = state;
    m_slot->update();
    m_moveEffect->setDuration(slideDuration);
    m_moveEffect->setXTo(endX(state == STS_ON));
    m_moveEffect->setYTo(0);
    m_moveEffect->play();
    // The event named after the state goes out only when someone listens for it; STATE_CHANGE goes
    // out on every switch.
    if (hasEventListener(state)) dispatchEvent(state);
    dispatchEvent(STATE_CHANGE);
}

void CustomSlideButton::slideTo(bool on) {
    const QString state = on ? STS_ON : STS_OFF;
    if (m_state != state) {
        switchTo(state);
        return;
    }
    // The side is unchanged, so the knob just glides back to its end and no event is sent.
    m_moveEffect->setXTo(endX(on));
    m_moveEffect->setYTo(0);
    m_moveEffect->play();
}

bool CustomSlideButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_slide || m_cleaned) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) return false;
        m_moveEffect->stop();
        m_following = true;
        m_tapArmed = true;
        // Pressing at 30 with the knob at 22 stores 8, which lets the knob follow without jumping
        // under the pointer.
        m_grip = m_slide->mapTo(this, e->position()).x() - m_slide->x();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_following) return false;
        auto* e = static_cast<QMouseEvent*>(event);
        m_tapArmed = false; // a drag is no tap
        const double x = m_slide->mapTo(this, e->position()).x();
        m_slide->move(int(SlideRules::knobX(x, m_grip, m_slot->x(), m_slot->width(), m_slide->width())), 0);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!m_following || e->button() != Qt::LeftButton) return false;
        m_following = false;
        const bool tap = m_tapArmed && m_slide->rect().contains(e->position().toPoint());
        m_tapArmed = false;
        // Settling comes first because it may change m_state, which the tap below reads to choose
        // the opposite side.
        slideTo(SlideRules::settlesOn(m_slide->x(), m_slide->width(), m_slot->width()));
        // The tap comes after the release: the knob has settled and now flips.
        if (tap) switchTo(m_state == STS_ON ? STS_OFF : STS_ON);
        return true;
    }
    default:
        return false;
    }
}

// Ends dragging and tapping for good; setState still switches and dispatches afterwards.
void CustomSlideButton::cleanEvent() {
    m_cleaned = true;
    m_following = false;
    m_slide->removeEventFilter(this);
    m_moveEffect->removeAllListeners();
}
