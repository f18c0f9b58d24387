/*
 * Shows one lesson line as a speech bubble with a speaker icon and texts, and plays the line when
 * tapped. setData fills the texts, setCurrentState chooses the side of the tail, and setPageSize
 * derives fonts, line heights and gaps from the page's size. Side and page size feed both
 * placeGroups, which insets the layout, and bubbleRect, which paintEvent fills; the two work out
 * the bubble's edges separately, so a change to one must be matched in the other.
 */
#include "lesson/WordBtn.h"

#include "core/Config.h"
#include "shell/CustomPlayMp3.h"
#include "shell/Style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// The tail in its 10 x 10 box, as path data and as points.
const QString kTailRight = QStringLiteral("M10 0 0 10 10 10Z");
// These strings serve only tailPath(). paintEvent builds the same triangles from its own points,
// so a new shape has to be entered in both places.
const QString kTailLeft = QStringLiteral("M0 0 0 10 10 10Z");
} // namespace

WordBtn::WordBtn(QWidget* parent) : PageTap(parent) {
    setObjectName(QStringLiteral("WordBtn"));
    m_row = new QHBoxLayout(this);

    m_soundGroup = new QWidget(this);
    // The three groups let the mouse through, so a tap on the icon or a text reaches this widget
    // and its tapped().
    m_soundGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* soundLayout = new QVBoxLayout(m_soundGroup);
    soundLayout->setContentsMargins(0, 0, 0, 0);
    m_soundBtn = new SpeakerIcon(m_soundGroup);
    m_soundBtn->setObjectName(QStringLiteral("soundBtn"));
    m_soundBtn->setColor(Style::primary);
    soundLayout->addWidget(m_soundBtn, 0, Qt::AlignTop);

    m_textGroup = new QWidget(this);
    m_textGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* textLayout = new QVBoxLayout(m_textGroup);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    m_french = new PageLabel(m_textGroup);
    m_french->setObjectName(QStringLiteral("french"));
    m_french->setTextColor(Style::primaryDark);
    m_examType = new PageLabel(m_textGroup);
    m_examType->setObjectName(QStringLiteral("examType"));
    m_examType->setTextColor(Style::textMuted);
    m_chinese = new PageLabel(m_textGroup);
    m_chinese->setObjectName(QStringLiteral("chinese"));
    m_chinese->setTextColor(Style::text);
    textLayout->addWidget(m_french);
    textLayout->addWidget(m_examType);

    m_thirdGroup = new QWidget(this);
    m_thirdGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* thirdLayout = new QVBoxLayout(m_thirdGroup);
    thirdLayout->setContentsMargins(0, 0, 0, 0);
    // Adding the label to this layout moves it out of m_textGroup, where it was created, so that
    // setData can hide the translation together with its group.
    thirdLayout->addWidget(m_chinese);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_textGroup);
    texts->addWidget(m_thirdGroup);
    m_row->addWidget(m_soundGroup, 0, Qt::AlignTop);
    m_row->addLayout(texts, 1);
    setPageSize(Config::screenWidth(), Config::screenHeight()); // until the page sets its own
}

void WordBtn::setData(const LessonLine& line) {
    // Kept whole because tapped() hands it to the player later.
    m_data = line;
    m_french->setText(line.eSub());
    m_examType->setText(line.phonetic());
    // A hidden label takes no room in the layout, so a line without this text leaves no gap.
    m_examType->setVisible(!line.phonetic().isEmpty());
    m_chinese->setText(line.cSub());
    m_thirdGroup->setVisible(!line.cSub().isEmpty());
}

void WordBtn::setNoS(bool on) {
    m_noS = on;
    // Only the icon goes and the texts move into its place; tapping the bubble still plays the
    // line.
    m_soundGroup->setVisible(!on);
}

void WordBtn::setCurrentState(const QString& state) {
    // An unknown state is ignored and the tail stays where it was.
    if (state != STATE_RIGHT && state != STATE_LEFT) return;
    m_state = state;
    placeGroups();
    // The tail is painted, not laid out, so changing the margins alone would not guarantee that it
    // is redrawn on the other side.
    update();
}

