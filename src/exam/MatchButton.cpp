/*
 * Paints an answer tile in layers and turns state strings into its look. The widget itself paints
 * the back; a face group lies over it and holds the sound picture and a result overlay, so all of
 * these sink together on a press. setCurrentState() is where a state reaches the pictures, the
 * overlay and the mouse handling. showEffect() sets a state and starts the fade, whose end leads
 * through fadeEnded() to the follow-up state from PairRules.
 */
#include "exam/MatchButton.h"

#include "exam/IExamEngine.h"
#include "shell/FadeEffect.h"
#include "shell/PaintedWidget.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QPainter>

namespace Exam {

namespace {
// Zero means that a look gives no colour of its own, so the fallback is used; plain black
// therefore can't be asked for. fromRgb() ignores alpha, which makes 0xE2F3FD opaque.
QColor colour(quint32 v, quint32 fallback) {
    return QColor::fromRgb(v ? v : fallback);
}
constexpr int kDrop = 3;
} // namespace

MatchButton::MatchButton(IExamEngine& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_tap(new TapTracker(this)) {
    m_topGroup = new PaintedWidget(this, [this](QPainter& p, const QWidget& w) { paintFace(p, w, false); });
    m_soundPicture = new PictureBox(m_topGroup);
    m_showState =
        new PaintedWidget(m_topGroup, [this](QPainter& p, const QWidget& w) { paintFace(p, w, true); });
    m_overlayPicture = new PictureBox(m_showState);
    m_fade = std::make_unique<FadeEffect>(m_showState, 0.35, 1.0, 450);
    m_fade->addEventListener(
        Effect::EFFECT_END, [this](Event&) { fadeEnded(); }, this);
    m_tap->onChange = [this] { layoutParts(); };
    m_tap->onTap = [this] {
        // The state is read at tap time: a found pair must not be reported again while its fade
        // still runs.
        if (m_state == QLatin1String("rightSelect") || m_state == QLatin1String("disable")) return;
        m_engine.upAnswer(static_cast<IPairTile*>(this));
    };
    setCurrentState(m_state);
}

MatchButton::~MatchButton() {
    // The listener captures this, so it goes before the members it reaches are destroyed.
    m_fade->removeAllListeners();
}

void MatchButton::setButtonLabel(const QString& text) {
    m_buttonLabel = text;
    update();
    m_topGroup->update();
}

// Call it after the label is set, and once: the label is copied aside before it is emptied, and a
// second call would copy the empty text over it.
void MatchButton::setSound() {
    m_isSound = true;
    m_labelStr = m_buttonLabel;
    setButtonLabel(QString());
    setCurrentState(m_state);
}

void MatchButton::setFontSize(double px) {
    m_fontSize = px;
    m_topGroup->update();
}

int MatchButton::faceOffset() const {
    return m_tap->isPressed() ? kDrop : 0;
}

void MatchButton::setCurrentState(const QString& state) {
    m_state = state;
    const PairRules::TileLook look = PairRules::look(state);
    m_soundPicture->setSource(m_isSound ? look.soundPicture : QString());
    m_soundPicture->setVisible(m_isSound && !look.soundPicture.isEmpty());
    m_overlayPicture->setSource(m_isSound ? look.soundPicture : QString());
    m_overlayPicture->setVisible(m_isSound);
    m_showState->setVisible(look.overlay);
    // A right pair's tiles take no taps from the moment it is found.
    setAttribute(Qt::WA_TransparentForMouseEvents, state == QLatin1String("disable"));
    layoutParts();
    update();
}

void MatchButton::showEffect(const QString& effect) {
    setCurrentState(effect);
    m_fade->play();
}

void MatchButton::fadeEnded() {
    const QString next = PairRules::afterFade(m_state);
    if (next == m_state) return;
    // The label has to be back and the sound flag off before the state is set, since
    // setCurrentState() hides the sound pictures by that flag.
    if (next == QLatin1String("disable") && m_isSound) {
        m_isSound = false;
        m_buttonLabel = m_labelStr;
    }
    setCurrentState(next);
}

void MatchButton::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void MatchButton::layoutParts() {
    // The face is kDrop shorter than the tile so that it still fits when sunk. A 100 by 63 tile
    // gets a face 60 high and an icon of 36 at (32, 12).
    const int w = width(), h = qMax(0, height() - kDrop);
    m_topGroup->setGeometry(0, faceOffset(), w, h);
    m_showState->setGeometry(0, 0, w, h);
    const int s = qRound(0.6 * h);
    const QRect icon((w - s) / 2, (h - s) / 2, s, s);
    m_soundPicture->setGeometry(icon);
    m_overlayPicture->setGeometry(icon);
    m_topGroup->update();
}

void MatchButton::paintEvent(QPaintEvent*) {
    const PairRules::TileLook base = PairRules::look(QStringLiteral("normal"));
    const PairRules::TileLook look = PairRules::look(m_state);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, kDrop, -0.5, -0.5);
    const double radius = qMin(10.0, 0.2 * r.height());
    p.setPen(Qt::NoPen);
    p.setBrush(colour(look.back, base.back));
    p.drawRoundedRect(r, radius, radius);
}

void MatchButton::paintFace(QPainter& p, const QWidget& face, bool overlay) const {
    const PairRules::TileLook base = PairRules::look(QStringLiteral("normal"));
    const PairRules::TileLook look = PairRules::look(m_state);
    const QRectF r = QRectF(face.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = qMin(10.0, 0.2 * r.height());
    const quint32 fill = overlay ? look.overlayFill : look.face;
    const quint32 border = overlay ? look.overlayBorder : look.border;
    const quint32 label = overlay ? look.overlayLabel : look.label;
    p.setPen(QPen(colour(border, base.border), 1));
    p.setBrush(colour(fill, base.face));
    p.drawRoundedRect(r, radius, radius);
    if (m_isSound) return; // the sound picture stands in for the label
    p.setPen(colour(label, base.label));
    p.setFont(Style::font(m_fontSize));
    p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, m_buttonLabel);
}

} // namespace Exam
