/*
 * Grades a built sentence against the right one and shows the outcome on a painted card. The grade
 * string from ListWordCore drives the look: it selects the band colour, the caption and the
 * picture file. Taps on the two buttons leave through one reused event, and what the second button
 * reports follows from the picture it currently shows. Child widgets are placed as fractions of
 * the panel's size, matched to the band that the paint code draws.
 */
#include "threestep/WordEstimateGroup.h"

#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "threestep/CustomEvent.h"
#include "threestep/ListWordCore.h"

#include <QLabel>
#include <QPainter>

using namespace ThreeStep;

namespace {

struct GradeLook {
    const char* grade;
    QRgb colour;
    const char* caption;
};
// Looked up by exact grade text. The same text also forms the picture's file name in
// estimatePicture(), so a new grade needs a row here and a PNG of that name.
const GradeLook kGrades[] = {
    {"veryGood", 0x00CC33, "太棒了！"},      {"good", 0x006699, "很好！"},
    {"noBad", 0x3399FF, "还不错！"},         {"bad", 0xFF9933, "再听一遍试试！"},
    {"veryBad", 0xFF0000, "还没有选词哦！"},
};

// Mouse events pass through the label, so a tap on a button's caption reaches the button below it.
// Plain text format shows any markup in a sentence literally.
QLabel* makeLabel(QWidget* parent, double px, const QColor& colour) {
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setFont(Style::font(px));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Style::css(colour)));
    return l;
}

} // namespace

QColor WordEstimateGroup::colorOf(const QString& grade) {
    for (const GradeLook& g : kGrades)
        if (grade == QLatin1String(g.grade)) return QColor::fromRgb(g.colour);
    // fromRgb(QRgb) ignores the alpha byte, so 0 is opaque black and the table's colours need no
    // alpha either.
    return QColor::fromRgb(0);
}

QString WordEstimateGroup::captionOf(const QString& grade) {
    for (const GradeLook& g : kGrades)
        if (grade == QLatin1String(g.grade)) return QString::fromUtf8(g.caption);
    return {};
}

WordEstimateGroup::WordEstimateGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("estimateGroup"));
    answer = makeLabel(this, 18, Style::text);
    answer->setObjectName(QStringLiteral("answer"));
    yourAnswer = makeLabel(this, 16, Style::textMuted);
    yourAnswer->setObjectName(QStringLiteral("yourAnswer"));
    statePicture = new PictureBox(this);
    statePicture->setObjectName(QStringLiteral("statePicture"));
    stateLabel = makeLabel(this, 18, Qt::white);

    // Builds a button widget and hands its picture and caption back through the reference
    // parameters, so that resizeEvent() and setNextImg() can reach them later.
    const auto button = [this](const QString& name, const QString& caption, PictureBox*& picture,
                               QLabel*& label) {
        auto* b = new QWidget(this);
        b->setObjectName(name);
        b->setCursor(Qt::PointingHandCursor);
        picture = new PictureBox(b);
        label = makeLabel(b, 14, Style::text);
        label->setText(caption);
        return b;
    };
    wordReplay =
        button(QStringLiteral("wordReplay"), QStringLiteral("再听一遍"), m_replayPicture, m_replayCaption);
    m_replayPicture->setSource(kReplayPicture);
    wordNext = button(QStringLiteral("wordNext"), QStringLiteral("下一句"), m_nextBox, m_nextCaption);
    new TapTracker(wordReplay, [this] { send(QStringLiteral("wordReplay")); });
    // The message is chosen at the moment of the tap, so setNextImg() can switch the button
    // between next and finish without a new handler.
    new TapTracker(wordNext, [this] {
        send(m_nextPicture == kFinishPicture ? QStringLiteral("wordFinish") : QStringLiteral("wordNext"));
    });
    // Has to come after the next button is built, because it writes to m_nextBox and
    // m_nextCaption.
    setNextImg(QStringLiteral("next"));
}

// Defined here, where CustomEvent is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
WordEstimateGroup::~WordEstimateGroup() = default;

QString WordEstimateGroup::startContrast(const QString& correct, const QString& given,
                                         const QString& chinese) {
    const QString g = ListWordCore::grade(correct, given);
    answer->setText(correct + u'\n' + chinese);
    yourAnswer->setText(given);
    estimatePicture(g);
    return g;
}

// Can be called without startContrast(), in which case both answer texts stay as they were. The
// band colour is applied in paintEvent(), hence the update().
void WordEstimateGroup::estimatePicture(const QString& grade) {
    m_grade = grade;
    m_backColor = colorOf(grade);
    statePicture->setSource(kPictureFolder + grade + QStringLiteral(".png"));
    stateLabel->setText(captionOf(grade));
    update();
}

void WordEstimateGroup::setNextImg(const QString& kind) {
    m_nextPicture = kind == QLatin1String("next") ? kNextPicture : kFinishPicture;
    m_nextBox->setSource(m_nextPicture);
    m_nextCaption->setText(m_nextPicture == kNextPicture ? QStringLiteral("下一句") : QStringLiteral("完成"));
}

// The event is made on the first tap and used again for later ones, so a listener that needs the
// value afterwards should copy it.
void WordEstimateGroup::send(const QString& what) {
    if (!m_event) m_event = std::make_unique<CustomEvent>(CustomEvent::END_WORD_CHOOSE);
    m_event->endWordChoose = what;
    dispatchEvent(*m_event);
}

void WordEstimateGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Style::card);
    const double r = 0.04 * width();
    p.drawRoundedRect(QRectF(rect()), r, r);
    // The grade band along the top.
    p.setBrush(m_backColor);
    p.drawRoundedRect(QRectF(0, 0, width(), 0.3 * height()), r, r);
    // Squares off the band's lower corners, which the rounded rectangle above left curved. For a
    // panel 300 wide and 400 high, r is 12, the band ends at 120 and this strip covers 108 to 120.
    p.drawRect(QRectF(0, 0.3 * height() - r, width(), r));
}

void WordEstimateGroup::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    const int pic = int(0.2 * h);
    // Picture and caption together stay within the top 0.3 of the height, the band painted in
    // paintEvent(); change these fractions together with that one.
    statePicture->setGeometry((w - pic) / 2, int(0.02 * h), pic, pic);
    stateLabel->setGeometry(0, int(0.22 * h), w, int(0.08 * h));
    answer->setGeometry(int(0.05 * w), int(0.33 * h), int(0.9 * w), int(0.22 * h));
    yourAnswer->setGeometry(int(0.05 * w), int(0.56 * h), int(0.9 * w), int(0.14 * h));
    const int bw = int(0.3 * w), bh = int(0.24 * h);
    wordReplay->setGeometry(int(0.12 * w), h - bh - int(0.02 * h), bw, bh);
    wordNext->setGeometry(w - bw - int(0.12 * w), h - bh - int(0.02 * h), bw, bh);
    for (QWidget* b : {wordReplay, wordNext}) {
        // The picture is a square of 0.7 of the button's height and the caption gets the rest: a
        // button 96 high gives 67 and 29.
        const int side = int(0.7 * bh);
        auto* picture = b == wordReplay ? m_replayPicture : m_nextBox;
        auto* caption = b == wordReplay ? m_replayCaption : m_nextCaption;
        picture->setGeometry((bw - side) / 2, 0, side, side);
        caption->setGeometry(0, side, bw, bh - side);
    }
}
