/*
 * Shows a card with a title, a message and two ways to answer, a button and a tappable text, and
 * reports the choice as an event. The base panel does the layout, painting and dispatching; the
 * two derived panels supply only text keys, event names and whether a backdrop is drawn. The card
 * and disc rectangles are computed from the current size on demand, so layout and painting agree
 * without stored geometry.
 */
#include "exam/LeaveTipGroup.h"

#include "exam/CustomButton.h"
#include "exam/EngineSettings.h"
#include "shell/Style.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace Exam {

ChoicePanel::ChoicePanel(const SettingValues& settings, const QStringList& keys, QString buttonEvent,
                         QString textEvent, bool backdrop, QWidget* parent)
    : DispatcherWidget(parent), m_buttonEvent(std::move(buttonEvent)), m_textEvent(std::move(textEvent)),
      m_backdrop(backdrop), m_title(new QLabel(this)), m_message(new QLabel(this)),
      m_button(new CustomButton(settings, this)), m_tapText(new QLabel(this)) {
    // The order of the keys is fixed: title, message, button, tappable text. A list that is too
    // short yields an empty key instead of an access out of range.
    auto text = [&](int i) { return settings.language.text(QStringLiteral("breakTip"), keys.value(i)); };
    for (QLabel* l : {m_title, m_message, m_tapText}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
    }
    m_message->setWordWrap(true);
    m_title->setText(text(0));
    m_message->setText(text(1));
    m_button->setButtonText(text(2));
    m_tapText->setText(text(3));
    // A plain label has no click signal, so the panel watches its mouse events in eventFilter().
    m_tapText->installEventFilter(this);
    // The button keeps the selected look its tap gives it; the panel never clears it.
    m_button->onClick = [this] { send(m_buttonEvent); };
}

void ChoicePanel::send(const QString& type) {
    // The event lives on the stack, so a listener must not keep a pointer to it after
    // dispatchEvent() returns.
    Event e(type); // not passed up to enclosing components
    dispatchEvent(e);
}

bool ChoicePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tapText && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Letting go outside the text sends nothing, so a press can be called off by sliding away;
        // the release is consumed either way.
        if (m_tapText->rect().contains(me->position().toPoint())) send(m_textEvent);
        return true;
    }
    return DispatcherWidget::eventFilter(watched, event);
}

QRectF ChoicePanel::cardRect() const {
    const double h = height(), d = 0.16 * width();
    // At height 800 the card runs from 192 to 576, which is 0.24 to 0.72 of the height.
    if (m_backdrop) return QRectF(0.05 * width(), 0.3 * h - 0.06 * h, 0.9 * width(), 0.48 * h);
    // Without a backdrop the card fills the panel below the part of the disc that stands out
    // above it, so the picture is not cut at the panel's top.
    return QRectF(0, 0.35 * d + 1, width(), qMax(0.0, h - 0.35 * d - 1));
}

QRectF ChoicePanel::discRect() const {
    const double d = 0.16 * width();
    const QRectF card = cardRect();
    // About a third of the disc stands out above the card. Without a backdrop at width 400, the
    // disc is 64 wide and the card starts at 23.4, so the disc's top lands at 1, just inside the
    // panel.
    return QRectF(card.center().x() - d / 2, card.top() - 0.35 * d, d, d);
}

void ChoicePanel::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    // Keeps text in proportion on wide, low panels: 900 by 400 gives a unit of 400 and a title
    // size of 22, not 49.5.
    const double unit = qMin<double>(w, 0.5 * h + 200);
    // The texts and the button stand in the card below the disc.
    const QRectF card = cardRect();
    const int cardTop = m_backdrop ? qRound(0.3 * h) : qRound(discRect().bottom());
    // Both cases end at the card's bottom edge: with a backdrop, 0.3 plus 0.42 of the height is
    // the 0.72 where cardRect() ends.
    const int cardH = m_backdrop ? qRound(0.42 * h) : qRound(card.bottom()) - cardTop;
    // The fonts are set before the geometry because lineH() below measures each label's current
    // font.
    m_title->setFont(Style::font(0.055 * unit, true));
    m_message->setFont(Style::font(0.04 * unit));
    m_tapText->setFont(Style::font(0.04 * unit));
    m_title->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::text)));
    m_message->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::textMuted)));
    m_tapText->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::textMuted)));
    m_button->setFontSize(0.045 * unit);
    const int x = qRound(0.08 * w), cw = qRound(0.84 * w);
    // Each text is at least one line of its font high, so no line is cut at its top.
    auto lineH = [](const QLabel* l, int share) { return qMax(share, QFontMetrics(l->font()).height() + 2); };
    m_title->setGeometry(x, cardTop + qRound(0.1 * cardH), cw, lineH(m_title, qRound(0.12 * cardH)));
    m_message->setGeometry(x, cardTop + qRound(0.24 * cardH), cw, qRound(0.22 * cardH));
    m_button->setGeometry(qRound(0.2 * w), cardTop + qRound(0.52 * cardH), qRound(0.6 * w),
                          qRound(0.14 * cardH));
    m_tapText->setGeometry(qRound(0.3 * w), cardTop + qRound(0.72 * cardH), qRound(0.4 * w),
                           lineH(m_tapText, qRound(0.1 * cardH)));
}

void ChoicePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The painting order matters: the backdrop goes under the card, and the disc over the card's
    // top edge.
    if (m_backdrop) p.fillRect(rect(), Style::scrim);
    p.setPen(Qt::NoPen);
    p.setBrush(Style::card);
    p.drawRoundedRect(cardRect(), 0.04 * width(), 0.04 * width());
    // The picture: a flag in a disc above the title.
    const QRectF disc = discRect();
    const double d = disc.width();
    p.setBrush(Style::accent);
    p.drawEllipse(disc);
    p.setPen(QPen(Qt::white, 0.06 * d, Qt::SolidLine, Qt::RoundCap));
    // The foot of the flagpole, left of and below the disc's centre; the other flag points are
    // offsets from it, so the flag scales with the disc.
    const QPointF base = disc.center() + QPointF(-0.18 * d, 0.25 * d);
    p.drawLine(base, base + QPointF(0, -0.5 * d));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The tip lies at 0.38 of the disc's width above the foot, midway between the corners at 0.5
    // and 0.26, which makes the pennant symmetrical.
    p.drawPolygon(QPolygonF{base + QPointF(0, -0.5 * d), base + QPointF(0.42 * d, -0.38 * d),
                            base + QPointF(0, -0.26 * d)});
}

// Draws no backdrop, so the card fills the panel's own area and the panel's size decides the
// card's size.
LeaveTipGroup::LeaveTipGroup(const SettingValues& settings, QWidget* parent)
    : ChoicePanel(settings,
                  {QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i")},
                  NO_LEAVE, SURE_LEAVE, false, parent) {}

// Draws the backdrop over its whole area, with the card taking only the middle part.
BreakThroughTip::BreakThroughTip(const SettingValues& settings, QWidget* parent)
    : ChoicePanel(settings,
                  {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("e")},
                  BREAK_THROUGH, CLOSE_EXAM, true, parent) {}

} // namespace Exam
