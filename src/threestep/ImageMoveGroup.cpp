/*
 * Slides pictures with two holders that take turns. move() sends the centre one out and the
 * waiting one in, and moveEnded() swaps the two pointers once both effects have finished, so
 * image1 is not always the centre. m_pending counts effects still running and is what isMoving()
 * reads; move() itself does not test it and expects no move to be under way. Presses, taps, swipes
 * and the end of a move leave through callbacks, each of which may be unset.
 */
#include "threestep/ImageMoveGroup.h"

#include "shell/MoveEffect.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "threestep/ImageStateButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

using namespace ThreeStep;

namespace {
// Shared by both effects, so the two pictures travel together as one strip.
constexpr int kMoveMs = 400;
}

ImageMoveGroup::ImageMoveGroup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ImageMoveGroup"));
    image1 = new PictureBox(this);
    image1->setObjectName(QStringLiteral("image1"));
    image2 = new PictureBox(this);
    image2->setObjectName(QStringLiteral("image2"));
    m_centre = image1;
    m_waiting = image2;
    m_move1 = new MoveEffect(image1, kMoveMs);
    m_move2 = new MoveEffect(image2, kMoveMs);
    for (MoveEffect* m : {m_move1, m_move2})
        m->addEventListener(Effect::EFFECT_END, [this](Event&) { moveEnded(); });

    tipButton = new CustomTip(
        {QStringLiteral("Asset/phoneticPlay/tip.png"), QStringLiteral("Asset/phoneticPlay/tipOpen.png")},
        this);
    tipButton->setObjectName(QStringLiteral("tipButton"));
    tipButton->onTap = [this] {
        if (onTipTap) onTipTap();
    };
    tipButton->hide();
    tipGroup = new QWidget(this);
    tipGroup->setObjectName(QStringLiteral("tipGroup"));
    tipGroup->setStyleSheet(
        QStringLiteral("#tipGroup { background: rgba(255,255,255,235); border-radius: 10px; }"));
    m_tipScroll = new QScrollArea(tipGroup);
    m_tipScroll->setFrameShape(QFrame::NoFrame);
    m_tipScroll->setWidgetResizable(true);
    // Without this the viewport would paint its own background over the panel's translucent white.
    m_tipScroll->viewport()->setAutoFillBackground(false);
    tipLable = new QLabel;
    tipLable->setWordWrap(true);
    tipLable->setTextFormat(Qt::PlainText);
    tipLable->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tipLable->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::text)));
    m_tipScroll->setWidget(tipLable);
    tipGroup->hide();
    // The open panel is a tap area of the tip too: a tap on it closes the tip.
    new TapTracker(tipGroup, [this] {
        if (onTipTap) onTipTap();
    });
}

ImageMoveGroup::~ImageMoveGroup() {
    // The effects go while the holders they move still exist; child widgets are deleted later, in
    // the QWidget destructor.
    delete m_move1;
    delete m_move2;
}

// A 400 x 900 screen has the ratio 2.25 and gives 400; a 600 x 800 one has 1.33 and gives 424.
double ImageMoveGroup::pagerWidth(double screenWidth, double screenHeight) {
    return screenHeight / screenWidth >= 2.16 ? screenWidth : 0.53 * screenHeight;
}

void ImageMoveGroup::showCentre(const QString& image) {
    m_centre->setAddress(image);
}

QString ImageMoveGroup::centreImage() const {
    return m_centre->source();
}

bool ImageMoveGroup::isMoving() const {
    return m_pending > 0;
}

void ImageMoveGroup::move(const QString& direction, const QString& image) {
    const int w = width();
    // Any direction other than "left" counts as from the right. At width 300 the waiting holder
    // then starts at 300 and ends at 0, while the centre one goes to -300.
    const bool fromRight = direction != QLatin1String("left");
    m_waiting->setAddress(image);
    m_waiting->move(fromRight ? w : -w, 0);
    m_waiting->show();
    // Targets are set anew for each move because the holders swap roles after every finished one.
    m_move1->setTarget(m_centre);
    m_move1->setXTo(fromRight ? -w : w);
    m_move2->setTarget(m_waiting);
    m_move2->setXTo(0);
    // Set before play(), so an end reported at once is already counted.
    m_pending = 2;
    m_move1->play();
    m_move2->play();
}

void ImageMoveGroup::moveEnded() {
    // The first end only takes the count from 2 to 1. An end that arrives after clearImageMove()
    // finds 0 and is ignored.
    if (m_pending <= 0 || --m_pending > 0) return;
    std::swap(m_centre, m_waiting);
    // After the swap m_waiting is the picture that slid out. The callback comes last, so its
    // receiver finds the holders settled and may start another move.
    m_waiting->setSource(QString());
    m_waiting->hide();
    if (onMovingOver) onMovingOver();
}

void ImageMoveGroup::clearImageMove() {
    // Zeroed before the stops, so an end event they might send cannot swap the holders or call
    // onMovingOver.
    m_pending = 0;
    m_move1->stop();
    m_move2->stop();
    image1->setSource(QString());
    image2->setSource(QString());
    placeHolders();
}

void ImageMoveGroup::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_pressed = true;
    m_pressAt = event->position().toPoint();
    if (onPress) onPress();
}

void ImageMoveGroup::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed || event->button() != Qt::LeftButton) return;
    m_pressed = false;
    const QPoint d = event->position().toPoint() - m_pressAt;
    // A swipe needs more than three tap allowances sideways and more sideways than vertical
    // travel; leftward gives -1. A drag of two allowances is too long for a tap and too short for
    // a swipe, so it reports nothing.
    if (std::abs(d.x()) > 3 * Style::tapAllowance && std::abs(d.x()) > std::abs(d.y())) {
        if (onSwipe) onSwipe(d.x() < 0 ? -1 : 1);
    } else if (d.manhattanLength() <= Style::tapAllowance && rect().contains(event->position().toPoint())) {
        if (onTap) onTap();
    }
}

// The waiting holder is parked just beyond the right edge, out of sight.
void ImageMoveGroup::placeHolders() {
    m_centre->setGeometry(0, 0, width(), height());
    m_waiting->setGeometry(width(), 0, width(), height());
}

void ImageMoveGroup::resizeEvent(QResizeEvent*) {
    // Placing the holders during a move would pull them away from the running effects.
    if (!isMoving()) placeHolders();
    const int w = width(), h = height();
    const int side = int(0.14 * w);
    tipButton->setGeometry(w - side - int(0.03 * w), int(0.03 * w), side, side);
    // Starts below the button: at w 400 the button ends at 68 and the panel begins at 80. Taking
    // side off the height keeps the panel's bottom independent of the button's size.
    tipGroup->setGeometry(int(0.06 * w), int(0.06 * w) + side, int(0.88 * w), int(0.7 * h) - side);
    m_tipScroll->setGeometry(tipGroup->rect().adjusted(10, 10, -10, -10));
    tipLable->setFont(Style::font(qMax(12.0, 0.045 * w)));
}

void ImageMoveGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBackground);
}
