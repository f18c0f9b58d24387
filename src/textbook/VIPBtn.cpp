/*
 * Draws a pill-shaped button in two layers: the widget paints the dark base and a child face moves
 * over it. The tap tracker reports press changes to sink(), which shifts the face; leaving the
 * button or losing focus lifts it too. The vertical position of the face is the only record of
 * that look, and resizing reads it back.
 */
#include "textbook/VIPBtn.h"

#include "shell/PaintedWidget.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kSink = 3;
} // namespace

VIPBtn::VIPBtn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VIPBtn"));
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
    // The face: a rounded rectangle in the app's blue.
    topGroup = new PaintedWidget(this, [](QPainter& p, const QWidget& w) {
        p.setPen(Qt::NoPen);
        p.setBrush(Style::primary);
        p.drawRoundedRect(w.rect(), w.height() / 2.0, w.height() / 2.0);
    });
    topGroup->setObjectName(QStringLiteral("topGroup"));
    // Covers the label inside as well, so presses reach the button itself.
    topGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label = new QLabel(topGroup);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: white;"));
    // The face is down while a press may still tap: a slide off the button lifts it.
    m_taps = new TapTracker(this);
    m_taps->onChange = [this] { sink(m_taps->isPressed()); };
}

QString VIPBtn::buttonText() const {
    return m_label->text();
}

void VIPBtn::setButtonText(const QString& text) {
    m_label->setText(text);
}

void VIPBtn::resizeEvent(QResizeEvent*) {
    // A height of 43 gives a face of 40: at rest it leaves the lowest 3 pixels of the base
    // visible, pressed it hides them. The text is then 0.4 * 40 = 16, and 12 is its lower limit.
    const int faceH = qMax(0, height() - kSink);
    topGroup->setGeometry(0, topGroup->y() == kSink ? kSink : 0, width(), faceH);
    m_label->setGeometry(0, 0, width(), faceH);
    m_label->setFont(Style::font(qMax(12.0, 0.4 * faceH), true));
}

void VIPBtn::paintEvent(QPaintEvent*) {
    // The base under the face shows as its darker edge.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Style::primaryDark);
    const QRectF base(0, kSink, width(), height() - kSink);
    p.drawRoundedRect(base, base.height() / 2.0, base.height() / 2.0);
}

void VIPBtn::sink(bool down) {
    topGroup->move(0, down ? kSink : 0);
}

void VIPBtn::leaveEvent(QEvent* e) {
    sink(false);
    QWidget::leaveEvent(e);
}

void VIPBtn::focusOutEvent(QFocusEvent* e) {
    sink(false);
    QWidget::focusOutEvent(e);
}
