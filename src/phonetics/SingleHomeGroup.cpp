/*
 * Builds one chapter's heading, level buttons and mascot in the constructor, then only moves them
 * when the widget is resized. Building fills each button and registers it with the shared
 * PControlData; placing takes the offsets from RoadLayout and turns them into pixels around the
 * centre column. Painting draws the heading band and a dotted line through the buttons' current
 * geometry, so it depends on the placing having run first.
 */
#include "phonetics/SingleHomeGroup.h"

#include "core/Config.h"
#include "phonetics/HomeButton.h"
#include "phonetics/HomeImg.h"
#include "phonetics/PControlData.h"
#include "phonetics/RoadLayout.h"
#include "shell/Style.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
// The band of the heading, and where the first button row starts, as shares of H.
constexpr double kHeadTop = 0.03;
constexpr double kHeadHeight = 0.1;
constexpr double kFirstRow = 0.17;
// A level button's box: shares of H.
constexpr double kButtonW = 0.092;
constexpr double kButtonH = 0.072;
// The mascot's side, a share of W.
constexpr double kMascotSide = 0.2;
} // namespace

// A direction other than "left" is stored as "right", so later comparisons meet just these two
// values. The labels and the button group must exist before build(), which parents the buttons to
// the group and ends by placing everything.
SingleHomeGroup::SingleHomeGroup(const RoadChapter& chapter, const QString& animal, const QString& direction,
                                 const QColor& topColor, const QColor& backColor, QWidget* parent)
    : DispatcherWidget(parent), m_data(chapter), m_animal(animal),
      m_direction(direction == RoadLayout::LEFT ? RoadLayout::LEFT : RoadLayout::RIGHT), m_topColor(topColor),
      m_backColor(backColor) {
    setObjectName(QStringLiteral("SingleHomeGroup"));
    m_numLabel = new QLabel(m_data.numClass(), this);
    m_numLabel->setObjectName(QStringLiteral("numClass"));
    m_titleLabel = new QLabel(m_data.title(), this);
    m_titleLabel->setObjectName(QStringLiteral("titleStr"));
    for (QLabel* l : {m_numLabel, m_titleLabel}) {
        // Plain text shows markup characters in a title as they are, and the mouse attribute lets
        // taps pass through the labels.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }
    // Created after the labels, so it is stacked above them; it covers the whole stretch.
    m_btnGroup = new QWidget(this);
    m_btnGroup->setObjectName(QStringLiteral("btnGroup"));
    build();
}

// Meant for a single call: a second one would append the buttons again and register them twice.
void SingleHomeGroup::build() {
    PControlData& control = PControlData::getInstance();
    const QList<RoadLevel> levels = m_data.levels();
    const int n = int(levels.size());
    // Only the level index is used here, and it does not depend on the sizes passed; layoutParts()
    // asks again for the position with the real width.
    const std::optional<RoadLayout::MascotPlace> mascot =
        RoadLayout::mascotPlace(n, m_direction, Config::screenWidth(), Config::screenHeight());
    m_mascotLevel = mascot ? mascot->beforeLevel : -1;

    for (int k = 0; k < n; ++k) {
        const RoadLevel& level = levels.at(k);
        if (k == m_mascotLevel) {
            // The mascot stands just before the button that brings it, under it in drawing.
            m_imgGroup = new HomeImg(m_btnGroup);
            m_imgGroup->setObjectName(m_direction == RoadLayout::LEFT ? QStringLiteral("oneImg")
                                                                      : QStringLiteral("twoImg"));
            m_imgGroup->imgData = Object::create();
            m_imgGroup->imgData->set(QStringLiteral("type"), QStringLiteral("img"));
            m_imgGroup->imgData->set(QStringLiteral("contentType"), m_data.type());
            m_imgGroup->imgData->set(QStringLiteral("num"), m_data.num());
            m_imgGroup->imgData->set(QStringLiteral("taskFinish"), m_data.taskFinish());
            // rgb() carries the alpha in its top byte; the mask drops it, so 0xFFF99C23 is stored
            // as 0xF99C23.
            m_imgGroup->imgData->set(QStringLiteral("topColor"), double(m_topColor.rgb() & 0xFFFFFF));
            m_imgGroup->setImgUrl(RoadLayout::mascotPicture(m_animal));
        }
        auto* button = new HomeButton(m_btnGroup);
        if (level.isLast()) control.setLasetBtn(button);
        button->btnData = level;
        if (k == n - 1 && level.btnState() == RoadLevel::HAD_LEARN) setTaskFinish();
        // A book level shows its title as text; the others get a face picture, whose path is empty
        // for types facePicture() does not know.
        if (level.type() == RoadLevel::BOOK)
            button->showStr = level.showTitle();
        else
            button->modelImg = RoadLayout::facePicture(level.type(), m_animal);
        button->topColor = m_topColor;
        button->backColor = m_backColor;
        m_buttons.append(button);
        // The data, face and colours are set before these two calls, so the button is already
        // filled when it is refreshed and handed over.
        button->controlBtn();
        control.addBtn(button);
    }
    layoutParts();
}

void SingleHomeGroup::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void SingleHomeGroup::layoutParts() {
    // The screen width stands in while the widget has no width yet. Heights are shares of the
    // screen height, not of the stretch's own, so rows keep their spacing in chapters of any
    // length.
    const double W = width() > 0 ? width() : Config::screenWidth();
    const double H = Config::screenHeight();
    m_btnGroup->setGeometry(0, 0, int(W), height());
    m_numLabel->setFont(Style::font(0.022 * H, true));
    m_titleLabel->setFont(Style::lessonFont(0.03 * H, true));
    const QRect head = QRect(qRound(0.2 * W), qRound(kHeadTop * H), qRound(0.6 * W), qRound(kHeadHeight * H));
    // With H = 1000 the band runs from 30 to 130; the number takes 42 to 76 and the title 74 to
    // 118.
    m_numLabel->setGeometry(head.x(), head.y() + qRound(head.height() * 0.12), head.width(),
                            qRound(head.height() * 0.34));
    m_titleLabel->setGeometry(head.x(), head.y() + qRound(head.height() * 0.44), head.width(),
                              qRound(head.height() * 0.44));

    const int n = int(m_buttons.size());
    const int bw = qRound(kButtonW * H), bh = qRound(kButtonH * H);
    const double centre = W / 2, top = kFirstRow * H;
    for (int k = 0; k < n; ++k) {
        const double x = RoadLayout::buttonX(k, n, m_direction, H);
        const double y = RoadLayout::buttonY(k, H);
        // buttonX() gives the offset of the button's middle, so half the box width is taken off;
        // buttonY() already gives its top edge.
        m_buttons.at(k)->setGeometry(qRound(centre + x - bw / 2.0), qRound(top + y), bw, bh);
    }
    if (m_imgGroup) {
        const auto place = RoadLayout::mascotPlace(n, m_direction, W, H);
        const int side = qRound(kMascotSide * W);
        // The mascot's x is its left edge, with no half width taken off: on a "left" stretch it
        // spans 0.75 W to 0.95 W, on a "right" one 0.2 W to 0.4 W.
        if (place) m_imgGroup->setGeometry(qRound(centre + place->x), qRound(top + place->y), side, side);
    }
}

void SingleHomeGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double W = width(), H = Config::screenHeight();
    // The heading: a rounded band in the chapter's colour over a darker lower edge.
    const QRectF head(0.2 * W, kHeadTop * H, 0.6 * W, kHeadHeight * H);
    // The band repeats the shares used for the labels in layoutParts(); change both together or
    // the text leaves the band. The back colour goes first, shifted down by 0.006 H, so only its
    // lower rim stays visible.
    const double r = head.height() * 0.3;
    p.setPen(Qt::NoPen);
    p.setBrush(m_backColor);
    p.drawRoundedRect(head.translated(0, 0.006 * H), r, r);
    p.setBrush(m_topColor);
    p.drawRoundedRect(head, r, r);

    // The path that links the buttons, drawn as soft dots under them.
    if (m_buttons.size() < 2) return;
    // Button geometry is relative to the button group, which sits at (0, 0) of this widget, so the
    // centres need no conversion. Child widgets are painted after their parent, which keeps the
    // line under the buttons.
    QPainterPath path;
    for (int k = 0; k < m_buttons.size(); ++k) {
        const QPointF c = QRectF(m_buttons.at(k)->geometry()).center();
        if (k == 0)
            path.moveTo(c);
        else
            path.lineTo(c);
    }
    QColor dots = m_topColor;
    dots.setAlpha(70);
    QPen pen(dots, 0.012 * H, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}
