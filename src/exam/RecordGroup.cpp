/*
 * Passes the tap tracker's callbacks to RecordPress and paints the state that results. Each
 * callback that reaches the rules is followed by refresh(), which swaps the picture, repaints and
 * tells the page. Hiding the button or losing the active window ends a held recording through
 * endRecording(), which discards it.
 */
#include "exam/RecordGroup.h"

#include "exam/ChatRules.h"
#include "shell/PictureBox.h"
#include "shell/TapTracker.h"

#include <QEvent>
#include <QPainter>

namespace Exam {

RecordGroup::RecordGroup(IExamEngine& engine, const QString& course, QWidget* parent)
    : QWidget(parent), m_press(engine, course), m_tap(new TapTracker(this)),
      m_recordImg(new PictureBox(this)) {
    m_recordImg->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tap->onPress = [this] {
        m_press.press();
        refresh();
    };
    m_tap->onChange = [this] {
        // A press that recorded nothing, in silent reading or without permission, never set
        // isDown() in the rules, so its end is passed over here.
        if (!m_tap->isDown() && m_press.isDown()) {
            m_press.release(); // released over the button or anywhere else
            refresh();
        }
    };
    m_tap->onTap = [this] {
        m_press.tap();
        refresh();
    };
    refresh();
}

// With nothing under way the release returns at once, but the page is still notified through
// refresh().
void RecordGroup::endRecording() {
    m_press.release(false); // first: the cancelled press then hands nothing on
    m_tap->cancel();
    refresh();
}

void RecordGroup::refresh() {
    const ChatRules::RecordLook look = ChatRules::recordLook(m_press.state());
    m_recordImg->setSource(look.picture);
    update();
    // The constructor already calls this method, before a page can have set the callback.
    if (onChanged) onChanged();
}

void RecordGroup::hideEvent(QHideEvent*) {
    if (m_press.isDown()) endRecording();
}

void RecordGroup::changeEvent(QEvent* e) {
    // ActivationChange comes both when the window gains and when it loses activation; only the
    // loss ends the recording.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && m_press.isDown()) endRecording();
    QWidget::changeEvent(e);
}

void RecordGroup::resizeEvent(QResizeEvent*) {
    const int d = qMin(width(), height());
    const int inner = qRound(d * 0.62);
    m_recordImg->setGeometry((width() - inner) / 2, (height() - inner) / 2, inner, inner);
}

void RecordGroup::paintEvent(QPaintEvent*) {
    const ChatRules::RecordLook look = ChatRules::recordLook(m_press.state());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double d = qMin(width(), height());
    const double ring = qMax(2.0, d * 0.05);
    // The pen is centred on the ellipse's edge, so the inset keeps the ring inside the widget: at
    // d 100 the ring is 5 wide and its outer edge 95 across.
    const QRectF circle((width() - d) / 2 + ring, (height() - d) / 2 + ring, d - 2 * ring, d - 2 * ring);
    const QColor stroke = QColor::fromRgb(look.stroke);
    p.setPen(QPen(stroke, ring));
    p.setBrush(Qt::white);
    p.drawEllipse(circle);
    if (m_recordImg->hasPicture()) return;
    // Without its picture: a microphone drawn in the state's colour.
    p.setPen(Qt::NoPen);
    p.setBrush(stroke);
    const QPointF c = circle.center();
    const double u = d / 10;
    p.drawRoundedRect(QRectF(c.x() - u, c.y() - 2.2 * u, 2 * u, 3.2 * u), u, u);
    p.setPen(QPen(stroke, u * 0.45, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: 200 to 340
    // degrees is the cup under the capsule. Its lowest point is 1.8 u below the centre, where the
    // stem starts.
    p.drawArc(QRectF(c.x() - 1.7 * u, c.y() - 1.6 * u, 3.4 * u, 3.4 * u), 200 * 16, 140 * 16);
    p.drawLine(QPointF(c.x(), c.y() + 1.8 * u), QPointF(c.x(), c.y() + 2.6 * u));
    if (look.crossed) {
        p.setPen(QPen(stroke, u * 0.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() - 2.4 * u, c.y() - 2.4 * u), QPointF(c.x() + 2.4 * u, c.y() + 2.4 * u));
    }
}

} // namespace Exam
