#include "textbook/HomePageRender.h"

#include "platform/Platform.h"
#include "shell/CoverPicture.h"
#include "shell/Style.h"
#include "shell/ViewNavigator.h"
#include "textbook/ClassListView.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// A move of the pointer farther than this between press and release is a drag, not a tap.
constexpr int kTapSlop = TouchScrollArea::tapSlop();

ViewNavigator* navigatorOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* v = dynamic_cast<NavigatorView*>(p); v && v->navigator()) return v->navigator();
    return ViewNavigator::instance();
}

// The welcome banner at the top of the home list.
class Banner : public QWidget {
public:
    explicit Banner(QWidget* parent) : QWidget(parent) {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, Style::primary);
        g.setColorAt(1, Style::homeBannerEnd);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        const double r = height() * 0.12;
        p.drawRoundedRect(QRectF(rect()), r, r);
        // Two soft circles as decoration.
        p.setBrush(QColor(255, 255, 255, 28));
        p.drawEllipse(QPointF(width() * 0.88, height() * 0.15), height() * 0.55, height() * 0.55);
        p.drawEllipse(QPointF(width() * 0.72, height() * 1.05), height() * 0.38, height() * 0.38);
    }
};
} // namespace

// ---- HomePageRender ----------------------------------------------------------------------

HomePageRender::HomePageRender(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("HomePageRender"));
    setCursor(Qt::PointingHandCursor);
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
    const QRectF card = QRectF(rect()).adjusted(0, 0, 0, -3);
    const double radius = qMin(width(), height()) * 0.08;
    // Shadow, then the card.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 40, 80, 22));
    p.drawRoundedRect(card.translated(0, 3), radius, radius);
    p.setBrush(Style::card);
    p.drawRoundedRect(card, radius, radius);

    QPainterPath clip;
    clip.addRoundedRect(card, radius, radius);
    p.setClipPath(clip);
    const QRect pic = pictureRect();
    const qreal ratio = devicePixelRatioF();
    if (!m_pictureFile.isEmpty() && m_scaled.size() != pic.size() * ratio) {
        // Cover the picture rectangle, cropping the middle of the picture; read at that size.
        QImage image = CoverPicture::loadCropped(m_pictureFile, pic.size() * ratio);
        if (image.isNull()) m_pictureFile.clear(); // not readable: drawn without it from now on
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
    const QString shownTitle = tm.elidedText(title, Qt::ElideRight, textBox.width());
    if (m_shape == Shape::Wide) {
        // Title and subtitle centred as a block beside the picture.
        const QFontMetricsF sm(subFont);
        const QRectF subBounds = sm.boundingRect(textBox, Qt::TextWordWrap, sub);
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
        p.drawPolyline(QPolygonF(
            {c + QPointF(-d * 0.1, -d * 0.2), c + QPointF(d * 0.12, 0), c + QPointF(-d * 0.1, d * 0.2)}));
    } else {
        p.drawText(QRectF(textBox.left(), textBox.top(), textBox.width(), tm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, shownTitle);
        p.setFont(subFont);
        p.setPen(Style::textMuted);
        const QFontMetricsF sm(subFont);
        p.drawText(
            QRectF(textBox.left(), textBox.top() + tm.height() * 1.2, textBox.width(), sm.height() * 2.3),
            Qt::TextWordWrap, sub);
    }
}

void HomePageRender::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    m_pressed = true;
    m_pressAt = e->globalPosition().toPoint();
}

void HomePageRender::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    const QPoint moved = e->globalPosition().toPoint() - m_pressAt;
    if (moved.manhattanLength() > kTapSlop || !rect().contains(e->position().toPoint())) return;
    open();
}

NavigatorView* HomePageRender::screenFor(const HomeSection& section, Value* data) {
    const QString type = section.type();
    *data = Value();
    if (type == HomeSection::PHONETICS) return ScreenRegistry::create(QStringLiteral("KanaView"));
    if (type == HomeSection::BOOK) {
        *data = Value(section.ac());
        return new ClassListView;
    }
    if (type == HomeSection::GRAMMAR_VIDEOS) {
        *data = Value(section.ac());
        return ScreenRegistry::create(QStringLiteral("TestCarouselLayoutView"));
    }
    return nullptr;
}

