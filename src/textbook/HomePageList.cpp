/*
 * Arranges the banner, the section tiles and the footer inside the scrolled content widget.
 * setSections(), setFooter() and a resize all end in layoutContent(), which recomputes every
 * position from the viewport's width by moving a running y from top to bottom. setBottomSpace()
 * only stores its value, which takes effect at the next layout.
 */
#include "textbook/HomePageList.h"

#include "shell/Style.h"
#include "textbook/HomePageRender.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {
// The welcome banner at the top of the home list.
class Banner : public QWidget {
public:
    explicit Banner(QWidget* parent) : QWidget(parent) {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from the top left to the bottom right corner and is rebuilt from the
        // current size at each paint.
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, Style::primary);
        g.setColorAt(1, Style::homeBannerEnd);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        const double r = height() * 0.12;
        p.drawRoundedRect(QRectF(rect()), r, r);
        // Two soft circles as decoration.
        p.setBrush(QColor(255, 255, 255, 28));
        // At height 100 this circle has radius 55 around y = 15, so it reaches past the top edge
        // and the widget's bounds cut it off.
        p.drawEllipse(QPointF(width() * 0.88, height() * 0.15), height() * 0.55, height() * 0.55);
        p.drawEllipse(QPointF(width() * 0.72, height() * 1.05), height() * 0.38, height() * 0.38);
    }
};
} // namespace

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
        // Presses on the texts go to the banner behind them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void HomePageList::setSections(const ArrayPtr& sections) {
    m_sections = sections;
    // The old tiles are deleted at once, so pointers obtained earlier from renders() are invalid
    // after this call.
    qDeleteAll(m_renders);
    m_renders.clear();
    for (const HomeSection& s : recordsOf<HomeSection>(sections)) {
        auto* r = new HomePageRender(content());
        r->setData(s);
        // A child added to a parent that is already visible stays hidden until it is shown.
        r->show();
        m_renders.append(r);
    }
    layoutContent();
}

void HomePageList::setFooter(QWidget* footer) {
    // Held in a QPointer, which turns null if the footer is destroyed elsewhere; layoutContent()
    // then leaves out its row.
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
    // Without a width nothing can be placed; the resize that brings one runs the layout again.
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
    // Both texts are placed relative to the banner. At height 100 the greeting takes 18 to 56 and
    // the line below it 58 to 82.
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
        // Three columns and 8 tiles leave 2 over, so the first spans 2, shares its row with one
        // tile, and 6 remain for two full rows. With 7 tiles it spans all 3; two columns and 5
        // tiles give a span of 2.
        if (i == 0 && spare != 0) span = columns - spare + 1;
        const double w = span * tileW + (span - 1) * gap;
        // Only a tile filling the whole row is made lower. It has no neighbour, so the tiles of
        // one row are equally high and y can advance by the last one's height.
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
    // The content is at least as high as the viewport, so a short list still fills it.
    content()->resize(W, qMax(qRound(y), viewport()->height()));
}
