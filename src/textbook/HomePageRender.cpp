/*
 * Paints one section of the home list as a card with picture, title and subtitle, and opens the
 * section's screen on a tap. setData() and setShape() drop the scaled picture, as does a resize,
 * and paintEvent() loads it again when it next needs it. A tap runs open(), which asks screenFor()
 * for the screen and its data and pushes them on the navigator found for this widget. Section
 * kinds without a screen do not react.
 */
#include "textbook/HomePageRender.h"

#include "platform/Platform.h"
#include "shell/CardPainter.h"
#include "shell/CoverPicture.h"
#include "shell/ScreenRegistry.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "shell/ViewNavigator.h"
#include "textbook/ClassListView.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// Climbs from the widget through its parents to the nearest NavigatorView that has a navigator,
// and falls back to the shared instance, which open() still checks for null.
ViewNavigator* navigatorOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* v = dynamic_cast<NavigatorView*>(p); v && v->navigator()) return v->navigator();
    return ViewNavigator::instance();
}
} // namespace

HomePageRender::HomePageRender(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("HomePageRender"));
    setCursor(Qt::PointingHandCursor);
    new TapTracker(this, [this] { open(); });
}

void HomePageRender::setData(const HomeSection& section) {
    m_section = section;
    m_pictureFile = section.source().isEmpty() ? QString() : Platform::package().filePath(section.source());
    m_scaled = QPixmap();
    setAccessibleName(section.title());
    update();
}

void HomePageRender::setShape(Shape shape) {
    m_shape = shape;
    m_scaled = QPixmap();
    update();
}

QRect HomePageRender::pictureRect() const {
    // A wide card of 400 x 170 gets a picture 220 wide, the smaller of 220 and 221; the height
    // term keeps a low card's picture from growing too broad. A tile of 178 x 217 gets one 130
    // high.
    if (m_shape == Shape::Wide) return QRect(0, 0, qRound(qMin(width() * 0.55, height() * 1.3)), height());
    return QRect(0, 0, width(), qRound(height() * 0.6));
}

void HomePageRender::resizeEvent(QResizeEvent*) {
    m_scaled = QPixmap();
}