void HomePageRender::open() {
    Value data;
    NavigatorView* screen = screenFor(m_section, &data);
    if (!screen) return;
    ViewNavigator* nav = navigatorOf(this);
    if (!nav) {
        delete screen;
        return;
    }
    nav->pushView(screen, data);
}

// ---- HomePageList ------------------------------------------------------------------------

HomePageList::HomePageList(QWidget* parent) : TouchScrollArea(parent) {
    setObjectName(QStringLiteral("homePageList"));
    content()->setObjectName(QStringLiteral("homeContent"));
    m_banner = new Banner(content());
    m_banner->setObjectName(QStringLiteral("homeBanner"));
    m_hello = new QLabel(QStringLiteral("Bonjour !"), m_banner);
    m_hello->setObjectName(QStringLiteral("hello"));
    m_helloSub = new QLabel(QStringLiteral("你好！每天十分钟，轻松学法语"), m_banner);
    m_helloSub->setObjectName(QStringLiteral("helloSub"));
    for (QLabel* l : {m_hello, m_helloSub}) {
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void HomePageList::setSections(const ArrayPtr& sections) {
    m_sections = sections;
    qDeleteAll(m_renders);
    m_renders.clear();
    for (const HomeSection& s : recordsOf<HomeSection>(sections)) {
        auto* r = new HomePageRender(content());
        r->setData(s);
        r->show();
        m_renders.append(r);
    }
    layoutContent();
}

void HomePageList::setFooter(QWidget* footer) {
    m_footer = footer;
    if (footer) footer->setParent(content());
    layoutContent();
}

void HomePageList::resizeEvent(QResizeEvent* e) {
    TouchScrollArea::resizeEvent(e);
    layoutContent();
}

void HomePageList::layoutContent() {
    const int W = viewport()->width();
    if (W <= 0) return;
    // Phones get two columns; wider screens three, with type kept to a phone's scale.
    const int columns = W >= 600 ? 3 : 2;
    const double unit = Style::phoneUnit(W, height());
    const double margin = 0.04 * W;
    const double cw = W - 2 * margin;
    const double gap = 0.03 * unit;
    double y = margin * 0.8;

    const int bannerH = qRound(unit * 0.27);
    m_banner->setGeometry(qRound(margin), qRound(y), qRound(cw), bannerH);
    m_hello->setFont(Style::lessonFont(qMax(20.0, unit * 0.08), true));
    m_hello->setGeometry(qRound(unit * 0.065), qRound(bannerH * 0.18), qRound(cw * 0.86),
                         qRound(bannerH * 0.38));
    m_helloSub->setFont(Style::font(qMax(12.0, unit * 0.037)));
    m_helloSub->setGeometry(qRound(unit * 0.065), qRound(bannerH * 0.58), qRound(cw * 0.86),
                            qRound(bannerH * 0.24));
    y += bannerH + gap;

    // Tiles fill the columns row by row; when they do not come out even, the first tile
    // takes the spare columns of the first row and shows its picture beside its caption.
    const int n = int(m_renders.size());
    const double tileW = (cw - (columns - 1) * gap) / columns;
    const int tileH = qRound(tileW * 1.22);
    const int spare = n % columns;
    int col = 0;
    for (int i = 0; i < n; ++i) {
        HomePageRender* r = m_renders.at(i);
        int span = 1;
        if (i == 0 && spare != 0) span = columns - spare + 1;
        const double w = span * tileW + (span - 1) * gap;
        const int h = span == columns ? qRound(tileH * 0.78) : tileH;
        r->setShape(span > 1 ? HomePageRender::Shape::Wide : HomePageRender::Shape::Tile);
        r->setGeometry(qRound(margin + col * (tileW + gap)), qRound(y), qRound(w), h);
        col += span;
        if (col >= columns || i == n - 1) {
            y += h + gap;
            col = 0;
        }
    }
    if (m_footer) {
        const int fh = qRound(0.12 * unit);
        m_footer->setGeometry(qRound(margin), qRound(y), qRound(cw), fh);
        y += fh;
    }
    y += bottomSpace() + margin;
    content()->resize(W, qMax(qRound(y), viewport()->height()));
}
