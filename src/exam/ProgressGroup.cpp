#include "exam/ProgressGroup.h"

#include "shell/Style.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QtMath>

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
    layoutParts(); // a longer number may take a smaller size
}

void ProgressGroup::resizeEvent(QResizeEvent*) {
    layoutParts();
}

QRectF ProgressGroup::discRect(int i) const {
    const double d = 0.8 * height();
    return QRectF(0.82 * width() + i * kCounterShare * width(), 0.5 * (height() - d), d, d);
}

void ProgressGroup::layoutParts() {
    const int w = width(), h = height();
    m_rightLabel->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::right)));
    m_wrongLabel->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::wrong)));
    // Each number stands between its disc and the next one (the last: the right edge), in a
    // size at which a line fits the bar's height and the number fits beside the disc.
    QLabel* labels[2] = {m_rightLabel, m_wrongLabel};
    for (int i = 0; i < 2; ++i) {
        const int x = qCeil(discRect(i).right()) + 1;
        const int end = i == 0 ? qFloor(discRect(1).left()) - 1 : w;
        const QRect box(x, 0, qMax(0, end - x), h);
        const QString widest = labels[i]->text();
        double px = 0.75 * h;
        QFont f = Style::font(px, true);
        while (px > 4 &&
               (QFontMetricsF(f).height() > h || QFontMetricsF(f).horizontalAdvance(widest) > box.width())) {
            px -= 0.5;
            f = Style::font(px, true);
        }
        labels[i]->setFont(f);
        labels[i]->setGeometry(box);
    }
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
    const QColor colours[2] = {Style::right, Style::wrong};
    for (int i = 0; i < 2; ++i) {
        const QRectF disc = discRect(i);
        const double d = disc.width();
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