QString WordBtn::tailPath() const {
    return m_state == STATE_LEFT ? kTailLeft : kTailRight;
}

// Must be called again whenever the page changes size, since nothing here follows the widget's own
// resizing. For a 400 x 800 page the french font is 19.2 with lines of 27.2, the icon 27 and the
// gap beside it 12.
void WordBtn::setPageSize(double W, double H) {
    m_W = W;
    m_H = H;
    m_french->setFont(Style::lessonFont(0.024 * H, true));
    m_french->setLineHeight(0.034 * H);
    m_examType->setFont(Style::lessonFont(0.018 * H));
    m_examType->setLineHeight(0.027 * H);
    m_chinese->setFont(Style::font(0.018 * H));
    m_chinese->setLineHeight(0.028 * H);
    const int icon = qRound(0.034 * H);
    m_soundBtn->setFixedSize(icon, icon);
    m_row->setSpacing(qRound(0.03 * W));
    placeGroups();
}

// The tail is 0.03 of the page's width; the bubble stands beside it on the state's side.
QRectF WordBtn::bubbleRect() const {
    const double tail = 0.03 * m_W;
    // STATE_RIGHT puts the tail on the left and STATE_LEFT puts it on the right. With a page and
    // widget both 400 wide, STATE_RIGHT gives a bubble from 20 + 12 = 32 to 380.
    const double left = 0.05 * m_W + (m_state == STATE_RIGHT ? tail : 0);
    const double right = width() - 0.05 * m_W - (m_state == STATE_LEFT ? tail : 0);
    // The half pixel at top and bottom keeps the 1 pixel border, which is drawn centred on the
    // outline, inside the widget.
    return QRectF(left, 0.5, right - left, height() - 1.0);
}

void WordBtn::placeGroups() {
    const double tail = 0.03 * m_W;
    const int pad = qRound(0.04 * m_W);
    // The bubble's edge plus padding: for a page 400 wide in STATE_RIGHT the left margin is 32 +
    // 16 = 48 and the right one 20 + 16 = 36, so the texts never run under the tail.
    const int left = qRound(0.05 * m_W + (m_state == STATE_RIGHT ? tail : 0)) + pad;
    const int right = qRound(0.05 * m_W + (m_state == STATE_LEFT ? tail : 0)) + pad;
    m_row->setContentsMargins(left, qRound(0.014 * m_H), right, qRound(0.014 * m_H));
}

void WordBtn::tapped() {
    CustomPlayMp3::getStance().playMp3(m_data);
}

void WordBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = bubbleRect();
    const double r = 0.03 * m_W;
    const double tail = 0.03 * m_W;
    QPainterPath path;
    path.addRoundedRect(body, r, r);
    // The tail's 10 x 10 box, scaled to the tail's size, at the bubble's bottom corner.
    const double k = tail / 10.0;
    QPainterPath t;
    if (m_state == STATE_RIGHT) {
        // The top left of the tail's box, which here lies wholly outside the bubble and ends level
        // with its bottom edge.
        const QPointF o(body.left() - tail, body.bottom() - tail);
        t.moveTo(o + QPointF(10 * k, 0));
        t.lineTo(o + QPointF(0, 10 * k));
        t.lineTo(o + QPointF(10 * k, 10 * k));
        // Square the bubble's corner where the tail joins it.
        t.addRect(QRectF(body.left(), body.bottom() - r, r, r));
    } else {
        // The mirror case: the box starts at the bubble's right edge and its point reaches
        // outwards to the right.
        const QPointF o(body.right(), body.bottom() - tail);
        t.moveTo(o);
        t.lineTo(o + QPointF(0, 10 * k));
        t.lineTo(o + QPointF(10 * k, 10 * k));
        t.addRect(QRectF(body.right() - r, body.bottom() - r, r, r));
    }
    t.closeSubpath();
    // Uniting the shapes gives a single outline, so the border runs round bubble and tail together
    // instead of crossing where they meet.
    path = path.united(t);
    p.setPen(QPen(Style::wordBubbleBorder, 1));
    p.setBrush(isPressed() ? Style::wordBubblePressed : Style::wordBubble);
    p.drawPath(path);
}
