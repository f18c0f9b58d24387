/*
 * Builds a button from two stacked rounded rectangles and moves the upper one to show a press. A
 * TapArea above them receives the mouse and turns the tracker's state changes into pointerDown(),
 * rollOut() and pointerUp(), which all end in setFaceY(). A completed tap goes to tapped(), which
 * dispatches the click event. layoutChildren() places everything on a resize and reads m_faceY, so
 * a resize during a press leaves the face down.
 */
#include "shell/NewButton.h"

#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
// A filled rounded rectangle of one colour.
class RoundRect : public QWidget {
public:
    explicit RoundRect(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    QColor color;
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Half the shorter side makes the ends fully round: a face of 160 x 45 gets a radius of
        // 22.5.
        const double r = qMin(width(), height()) * 0.5;
        p.drawRoundedRect(QRectF(rect()), r, r);
    }
};
} // namespace

// Takes the taps (TapTracker); the face rises when the pointer rolls out of the button.
class NewButton::TapArea : public QWidget {
public:
    explicit TapArea(NewButton* owner) : QWidget(owner), m_owner(owner), m_tap(new TapTracker(this)) {
        // A click must give this widget the focus, or focusOutEvent() would not arrive to raise
        // the face.
        setFocusPolicy(Qt::ClickFocus);
        setCursor(Qt::PointingHandCursor);
        m_tap->onTap = [owner] { owner->tapped(); };
        m_tap->onChange = [this] {
            if (m_tap->isPressed()) {
                m_inside = true;
                m_owner->pointerDown();
            } else if (m_tap->isDown()) {
                m_owner->rollOut(); // dragged: the release will not tap
            } else {
                m_owner->pointerUp();
            }
        };
    }

protected:
    // Only the move that crosses the edge outwards raises the face. Coming back inside sets
    // m_inside again but does not sink the face a second time.
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!m_tap->isDown()) return;
        const bool inside = rect().contains(e->position().toPoint());
        if (m_inside && !inside) m_owner->rollOut();
        m_inside = inside;
    }
    void leaveEvent(QEvent*) override { m_owner->rollOut(); }
    void focusOutEvent(QFocusEvent*) override { m_owner->setFaceY(0); }

private:
    NewButton* m_owner;
    TapTracker* m_tap;
    bool m_inside = false;
};

NewButton::NewButton(QWidget* parent)
    : DispatcherWidget(parent), m_face(Style::primary), m_base(Style::primaryDark) {
    setObjectName(QStringLiteral("NewButton"));
    auto* base = new RoundRect(this);
    base->color = m_base;
    m_backBtn = base;
    m_backBtn->setObjectName(QStringLiteral("backBtn"));
    // Made after the base, so it is stacked above it; the tap area is made last and raised over
    // both.
    auto* face = new RoundRect(this);
    face->color = m_face;
    m_topBtn = face;
    m_topBtn->setObjectName(QStringLiteral("topBtn"));
    m_buttonLabel = new QLabel(m_topBtn);
    m_buttonLabel->setObjectName(QStringLiteral("buttonLabel"));
    m_buttonLabel->setAlignment(Qt::AlignCenter);
    m_buttonLabel->setTextFormat(Qt::PlainText);
    m_buttonLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    Style::setTextColor(m_buttonLabel, Qt::white);
    m_tapArea = new TapArea(this);
    m_tapArea->setObjectName(QStringLiteral("tapArea"));
    m_tapArea->raise();
    resize(160, 48);
}

NewButton::~NewButton() = default;

void NewButton::setButtonText(const QString& text) {
    m_buttonText = text;
    m_buttonLabel->setText(text);
}

// A width of 0 or less is stored but leaves the present size alone.
void NewButton::setButtonWidth(double width) {
    m_buttonWidth = width;
    if (width > 0) resize(qRound(width), height());
}

// The casts hold because the constructor makes both children as RoundRect. Their colour is a plain
// field that triggers no repaint, so update() on the button redraws the area together with its
// children.
void NewButton::setColors(const QColor& face, const QColor& base) {
    m_face = face;
    m_base = base;
    static_cast<RoundRect*>(m_topBtn)->color = face;
    static_cast<RoundRect*>(m_backBtn)->color = base;
    update();
}

void NewButton::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void NewButton::layoutChildren() {
    const int h = height();
    // The base shows as a rim under the raised face; pressed, the face covers it.
    m_backBtn->setGeometry(0, kPressDepth, width(), h - kPressDepth);
    m_topBtn->setGeometry(0, m_faceY, width(), h - kPressDepth);
    m_buttonLabel->setGeometry(m_topBtn->rect());
    // The caption follows the face's height with a floor of 12: a button 48 high has a face of 45
    // and a font size of 18, and the floor takes over below a height of 33.
    m_buttonLabel->setFont(Style::font(qMax(12.0, (h - kPressDepth) * 0.4), true));
    m_tapArea->setGeometry(rect());
}

void NewButton::setFaceY(int y) {
    m_faceY = y;
    m_topBtn->move(0, y);
}

void NewButton::pointerDown() {
    setFaceY(kPressDepth);
}
void NewButton::pointerUp() {
    setFaceY(0);
}
void NewButton::rollOut() {
    setFaceY(0);
}

// The face is raised before the dispatch, so listeners find the button at rest.
void NewButton::tapped() {
    setFaceY(0);
    if (!m_event) m_event = std::make_unique<Event>(CLICK_NEW_BUTTON, false);
    dispatchEvent(*m_event);
}
