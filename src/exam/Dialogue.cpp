#include "exam/Dialogue.h"

#include "exam/ExamPage.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace Exam {

namespace {
constexpr int kTail = 10;
/// The tail's triangle from its path data ("M x y x y x y Z").
QPainterPath tailOf(const QString& data) {
    QString d = data;
    d.remove(u'M').remove(u'Z');
    const QStringList n = d.simplified().split(u' ');
    QPainterPath path;
    for (int i = 0; i + 1 < n.size(); i += 2) {
        const QPointF pt(n.at(i).toDouble(), n.at(i + 1).toDouble());
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}
} // namespace

Dialogue::Dialogue(QWidget* parent)
    : QWidget(parent), m_subTxt(PageBase::plainLabel(this)), m_sound(new PictureBox(this)) {
    m_subTxt->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    m_subTxt->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_sound->setSource(QStringLiteral("Asset/Exam/soundSelect.png"));
    new TapTracker(this, [this] {
        if (onTap) onTap();
    });
}

QString Dialogue::tailPath(const QString& state) {
    return state == QLatin1String("left") ? QStringLiteral("M0 0 0 10 10 10Z")
                                          : QStringLiteral("M10 0 0 10 10 10Z");
}

QString Dialogue::shownText(const QString& sub) {
    // A word group is joined by bare commas, which give the line breaker no place to break:
    // a zero-width space after each such comma lets the prompt wrap between its words.
    QString out;
    out.reserve(sub.size() + 8);
    for (qsizetype i = 0; i < sub.size(); ++i) {
        out += sub.at(i);
        if (sub.at(i) == u',' && i + 1 < sub.size() && !sub.at(i + 1).isSpace()) out += QChar(0x200B);
    }
    return out;
}

void Dialogue::setSub(const QString& text) {
    m_sub = text;
    m_subTxt->setText(shownText(text));
    fitText();
}

void Dialogue::setCurrentState(const QString& state) {
    m_state = state;
    layoutParts();
    update();
}

void Dialogue::setFontSize(double px) {
    m_fontSize = px;
    fitText();
}

bool Dialogue::textFits(const QFont& font, const QSize& box, const QString& text) {
    const QRect need =
        QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box), Qt::AlignLeft | Qt::TextWordWrap, text);
    return need.width() <= box.width() && need.height() <= box.height();
}

void Dialogue::fitText() {
    if (m_fontSize <= 0) return;
    // The prompt wraps within the bubble; a prompt too long for it even so takes a smaller
    // size, down to half the set one, rather than being cut.
    const QSize box = m_subTxt->contentsRect().size();
    double px = m_fontSize;
    QFont font = Style::font(px);
    while (px > 0.5 * m_fontSize && !box.isEmpty() && !textFits(font, box, m_subTxt->text())) {
        px -= qMax(0.5, 0.05 * m_fontSize);
        font = Style::font(px);
    }
    m_subTxt->setFont(font);
}

void Dialogue::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void Dialogue::layoutParts() {
    // "right": the tail on the left of the body; "left": the body from x 0 and the tail on its
    // right.
    const int bodyX = m_state == QLatin1String("left") ? 0 : kTail;
    const int bodyW = width() - kTail;
    const int icon = qRound(0.42 * qMin(height(), 64));
    const int pad = qRound(0.35 * icon);
    m_sound->setGeometry(bodyX + pad, (height() - icon) / 2, icon, icon);
    const int textX = (m_sound->isVisibleTo(this) ? m_sound->geometry().right() : bodyX) + pad;
    m_subTxt->setGeometry(textX, 4, qMax(0, bodyX + bodyW - pad - textX), height() - 8);
    fitText();
}

void Dialogue::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool left = m_state == QLatin1String("left");
    const QRectF body(left ? 0.5 : kTail + 0.5, 0.5, width() - kTail - 1, height() - 1);
    QPainterPath shape;
    shape.addRoundedRect(body, 10, 10);
    const QPainterPath tail =
        tailOf(tailPath(m_state)).translated(left ? body.right() - 1 : 1, 0.35 * body.height());
    p.setPen(QPen(Style::bubbleLeftBorder, 1));
    p.setBrush(Style::bubbleLeft);
    p.drawPath(shape.united(tail));
    // The separating line where the tail meets the body.
    const double lineX = left ? body.right() - 1 : kTail + 1;
    p.setPen(QPen(Style::bubbleLeft, 1.5));
    p.drawLine(QPointF(lineX, 0.35 * body.height() + 1.5),
               QPointF(lineX, 0.35 * body.height() + kTail - 1.5));
}

} // namespace Exam