void HomePageRender::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The bottom 3 pixels stay outside the card, matching the shadow depth given to CardPainter.
    const QRectF card = QRectF(rect()).adjusted(0, 0, 0, -3);
    const double radius = qMin(width(), height()) * 0.08;
    CardPainter::paint(p, card, radius, Style::card, Style::tileShadow, 3);

    QPainterPath clip;
    clip.addRoundedRect(card, radius, radius);
    // Clipping to the card's outline rounds the picture's outer corners as well.
    p.setClipPath(clip);
    const QRect pic = pictureRect();
    const qreal ratio = devicePixelRatioF();
    // Sizes are compared in device pixels: at ratio 2 a picture area of 178 x 130 needs 356 x 260.
    // While they match, repaints reuse the pixmap and do not read the file.
    if (!m_pictureFile.isEmpty() && m_scaled.size() != pic.size() * ratio) {
        // Cover the picture rectangle, cropping the middle of the picture; read at that size.
        QImage image = CoverPicture::loadCropped(m_pictureFile, pic.size() * ratio);
        if (image.isNull()) m_pictureFile.clear(); // not readable: drawn without it from now on
        // With the ratio set, the 356 x 260 pixels are drawn 178 x 130 large, sharp on a dense
        // screen.
        image.setDevicePixelRatio(ratio);
        m_scaled = QPixmap::fromImage(std::move(image));
    }
    if (!m_scaled.isNull()) {
        p.drawPixmap(pic.topLeft(), m_scaled);
    } else {
        p.fillRect(pic, Style::divider);
    }
    p.setClipping(false);

    const QString title = m_section.title();
    const QString sub = m_section.subtitle();
    QRectF textBox;
    double titleSize;
    if (m_shape == Shape::Wide) {
        const double pad = width() * 0.045;
        textBox = QRectF(pic.right() + pad, pad, width() - pic.width() - 2 * pad, card.height() - 2 * pad);
        // The title size is bounded by both dimensions: at 400 x 170 the width allows 20.8 and the
        // height 18.7, so 18.7 is used. It never falls below 15.
        titleSize = qMax(15.0, qMin(width() * 0.052, height() * 0.11));
    } else {
        const double pad = width() * 0.08;
        textBox = QRectF(pad, pic.bottom() + pad * 0.7, width() - 2 * pad,
                         card.height() - pic.height() - pad * 1.2);
        titleSize = qMax(14.0, width() * 0.085);
    }
    const QFont titleFont = Style::font(titleSize, true);
    const QFont subFont = Style::font(titleSize * 0.74);
    const QFontMetricsF tm(titleFont);
    p.setPen(Style::text);
    p.setFont(titleFont);
    // The title is kept to one line and cut with an ellipsis; only the subtitle wraps.
    const QString shownTitle = tm.elidedText(title, Qt::ElideRight, textBox.width());
    if (m_shape == Shape::Wide) {
        // Title and subtitle centred as a block beside the picture.
        const QFontMetricsF sm(subFont);
        // The wrapped subtitle has to be measured first, because its height decides where the
        // centred block starts.
        const QRectF subBounds = sm.boundingRect(textBox, Qt::TextWordWrap, sub);
        // The gap of 0.35 title heights matches the 1.35 used for drawing the subtitle: a title 20
        // high and a subtitle 30 high make a block of 57, with the subtitle starting 27 below its
        // top. Without a subtitle the block is the title alone.
        const double block = tm.height() + (sub.isEmpty() ? 0 : tm.height() * 0.35 + subBounds.height());
        const double top = textBox.top() + (textBox.height() - block) / 2;
        p.drawText(QRectF(textBox.left(), top, textBox.width(), tm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, shownTitle);
        p.setFont(subFont);
        p.setPen(Style::textMuted);
        p.drawText(QRectF(textBox.left(), top + tm.height() * 1.35, textBox.width(), subBounds.height() + 2),
                   Qt::TextWordWrap, sub);
        // A round arrow that says "tap to open".
        const double d = titleSize * 1.6;
        const QRectF dot(card.right() - d - width() * 0.04, card.bottom() - d - width() * 0.04, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(Style::accent);
        p.drawEllipse(dot);
        QPen arrow(Qt::white, qMax(2.0, d * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(arrow);
        const QPointF c = dot.center();
        // Three points around the centre form the arrow head: for d = 30 they are (-3, -6), (3.6,
        // 0) and (-3, 6).
        p.drawPolyline(QPolygonF(
            {c + QPointF(-d * 0.1, -d * 0.2), c + QPointF(d * 0.12, 0), c + QPointF(-d * 0.1, d * 0.2)}));
    } else {
        p.drawText(QRectF(textBox.left(), textBox.top(), textBox.width(), tm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, shownTitle);
        p.setFont(subFont);
        p.setPen(Style::textMuted);
        const QFontMetricsF sm(subFont);
        // The height of 2.3 lines leaves room for two lines of subtitle.
        p.drawText(
            QRectF(textBox.left(), textBox.top() + tm.height() * 1.2, textBox.width(), sm.height() * 2.3),
            Qt::TextWordWrap, sub);
    }
}

// Creates a new screen that the caller must push or delete, and writes through data in every case,
// so data must not be null. Phonetics gets an empty value, books and grammar videos get the
// section's list, and any other type returns null.
NavigatorView* HomePageRender::screenFor(const HomeSection& section, Value* data) {
    const QString type = section.type();
    *data = Value();
    if (type == HomeSection::PHONETICS) return ScreenRegistry::create(ScreenRegistry::kKanaView);
    if (type == HomeSection::BOOK) {
        *data = Value(section.ac());
        return new ClassListView;
    }
    if (type == HomeSection::GRAMMAR_VIDEOS) {
        *data = Value(section.ac());
        return ScreenRegistry::create(ScreenRegistry::kTestCarouselLayoutView);
    }
    return nullptr;
}

void HomePageRender::open() {
    Value data;
    NavigatorView* screen = screenFor(m_section, &data);
    if (!screen) return;
    ViewNavigator* nav = navigatorOf(this);
    if (!nav) {
        // Without a navigator nothing takes the new screen over, so it is deleted here.
        delete screen;
        return;
    }
    nav->pushView(screen, data);
}
