/*
 * Measures, places and paints one speech bubble. metricsFor() turns a width and the scaling unit
 * into sizes; heightForWidth() reports the resulting height, and layoutParts() applies the same
 * sizes to the labels, the speaker mark and the stored m_body and m_tail. paintEvent() takes its
 * geometry from those two rectangles, so a change of text, state, unit or size has to go through
 * layoutParts() before the next paint. A tap runs playDialogue(), which calls the shared player
 * and then notifies listeners.
 */
#include "lesson/Dialogue.h"

#include "lesson/SafeRichText.h"
#include "lesson/SpeakerMark.h"
#include "shell/CardPainter.h"
#include "shell/CustomPlayMp3.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "shell/TextMeasure.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>

namespace {
const int kWrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

int cornerRadius(const QRect& body) {
    // A third of the height keeps low bodies from turning into pills: 30 high gives 10, and from
    // 42 upwards the radius stays 14.
    return qMin(14, body.height() / 3);
}
} // namespace

// Letters are skipped and the numbers taken in pairs, so "M10 0 0 10 10 10Z" becomes (10,0),
// (0,10), (10,10) and a closing edge. An odd last number is dropped, and text without numbers
// gives an empty path.
QPainterPath polygonPath(const QString& text) {
    QPainterPath path;
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d+)?"));
    QList<double> n;
    for (auto it = number.globalMatch(text); it.hasNext();)
        n.append(it.next().captured().toDouble());
    for (int i = 0; i + 1 < n.size(); i += 2) {
        if (i == 0)
            path.moveTo(n[i], n[i + 1]);
        else
            path.lineTo(n[i], n[i + 1]);
    }
    if (text.trimmed().endsWith(u'Z', Qt::CaseInsensitive)) path.closeSubpath();
    return path;
}

struct Dialogue::Metrics {
    QFont eFont, cFont;
    int margin, padX, padY, gap, mark, markGap, tail, outer;
    int textW, eH, cH, bodyW, bodyH, height;
};

Dialogue::Dialogue(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("Dialogue"));
    setCursor(Qt::PointingHandCursor);
    eLabel = new QLabel(this);
    eLabel->setObjectName(QStringLiteral("eSub"));
    cLabel = new QLabel(this);
    cLabel->setObjectName(QStringLiteral("cSub"));
    for (QLabel* l : {eLabel, cLabel}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Lets taps on the text fall through to the bubble, which handles them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setContentsMargins(0, 0, 0, 0);
    }
    Style::setTextColor(eLabel, Style::text);
    Style::setTextColor(cLabel, Style::textMuted);
    soundBtn = new SpeakerMark(this);
    soundBtn->setObjectName(QStringLiteral("soundBtn"));
    soundBtn->hide();
    new TapTracker(this, [this] { playDialogue(); });
}

void Dialogue::setData(const LessonLine& line) {
    // Stored before layoutParts(), because metricsFor() measures the text held in m_data.
    m_data = line;
    SafeRichText::showPlain(eLabel, line.eSub());
    SafeRichText::showPlain(cLabel, line.cSub());
    setAccessibleName(line.eSub());
    layoutParts();
    updateGeometry();
}

void Dialogue::setCurrentState(const QString& state) {
    if (state != STATE_RIGHT && state != STATE_LEFT) return;
    m_state = state;
    layoutParts();
    update();
}

void Dialogue::setUnit(double unit) {
    m_unit = unit;
    layoutParts();
    updateGeometry();
}

double Dialogue::unit() const {
    return m_unit > 0 ? m_unit : qMax(320, width());
}

