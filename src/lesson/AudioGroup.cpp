#include "lesson/AudioGroup.h"

#include "core/Config.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "shell/Style.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
/// A part of the bar drawn by a function.
class Painted : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QWidget&)>;
    Painted(QWidget* parent, Paint paint) : QWidget(parent), m_paint(std::move(paint)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        m_paint(p, *this);
    }

private:
    Paint m_paint;
};
} // namespace

// ---- PlayButton -----------------------------------------------------------------------------

PlayButton::PlayButton(QWidget* parent) : PageTap(parent) {
    setObjectName(QStringLiteral("PlayButton"));
    m_play = new Painted(this, [](QPainter& p, const QWidget& w) {
        // Two bars: the sound plays, a tap stops it.
        const double s = w.width();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const double bw = 0.11 * s, bh = 0.36 * s, top = (s - bh) / 2;
        p.drawRoundedRect(QRectF(0.5 * s - 0.06 * s - bw, top, bw, bh), bw / 3, bw / 3);
        p.drawRoundedRect(QRectF(0.5 * s + 0.06 * s, top, bw, bh), bw / 3, bw / 3);
    });
    m_play->setObjectName(QStringLiteral("play"));
    m_stop = new Painted(this, [](QPainter& p, const QWidget& w) {
        // The triangle (0,0) (0,0.37w) (0.3w,0.185w), centred with a nudge to the right.
        const double s = w.width();
        QPainterPath tri;
        tri.moveTo(0, 0);
        tri.lineTo(0, 0.37 * s);
        tri.lineTo(0.3 * s, 0.185 * s);
        tri.closeSubpath();
        p.translate(0.5 * s - 0.12 * s, 0.5 * s - 0.185 * s);
        p.setPen(QPen(Qt::white, 0.03 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(tri);
    });
    m_stop->setObjectName(QStringLiteral("stop"));
    m_busy = new Painted(this, [this](QPainter& p, const QWidget& w) {
        const double s = w.width();
        const QRectF r(0.3 * s, 0.3 * s, 0.4 * s, 0.4 * s);
        p.setPen(QPen(QColor(255, 255, 255, 90), 0.07 * s));
        p.drawEllipse(r);
        p.setPen(QPen(Qt::white, 0.07 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(r, int(-m_spinAngle * 16), 100 * 16);
    });
    m_busy->setObjectName(QStringLiteral("busy"));
    showFace();
}

PlayButton::~PlayButton() {
    if (m_spinTimer) Platform::scheduler().cancel(m_spinTimer);
}

void PlayButton::setCurrentState(const QString& state) {
    if (state != STOP && state != PLAY && state != BUSY) return;
    m_state = state;
    showFace();
}

void PlayButton::changeCurrentState(const QString& state) {
    setCurrentState(state);
    dispatchEvent(HAND_CONTROL_AUDIO);
}

void PlayButton::tapped() {
    if (m_state == PLAY || m_state == BUSY)
        setCurrentState(STOP);
    else
        setCurrentState(m_isCanPlay ? PLAY : BUSY);
    dispatchEvent(CONTROL_AUDIO);
}

void PlayButton::showFace() {
    m_play->setVisible(m_state == PLAY);
    m_stop->setVisible(m_state == STOP);
    m_busy->setVisible(m_state == BUSY);
    // The spinner turns only while its face shows.
    if (m_state == BUSY && !m_spinTimer) {
        m_spinTimer = Platform::scheduler().repeat(PageTween::kFrameMs * 3, [this] {
            m_spinAngle = std::fmod(m_spinAngle + 30, 360);
            m_busy->update();
        });
    } else if (m_state != BUSY && m_spinTimer) {
        Platform::scheduler().cancel(m_spinTimer);
        m_spinTimer = 0;
    }
    update();
}

void PlayButton::resizeEvent(QResizeEvent*) {
    const double w = width();
    m_trianglePath =
        QStringLiteral("M0 0 0 %1 %2 %3Z")
            .arg(QString::number(0.37 * w), QString::number(0.3 * w), QString::number(0.185 * w));
    for (QWidget* face : {m_play, m_stop, m_busy})
        face->setGeometry(rect());
}

void PlayButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(isPressed() ? Style::primaryDark : Style::primary);
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// ---- AudioGroup -----------------------------------------------------------------------------

AudioGroup::AudioGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("AudioGroup"));
    // Drawing order: background (this), the track, the button, the cover.
    m_rectProgress = new Painted(this, [](QPainter& p, const QWidget& w) {
        const double h = 0.14 * w.height();
        const double r = 0.5 * w.height() * 0.42; // the knob's radius: the track runs centre to centre
        p.setPen(Qt::NoPen);
        p.setBrush(Style::audioTrack);
        p.drawRoundedRect(QRectF(r - h / 2, (w.height() - h) / 2, w.width() - 2 * r + h, h), h / 2, h / 2);
    });
    m_rectProgress->setObjectName(QStringLiteral("rectProgress"));
    m_progressRect = new Painted(m_rectProgress, [this](QPainter& p, const QWidget& w) {
        QColor c = Style::primary;
        c.setAlphaF(0.45 + 0.55 * m_lit);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(QRectF(0, 0, w.width(), w.height()));
    });
    m_progressRect->setObjectName(QStringLiteral("progressRect"));
    m_tipCirl = new Painted(m_rectProgress, [this](QPainter& p, const QWidget& w) {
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
    m_cover = new Painted(this, [](QPainter& p, const QWidget& w) {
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
        setLit(m_btn->currentState() == PlayButton::STOP ? 0 : 1);
        // The owner starts the sound only now, after the play animation.
        dispatchEvent(CONTROL_AUDIO);
    };
    m_stopMove.onStep = [this](double t) {
        setKnob(m_cirlMove.from + (m_cirlMove.to - m_cirlMove.from) * t);
        setLit(m_litFrom * (1.0 - t));
    };
    m_stopMove.onEnd = [this] {
        if (m_btn->currentState() == PlayButton::STOP) setLit(0);
    };
    resize(qRound(0.9 * Config::screenWidth()), qRound(0.064 * Config::screenHeight()));
}

AudioGroup::~AudioGroup() {
    m_btn->removeListenersOf(this);
    m_playMove.stop();
    m_stopMove.stop();
}

double AudioGroup::travel() const {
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

void AudioGroup::onButtonHand() {
    startStop();
}

void AudioGroup::startStop() {
    m_cirlMove.from = knobX();
    m_cirlMove.to = knobX();
    m_prePosition = knobX();
    m_litFrom = m_lit;
    m_stopMove.play();
}

void AudioGroup::setProgress(double rate) {
    if (std::isnan(rate)) return; // nothing of the sound has arrived yet
    setKnob(qBound(0.0, rate, 1.0) * travel());
    // The end of the line. A rate past 1 (a position reported beyond the length) is the end
    // too: the owner stops feeding the bar at 1 or more, so the bar must stop here.
    if (rate >= 1.0) {
        m_btn->setCurrentState(PlayButton::STOP);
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
    m_rectProgress->setGeometry(qRound(trackX), 0, qRound(t + knob), qRound(BH));
    const double fillH = 0.14 * BH;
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
