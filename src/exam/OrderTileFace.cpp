/*
 * Paints the well and face of an ordering tile and decides when a tap counts. State, toggling and
 * tap permission are kept separately; setToggles() and setTakesTaps() store theirs and call
 * setState() again, because that is where the mouse transparency is worked out from all three. An
 * accepted tap goes to the subclass through tapped().
 */
#include "exam/OrderTileFace.h"

#include "exam/IExamEngine.h"
#include "shell/SoundPlayerCore.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QFontMetrics>
#include <QPainter>

namespace Exam {

namespace {
constexpr int kDrop = 3;
const QColor kWell(0xE4, 0xE8, 0xEF);
const QColor kFace(0xFF, 0xFF, 0xFF);
const QColor kBorder(0xC9, 0xD1, 0xDE);
const QColor kLabel(0x2C, 0x2C, 0x2C);
const QColor kSelectedFace(0x00, 0xFF, 0x00);
const QColor kSelectedLabel(0xFF, 0x00, 0x00);
} // namespace

OrderTileFace::OrderTileFace(IExamEngine& engine, const QString& label, const Value& value, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_label(label), m_value(value), m_tap(new TapTracker(this)) {
    m_tap->onChange = [this] { update(); };
    m_tap->onTap = [this] {
        if (m_takesTaps && (m_toggles || m_state == QLatin1String("noSelect"))) tapped();
    };
    setFont(Style::font(measure()));
}

void OrderTileFace::setState(const QString& state) {
    m_state = state;
    // A tile that would ignore the tap anyway lets the mouse through to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents,
                 !m_takesTaps || (!m_toggles && state == QLatin1String("select")));
    update();
}

void OrderTileFace::setToggles(bool on) {
    m_toggles = on;
    setState(m_state);
}

void OrderTileFace::setSelectShowsFace(bool on) {
    m_selectShowsFace = on;
    update();
}

void OrderTileFace::setTakesTaps(bool on) {
    m_takesTaps = on;
    if (!on) m_tap->cancel();
    setState(m_state);
}

int OrderTileFace::faceOffset() const {
    return m_tap->isPressed() ? kDrop : 0;
}

double OrderTileFace::measure() const {
    const double h = m_engine.settings().screenHeight;
    // Without a known screen height 896 is used, which gives 16.128.
    return 0.018 * (h > 0 ? h : 896);
}

QSize OrderTileFace::sizeHint() const {
    const QFontMetrics fm(font());
    const double m = measure();
    // With a measure of 16.128 the tile is 26 wider than its label and 43 high: 40 for the face
    // and 3 for the drop.
    return QSize(fm.horizontalAdvance(m_label) + qRound(1.6 * m), qRound(2.5 * m) + kDrop);
}

void OrderTileFace::playWord() const {
    if (!m_value.isObject() || m_engine.settings().localPractise == QLatin1String("wordToCn")) return;
    m_engine.player().playMp3(m_value);
}

void OrderTileFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = qMin(8.0, 0.25 * r.height());
    p.setPen(Qt::NoPen);
    p.setBrush(kWell);
    p.drawRoundedRect(r.adjusted(0, kDrop, 0, 0), radius, radius);
    const bool selected = m_state == QLatin1String("select");
    if (selected && !m_selectShowsFace) return; // the face is away in the answer rows
    // Adding the offset to top and bottom moves the face without resizing it: at rest it leaves 3
    // px of the well visible below, pressed it covers the well.
    const QRectF face = r.adjusted(0, faceOffset(), 0, -kDrop + faceOffset());
    p.setPen(QPen(kBorder, 1));
    p.setBrush(selected ? kSelectedFace : kFace);
    p.drawRoundedRect(face, radius, radius);
    p.setPen(selected ? kSelectedLabel : kLabel);
    p.drawText(face, Qt::AlignCenter, m_label);
}

} // namespace Exam