// With a unit and width of 400: margin 18, padX 14, mark 19, markGap 7 and tail 14. The body may
// then be min(310, 320) = 310 wide, which leaves 256 for text.
Dialogue::Metrics Dialogue::metricsFor(int width) const {
    const double u = unit();
    Metrics m;
    m.eFont = Style::font(qMax(14.0, 0.042 * u));
    m.cFont = Style::font(qMax(12.0, 0.034 * u));
    m.margin = qRound(0.045 * u);
    m.padX = qRound(0.034 * u);
    m.padY = qRound(0.024 * u);
    m.gap = qRound(0.008 * u);
    m.mark = qRound(0.048 * u);
    m.markGap = qRound(0.018 * u);
    m.tail = qMax(10, qRound(14 * u / 414.0));
    m.outer = qRound(0.014 * u);
    // The lower bound leaves some room for text when the width is very small; the upper one keeps
    // the body clear of the far side.
    const int maxBody = qMax(m.padX * 2 + m.mark + 40,
                             qMin(width - 2 * m.margin - m.tail - qRound(0.1 * u), qRound(0.8 * u)));
    const int maxText = maxBody - 2 * m.padX - m.mark - m.markGap;
    const QString e = m_data.eSub(), c = m_data.cSub();
    // The huge height means only the width limits the text, so the measured height is the full
    // wrapped one.
    const QRect box(0, 0, maxText, 100000);
    const QRect eBox = e.isEmpty() ? QRect() : TextMeasure::boundingRect(m.eFont, box, kWrap, e);
    const QRect cBox = c.isEmpty() ? QRect() : TextMeasure::boundingRect(m.cFont, box, kWrap, c);
    // Short text still gets 0.12 of the unit. The extra pixel gives the labels slack, so they do
    // not wrap a line that fitted when measured.
    m.textW = qMin(maxText, qMax(qMax(eBox.width(), cBox.width()), qRound(0.12 * u)) + 1);
    m.eH = eBox.height();
    m.cH = cBox.height();
    m.bodyW = m.textW + 2 * m.padX + m.mark + m.markGap;
    // The gap counts only between two texts; an empty one has height 0 and takes no room.
    const int textH = m.eH + m.cH + (m.eH > 0 && m.cH > 0 ? m.gap : 0);
    m.bodyH = qMax(textH, m.mark) + 2 * m.padY;
    // The outer strip above and below is what separates bubbles stacked directly on each other.
    m.height = m.bodyH + 2 * m.outer;
    return m;
}

int Dialogue::heightForWidth(int width) const {
    return metricsFor(width).height;
}

void Dialogue::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void Dialogue::layoutParts() {
    const int W = width();
    if (W <= 0) return;
    const Metrics m = metricsFor(W);
    const bool right = m_state == STATE_RIGHT;
    const int bodyX = right ? W - m.margin - m.bodyW : m.margin;
    m_body = QRect(bodyX, m.outer, m.bodyW, m.bodyH);
    // The tail stands beside the body, level with the first line of text and clear of the
    // body's rounded corner.
    const double tailY = m_body.top() + qMax(double(cornerRadius(m_body)),
                                             m.padY + (QFontMetrics(m.eFont).height() - m.tail) / 2.0);
    // QRect::right() is the last pixel inside the body, hence the 1 added to reach its outer edge.
    m_tail = right ? QRectF(m_body.left() - m.tail, tailY, m.tail, m.tail)
                   : QRectF(m_body.right() + 1, tailY, m.tail, m.tail);
    eLabel->setFont(m.eFont);
    cLabel->setFont(m.cFont);
    const int textX = bodyX + m.padX;
    int y = m_body.top() + m.padY;
    eLabel->setGeometry(textX, y, m.textW, m.eH);
    // Without a first text the second one moves up to the top padding, in step with the height
    // worked out in metricsFor().
    if (m.eH > 0) y += m.eH + m.gap;
    cLabel->setGeometry(textX, y, m.textW, m.cH);
    soundBtn->setGeometry(m_body.right() + 1 - m.padX - m.mark, m_body.top() + m.padY, m.mark, m.mark);
}

void Dialogue::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool right = m_state == STATE_RIGHT;
    const QColor fill = right ? Style::bubbleRight : Style::bubbleLeft;
    const QColor border = right ? Style::bubbleRightBorder : Style::bubbleLeftBorder;
    const double r = cornerRadius(m_body);
    // The half-pixel inset centres the 1-pixel border on whole pixels and keeps it inside m_body.
    const QRectF body = QRectF(m_body).adjusted(0.5, 0.5, -0.5, -0.5);
    CardPainter::paint(p, body, r, fill, Style::playerShadow, 1.5, QPen(border, 1));
    // The tail, scaled from its 10 x 10 box, and the joining line over the seam in the
    // body's colour.
    const double k = m_tail.width() / 10.0;
    QTransform t;
    t.translate(m_tail.left(), m_tail.top());
    t.scale(k, k);
    p.drawPath(t.map(polygonPath(tailPathText())));
    // Half a pixel into the body is the middle of its border, so the 2-pixel line covers the
    // border between tail and body.
    const double x = m_tail.left() + joinLineX() * k + (right ? 0.5 : -0.5);
    p.setPen(QPen(fill, 2));
    p.drawLine(QPointF(x, m_tail.top() + 1.2), QPointF(x, m_tail.bottom() - 1.2));
}

void Dialogue::playDialogue() {
    soundBtn->show();
    CustomPlayMp3::getStance().playMp3(m_data);
    dispatchEvent(CLICK_DIALOGUE);
}
