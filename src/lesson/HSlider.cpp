/*
 * Makes a seek bar of QSlider by keeping time in whole milliseconds and doing its own painting and
 * mouse handling. Playback sets length and position with signals blocked, while a drag goes
 * through the slider's pressed state and out by the three callbacks. The length has to be set
 * before a position, which is clamped to it.
 */
#include "lesson/HSlider.h"

#include "lesson/VideoRules.h"
#include "shell/Style.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

HSlider::HSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("slide"));
    setRange(0, 0);
    setMinimumHeight(11);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QSlider::sliderPressed, this, [this] {
        placeTip();
        if (onDragStart) onDragStart();
    });
    connect(this, &QSlider::sliderMoved, this, [this](int) {
        placeTip();
        if (onDragged) onDragged(seconds());
    });
    connect(this, &QSlider::sliderReleased, this, [this] {
        if (m_tip) m_tip->hide();
        if (onDragEnd) onDragEnd();
    });
}

HSlider::~HSlider() {
    // The tip belongs to the window, so it would outlive a slider removed on its own.
    delete m_tip;
}

void HSlider::setMaximumSeconds(double s) {
    // NaN, infinite and negative lengths become 0, which gives an empty track; 12.5 seconds
    // becomes 12500 steps.
    m_maxSeconds = std::isfinite(s) && s > 0 ? s : 0;
    const QSignalBlocker block(this);
    setRange(0, int(std::llround(m_maxSeconds * kScale)));
    update();
}

void HSlider::setSeconds(double s) {
    if (isSliderDown()) return; // the finger holds it
    const QSignalBlocker block(this);
    setValue(int(std::llround(qBound(0.0, s, m_maxSeconds) * kScale)));
    update();
}

double HSlider::seconds() const {
    return double(isSliderDown() ? sliderPosition() : value()) / kScale;
}

void HSlider::placeTip() {
    QWidget* host = window();
    if (!host) return;
    if (!m_tip) {
        // As a child of the window the tip can stand above the slider without being clipped to it.
        m_tip = new QLabel(host);
        m_tip->setObjectName(QStringLiteral("dataTip"));
        m_tip->setAlignment(Qt::AlignCenter);
        m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_tip->setStyleSheet(
            QStringLiteral("background: rgba(0,0,0,170); color: white; border-radius: 4px;"));
    }
    m_tip->setFont(Style::font(13));
    m_tip->setText(VideoRules::timeText(double(sliderPosition()) / kScale));
    m_tip->adjustSize();
    m_tip->resize(qMax(40, m_tip->width() + 10), qMax(24, m_tip->height()));
    const double share = maximum() > 0 ? double(sliderPosition()) / maximum() : 0;
    const int thumbX = qRound(share * width());
    const QPoint at = mapTo(host, QPoint(thumbX - m_tip->width() / 2, -34));
    m_tip->move(at);
    m_tip->show();
    m_tip->raise();
}

void HSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting the track by the thumb's radius keeps the thumb whole at both ends. valueAt() uses
    // the same radius, so a press lands under the finger.
    const double r = qMax(4.0, height() * 0.32);
    const double y = height() / 2.0;
    const double left = r, right = width() - r;
    // A slider without a length draws an empty track: nothing divides by it.
    const double share = maximum() > 0 ? double(sliderPosition()) / maximum() : 0;
    const double x = left + share * (right - left);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawRoundedRect(QRectF(left, y - 2, right - left, 4), 2, 2);
    p.setBrush(Style::primary);
    p.drawRoundedRect(QRectF(left, y - 2, x - left, 4), 2, 2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, y), r, r);
}

// At height 25 and width 216 the radius is 8 and the span 200, so x = 108 is half way: 30000 for a
// 60-second video. Presses beyond the ends clamp to them.
int HSlider::valueAt(double x) const {
    const double r = qMax(4.0, height() * 0.32);
    const double span = width() - 2 * r;
    if (span <= 0 || maximum() <= 0) return 0;
    return int(std::llround(qBound(0.0, (x - r) / span, 1.0) * maximum()));
}

void HSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || maximum() <= 0) {
        event->ignore();
        return;
    }
    event->accept();
    // Comes first because sliderMoved is sent only while the slider is down, and because
    // setSeconds() then leaves the thumb alone.
    setSliderDown(true); // sliderPressed
    setSliderPosition(valueAt(event->position().x()));
    placeTip();
    // sliderMoved stays silent when the thumb is already at the pressed spot, so the time is
    // reported here too. After a press elsewhere the handler gets the same time twice.
    if (onDragged) onDragged(seconds());
}

void HSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    event->accept();
    setSliderPosition(valueAt(event->position().x())); // sliderMoved
}

void HSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!isSliderDown() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Applied while still down, so a last change reaches onDragged before onDragEnd.
    setSliderPosition(valueAt(event->position().x()));
    setSliderDown(false); // the value becomes the position, then sliderReleased
}
