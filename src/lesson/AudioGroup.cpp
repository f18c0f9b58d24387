/*
 * Moves a knob and a filled line along a track for a sound that the owner plays. A play tap first
 * slides the knob to the place of the last stop and then sends CONTROL_AUDIO; a stop tap sends it
 * at once while the light fades. The owner's calls to setProgress then place the knob, until a
 * rate of 1 or more puts the button back to STOP. Both tweens and setProgress move the knob
 * through setKnob, which also records its share of the travel so that layoutParts can restore it
 * after a resize.
 */
#include "lesson/AudioGroup.h"

#include "core/Config.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "shell/PaintedWidget.h"
#include "shell/Style.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

AudioGroup::AudioGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("AudioGroup"));
    // Drawing order: background (this), the track, the button, the cover.
    m_rectProgress = new PaintedWidget(this, [](QPainter& p, const QWidget& w) {
        const double h = 0.14 * w.height();
        const double r = 0.5 * w.height() * 0.42; // the knob's radius: the track runs centre to centre
        p.setPen(Qt::NoPen);
        p.setBrush(Style::audioTrack);
        // The round ends reach h / 2 past the knob's centre at its two extremes. In a bar 100 high
        // r is 21 and h is 14, so the track starts at x 14 and ends 14 before the right edge.
        p.drawRoundedRect(QRectF(r - h / 2, (w.height() - h) / 2, w.width() - 2 * r + h, h), h / 2, h / 2);
    });
    m_rectProgress->setObjectName(QStringLiteral("rectProgress"));
    m_progressRect = new PaintedWidget(m_rectProgress, [this](QPainter& p, const QWidget& w) {
        QColor c = Style::primary;
        c.setAlphaF(0.45 + 0.55 * m_lit);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(QRectF(0, 0, w.width(), w.height()));
    });
    m_progressRect->setObjectName(QStringLiteral("progressRect"));
    m_tipCirl = new PaintedWidget(m_rectProgress, [this](QPainter& p, const QWidget& w) {
        // Two ellipses: a white ring and the blue middle, fuller while the sound plays.
        const double s = qMin(w.width(), w.height());
        const QPointF c(w.width() / 2.0, w.height() / 2.0);
        const double outer = 0.46 * s * (0.85 + 0.15 * m_lit);
        p.setPen(QPen(Style::divider, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(c, outer, outer);
        QColor mid = Style::primary;
        mid.setAlphaF(0.55 + 0.45 * m_lit);
        p.setPen(Qt::NoPen);
        p.setBrush(mid);
        const double inner = outer * 0.55;
        p.drawEllipse(c, inner, inner);
    });
    m_tipCirl->setObjectName(QStringLiteral("tipCirl"));
    m_btn = new PlayButton(this);
    m_cover = new PaintedWidget(this, [](QPainter& p, const QWidget& w) {
        p.setPen(QPen(Style::divider, 1));
        p.setBrush(Qt::NoBrush);
        const double r = w.height() / 2.0;
        p.drawRoundedRect(QRectF(w.rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    });

    m_btn->addEventListener(PlayButton::CONTROL_AUDIO, this, &AudioGroup::onButtonControl);
    m_btn->addEventListener(PlayButton::HAND_CONTROL_AUDIO, this, &AudioGroup::onButtonHand);

    m_playMove.onStep = [this](double t) {
        // The filled part was set to prePosition at the start; only the knob travels.
        setKnob(m_cirlPlayMove.from + (m_cirlPlayMove.to - m_cirlPlayMove.from) * t, false);
        setLit(m_litFrom + (1.0 - m_litFrom) * t);
    };
    m_playMove.onEnd = [this] {
        // The button may have gone back to STOP while the knob was travelling, so its present
        // state decides the light.
        setLit(m_btn->currentState() == PlayButton::STOP ? 0 : 1);
        // The owner starts the sound only now, after the play animation.
        dispatchEvent(CONTROL_AUDIO);
    };
    m_stopMove.onStep = [this](double t) {
        setKnob(m_cirlMove.from + (m_cirlMove.to - m_cirlMove.from) * t);
        setLit(m_litFrom * (1.0 - t));
    };
    m_stopMove.onEnd = [this] {
        // If play was tapped during the fade, the light belongs to the play animation and is left
        // alone.
        if (m_btn->currentState() == PlayButton::STOP) setLit(0);
    };
    resize(qRound(0.9 * Config::screenWidth()), qRound(0.064 * Config::screenHeight()));
}

AudioGroup::~AudioGroup() {
    // The listeners and both tweens call back into this object, so they are cut off while its
    // members still exist.
    m_btn->removeListenersOf(this);
    m_playMove.stop();
    m_stopMove.stop();
}

double AudioGroup::travel() const {
    // A bar 400 wide and 40 high gives 360 - 52 = 308. The floor of 0 matters because setKnob uses
    // the result as the upper bound of its clamp.
    return qMax(0.0, 0.9 * width() - 1.3 * height());
}
double AudioGroup::knobX() const {
    return m_tipCirl->x();
}
double AudioGroup::filledWidth() const {
    return m_progressRect->width();
}

void AudioGroup::setKnob(double x, bool withFill) {
    const double t = travel();
    x = qBound(0.0, x, t);
    m_knobShare = t > 0 ? x / t : 0;
    m_tipCirl->move(qRound(x), m_tipCirl->y());
    if (withFill) m_progressRect->resize(qRound(x), m_progressRect->height());
}

void AudioGroup::setLit(double lit) {
    m_lit = qBound(0.0, lit, 1.0);
    m_progressRect->update();
    m_tipCirl->update();
}

// Stopping is announced at once, but starting is announced from the end of m_playMove, when the
// knob has reached m_prePosition: the place of the last stop, or 0 after the line was played to
// its end.
void AudioGroup::onButtonControl() {
    if (m_btn->currentState() == PlayButton::STOP) {
        startStop();
        dispatchEvent(CONTROL_AUDIO);
        return;
    }
    m_cirlPlayMove.from = knobX();
    m_cirlPlayMove.to = m_prePosition;
    m_progressRect->resize(qRound(m_prePosition), m_progressRect->height());
    m_litFrom = m_lit;
    m_playMove.play();
}

// Runs the stop animation without sending CONTROL_AUDIO to the owner.
void AudioGroup::onButtonHand() {
    startStop();
}

void AudioGroup::startStop() {
    // Both ends are the knob's present x, so this tween holds the knob still and only fades the
    // light.
    m_cirlMove.from = knobX();
    m_cirlMove.to = knobX();
    m_prePosition = knobX();
    m_litFrom = m_lit;
    m_stopMove.play();
}

void AudioGroup::setProgress(double rate) {
    if (std::isnan(rate)) return; // nothing of the sound has arrived yet
    // With a travel of 308, a rate of 0.25 puts the knob at x 77 and makes the fill 77 wide.
    setKnob(qBound(0.0, rate, 1.0) * travel());
    // The end of the line. A rate past 1 (a position reported beyond the length) is the end
    // too: the owner stops feeding the bar at 1 or more, so the bar must stop here.
    if (rate >= 1.0) {
        m_btn->setCurrentState(PlayButton::STOP);
        // The knob stays at the right end for now; the next play tap slides it back from there to
        // 0.
        m_prePosition = 0;
        m_cirlMove.from = knobX();
        m_cirlMove.to = knobX();
        m_litFrom = m_lit;
        m_stopMove.play();
    }
}

void AudioGroup::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void AudioGroup::layoutParts() {
    const double BH = height();
    const double d = 0.78 * BH;
    m_btn->setGeometry(qRound(0.11 * BH), qRound((BH - d) / 2), qRound(d), qRound(d));
    const double knob = 0.42 * BH;
    const double trackX = 1.15 * BH;
    const double t = travel();
    // The knob's x is its left edge, so the track widget is one knob wider than the travel to hold
    // it at the far end.
    m_rectProgress->setGeometry(qRound(trackX), 0, qRound(t + knob), qRound(BH));
    const double fillH = 0.14 * BH;
    // The fill starts half a knob in, which puts its right end under the knob's centre.
    m_progressRect->setGeometry(qRound(knob / 2), qRound((BH - fillH) / 2), qRound(m_knobShare * t),
                                qMax(1, qRound(fillH)));
    m_tipCirl->setGeometry(qRound(m_knobShare * t), qRound((BH - knob) / 2), qRound(knob), qRound(knob));
    m_cover->setGeometry(rect());
    m_cover->raise();
}

void AudioGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Style::card);
    const double r = height() / 2.0;
    p.drawRoundedRect(QRectF(rect()), r, r);
}
