#include "exam/ProgressGroup.h"

#include "shell/Style.h"

#include <QLabel>
#include <QPainter>

namespace Exam {

namespace {
// Each counter's share of the width beside the bar (its disc and its number of up to two
// digits).
constexpr double kCounterShare = 0.09;
} // namespace

ProgressGroup::ProgressGroup(QWidget* parent)
    : QWidget(parent), m_rightLabel(new QLabel(QStringLiteral("0"), this)),
      m_wrongLabel(new QLabel(QStringLiteral("0"), this)) {
    for (QLabel* l : {m_rightLabel, m_wrongLabel})
        l->setTextFormat(Qt::PlainText);
    setCurrentState(QStringLiteral("normal"));
}

void ProgressGroup::setCurrentState(const QString& state) {
    m_state = state;
    const bool counters = state == QLatin1String("exam");
    m_rightLabel->setVisible(counters);
    m_wrongLabel->setVisible(counters);
    update();
}

void ProgressGroup::setProgress(double fraction) {
    m_fraction = qBound(0.0, fraction, 1.0);
    update();
}

int ProgressGroup::filledWidth() const {
    const double share = m_state == QLatin1String("exam") ? 0.8 : 1.0;
    return qRound(m_fraction * share * width());
}

void ProgressGroup::setAnswerState(unsigned right, unsigned wrong) {
    m_rightLabel->setText(QString::number(right));
    m_wrongLabel->setText(QString::number(wrong));
}

void ProgressGroup::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void ProgressGroup::layoutParts() {
    const int w = width(), h = height();
    const QFont f = Style::font(0.75 * h, true);
    const int dot = h, lw = qRound(kCounterShare * w);
    m_rightLabel->setFont(f);
    m_wrongLabel->setFont(f);
    m_rightLabel->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::right)));
    m_wrongLabel->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::wrong)));
    const int x0 = qRound(0.82 * w) + dot + 2;
    m_rightLabel->setGeometry(x0, 0, lw - dot, h);
    m_wrongLabel->setGeometry(x0 + lw, 0, lw - dot, h);
}

void ProgressGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const bool counters = m_state == QLatin1String("exam");
    const double trackW = (counters ? 0.8 : 1.0) * width();
    const double bh = 0.5 * height(), y = 0.25 * height();
    p.setBrush(Style::audioTrack);
    p.drawRoundedRect(QRectF(0, y, trackW, bh), bh / 2, bh / 2);
    p.setBrush(Style::right);
    if (filledWidth() > 0) p.drawRoundedRect(QRectF(0, y, filledWidth(), bh), bh / 2, bh / 2);
    if (!counters) return;
    // The pictures beside the counters: a green tick and a red cross in discs.
    const double d = height() * 0.9, x0 = 0.82 * width(), lw = kCounterShare * width();
    const QColor colours[2] = {Style::right, Style::wrong};
    for (int i = 0; i < 2; ++i) {
        const QRectF disc(x0 + i * lw, 0.05 * height(), d, d);
        p.setBrush(colours[i]);
        p.setPen(Qt::NoPen);
        p.drawEllipse(disc);
        p.setPen(QPen(Qt::white, 0.12 * d, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = disc.center();
        const double s = 0.22 * d;
        if (i == 0) {
            p.drawLine(c + QPointF(-s, 0), c + QPointF(-0.2 * s, 0.8 * s));
            p.drawLine(c + QPointF(-0.2 * s, 0.8 * s), c + QPointF(s, -0.7 * s));
        } else {
            p.drawLine(c + QPointF(-s, -s), c + QPointF(s, s));
            p.drawLine(c + QPointF(-s, s), c + QPointF(s, -s));
        }
    }
}

} // namespace Exam
