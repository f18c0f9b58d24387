// The pictures of the three-step screens (OUTDIR is assets):
//   Asset/classViewAsset/   the lesson screens' tab icons: play, listWord and record, each in
//                           blue (the chosen tab) and white
//   Asset/ListWordAsset/    the word-order step: the five grade faces (veryGood, good, noBad,
//                           bad, veryBad), its buttons (wordReplay, wordNext, wordFinish) and
//                           the play overlay (stop)
//   Asset/phoneticPlay/     the older slide player's buttons (play, pause, repeat, repeatOn,
//                           video) and its key tip (tip, tipOpen)
//   Asset/estimate.png      the stars over the rating prompt
//   Picture/write.png       the mark of a video row that has a web page
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <functional>

// Paints 24 small PNG pictures from vector shapes, so no artwork has to be kept as a source.
// drawStepSet walks a table that pairs a path with a draw function; save gives that function a
// painter on a new transparent square, then hands the finished image to savePicture. All shapes
// use fixed coordinates on a square of kSide, 128, with its centre at (64, 64). Pen and brush
// carry over from one shape to the next inside a picture, so the helpers set their own before they
// draw. A picture has its own painter, so the turned axes of pencil end with it.
bool savePicture(const QImage& image, const QDir& out, const QString& name, const char* format); // main.cpp

namespace {

constexpr int kSide = 128;
const QColor kBlue(0x1F, 0x96, 0xD8);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kOrange(0xFF, 0x99, 0x33);
const QColor kGreen(0x00, 0xCC, 0x33);
const QColor kInk(0x33, 0x33, 0x33);
const QColor kGrey(0x8A, 0x94, 0xA6);

using Draw = std::function<void(QPainter&)>;

bool save(const QDir& root, const QString& path, const Draw& draw) {
    QImage img(kSide, kSide, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the canvas must be cleared before the painter
    // starts.
    img.fill(Qt::transparent);
    {
        // The painter lives in a block of its own: it must have finished with the image before
        // savePicture reads it.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    // The table's path is split in two here: "Asset/ListWordAsset/good.png" gives the folder
    // OUTDIR/Asset/ListWordAsset, made if needed, and the name "good".
    const QString folder = QFileInfo(root.filePath(path)).absolutePath();
    QDir().mkpath(folder);
    return savePicture(img, QDir(folder), QFileInfo(path).completeBaseName(), "PNG");
}

QPen pen(const QColor& c, double w) {
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

void triangle(QPainter& p, const QColor& c, double scale = 1) {
    QPainterPath t;
    // At scale 1, s is 30 and the corners are (40, 34), (97, 64) and (40, 94). The outline has the
    // fill's colour and a round join, which softens the corners and adds 3 units on all sides.
    const double s = 30 * scale;
    t.moveTo(64 - 0.8 * s, 64 - s);
    t.lineTo(64 + 1.1 * s, 64);
    t.lineTo(64 - 0.8 * s, 64 + s);
    t.closeSubpath();
    p.setPen(pen(c, 6));
    p.setBrush(c);
    p.drawPath(t);
}

void playIcon(QPainter& p, const QColor& c) {
    p.setPen(pen(c, 8));
    p.setBrush(Qt::NoBrush);
    // Radius 52 with a pen of 8 reaches 56 from the centre, so the ring stays inside the square
    // with 8 units to spare.
    p.drawEllipse(QPointF(64, 64), 52, 52);
    triangle(p, c, 0.8);
}

void listIcon(QPainter& p, const QColor& c) {
    // Three rows of word chips.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // A row holds the left edge, the start of the second chip and its end; gaps are 6 wide and the
    // third chip runs to 114. The first row gives chips at 14 to 44, 50 to 74 and 80 to 114. The
    // middle row leaves out the third chip.
    const double rows[3][3] = {{14, 50, 74}, {14, 44, 66}, {14, 60, 88}};
    for (int r = 0; r < 3; ++r) {
        const double y = 22 + r * 32;
        p.drawRoundedRect(QRectF(rows[r][0], y, rows[r][1] - rows[r][0] - 6, 22), 7, 7);
        p.drawRoundedRect(QRectF(rows[r][1], y, rows[r][2] - rows[r][1], 22), 7, 7);
        if (r != 1) p.drawRoundedRect(QRectF(rows[r][2] + 6, y, 114 - rows[r][2] - 6, 22), 7, 7);
    }
}

void micIcon(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(46, 10, 36, 64), 18, 18);
    p.setPen(pen(c, 8));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
    // Starting at 180 and turning 180 more draws the lower half, whose lowest point, y 96, is
    // where the stem begins.
    p.drawArc(QRectF(30, 34, 68, 62), 180 * 16, 180 * 16);
    p.drawLine(QPointF(64, 96), QPointF(64, 114));
    p.drawLine(QPointF(44, 116), QPointF(84, 116));
}

/// A round face: the mouth's curve runs from -1 (sad) to +1 (a big smile).
void face(QPainter& p, double smile, bool stars) {
    p.setPen(pen(kInk, 5));
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(64, 64), 54, 54);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(45, 52), 6, 7);
    p.drawEllipse(QPointF(83, 52), 6, 7);
    QPainterPath mouth;
    mouth.moveTo(38, 82);
    // Y grows downwards, so a positive smile pulls the middle of the mouth down. The curve goes
    // half way to its control point: smile 1 puts the control at 108 and the middle at 95, and
    // -0.6 puts the middle at 74.2, above the corners at 82.
    mouth.quadTo(64, 82 + 26 * smile, 90, 82);
    p.setPen(pen(kInk, 6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    if (!stars) return;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD2, 0x3F));
    for (const QPointF& c : {QPointF(18, 20), QPointF(110, 20)}) {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, start straight up; even ones lie on the outer radius
            // and odd ones on the inner, which makes five spikes.
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 ? 6 : 14;
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            i ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
    }
}

void roundButton(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(64, 64), 58, 58);
}

void arrowRight(QPainter& p) {
    roundButton(p, kBlue);
    p.setPen(pen(kWhite, 12));
    p.drawLine(QPointF(36, 64), QPointF(88, 64));
    p.drawLine(QPointF(68, 42), QPointF(90, 64));
    p.drawLine(QPointF(68, 86), QPointF(90, 64));
}

void check(QPainter& p) {
    roundButton(p, kGreen);
    p.setPen(pen(kWhite, 12));
    p.drawLine(QPointF(36, 66), QPointF(56, 86));
    p.drawLine(QPointF(56, 86), QPointF(94, 44));
}

void loop(QPainter& p, const QColor& c, double width) {
    p.setPen(pen(c, width));
    p.setBrush(Qt::NoBrush);
    // The arc runs from 30 degrees through 300 more and leaves a gap of 60 around three o'clock.
    // The head below is placed with -30 degrees because y grows downwards there: its tip is near
    // (98.6, 44).
    p.drawArc(QRectF(24, 24, 80, 80), 30 * 16, 300 * 16);
    // The arrow head at the arc's start.
    const QPointF tip(64 + 40 * std::cos(-M_PI / 6), 64 + 40 * std::sin(-M_PI / 6));
    p.drawLine(tip, tip + QPointF(-20, -4));
    p.drawLine(tip, tip + QPointF(2, -20));
}

void replay(QPainter& p) {
    roundButton(p, kOrange);
    loop(p, kWhite, 10);
}

void overlayPlay(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(QPointF(64, 64), 60, 60);
    triangle(p, kWhite, 0.85);
}

void pauseIcon(QPainter& p) {
    roundButton(p, kWhite);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(42, 36, 16, 56), 5, 5);
    p.drawRoundedRect(QRectF(70, 36, 16, 56), 5, 5);
}

void videoIcon(QPainter& p) {
    roundButton(p, kWhite);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(26, 44, 52, 40), 8, 8);
    QPainterPath lens;
    lens.moveTo(80, 64);
    lens.lineTo(104, 46);
    lens.lineTo(104, 82);
    lens.closeSubpath();
    p.drawPath(lens);
}

void bulb(QPainter& p, const QColor& glow) {
    roundButton(p, glow);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(64, 54), 26, 26);
    p.drawRoundedRect(QRectF(52, 74, 24, 20), 4, 4);
    p.setBrush(glow.darker(140));
    p.drawRoundedRect(QRectF(54, 96, 20, 8), 3, 3);
}

void stars(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xC2, 0x3D));
    for (int s = 0; s < 5; ++s) {
        // Centres stand 25 apart, from 14 to 114, and the second and fourth star sit 14 lower, so
        // neighbours do not touch.
        const QPointF c(14 + s * 25, s % 2 ? 72 : 58);
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 ? 5 : 12;
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            i ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
    }
}

void pencil(QPainter& p) {
    // The origin moves to the centre before the turn, so the pencil is drawn lying along the x
    // axis and comes out with its point to the upper right.
    p.translate(64, 64);
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawRect(QRectF(-40, -12, 64, 24));
    p.setBrush(QColor(0xF2, 0xD2, 0xA9));
    QPainterPath tip;
    tip.moveTo(24, -12);
    tip.lineTo(46, 0);
    tip.lineTo(24, 12);
    tip.closeSubpath();
    p.drawPath(tip);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(43, 0), 4, 4);
    p.setBrush(QColor(0xE8, 0x6A, 0x8A));
    p.drawRoundedRect(QRectF(-52, -12, 14, 24), 4, 4);
}

} // namespace

int drawStepSet(const QDir& out) {
    struct Item {
        const char* path;
        Draw draw;
    };
    const Item items[] = {
        {"Asset/classViewAsset/playBlue.png", [](QPainter& p) { playIcon(p, kBlue); }},
        {"Asset/classViewAsset/playWhite.png", [](QPainter& p) { playIcon(p, kWhite); }},
        {"Asset/classViewAsset/listWordBlue.png", [](QPainter& p) { listIcon(p, kBlue); }},
        {"Asset/classViewAsset/listWordWhite.png", [](QPainter& p) { listIcon(p, kWhite); }},
        {"Asset/classViewAsset/recordBlue.png", [](QPainter& p) { micIcon(p, kBlue); }},
        {"Asset/classViewAsset/recordWhite.png", [](QPainter& p) { micIcon(p, kWhite); }},
        {"Asset/ListWordAsset/veryGood.png", [](QPainter& p) { face(p, 1, true); }},
        {"Asset/ListWordAsset/good.png", [](QPainter& p) { face(p, 0.8, false); }},
        {"Asset/ListWordAsset/noBad.png", [](QPainter& p) { face(p, 0.4, false); }},
        {"Asset/ListWordAsset/bad.png", [](QPainter& p) { face(p, 0, false); }},
        {"Asset/ListWordAsset/veryBad.png", [](QPainter& p) { face(p, -0.6, false); }},
        {"Asset/ListWordAsset/wordNext.png", arrowRight},
        {"Asset/ListWordAsset/wordFinish.png", check},
        {"Asset/ListWordAsset/wordReplay.png", replay},
        {"Asset/ListWordAsset/stop.png", overlayPlay},
        {"Asset/phoneticPlay/play.png", [](QPainter& p) { roundButton(p, kWhite), triangle(p, kBlue, 0.8); }},
        {"Asset/phoneticPlay/pause.png", pauseIcon},
        {"Asset/phoneticPlay/repeat.png", [](QPainter& p) { roundButton(p, kWhite), loop(p, kGrey, 9); }},
        {"Asset/phoneticPlay/repeatOn.png", [](QPainter& p) { roundButton(p, kWhite), loop(p, kOrange, 9); }},
        {"Asset/phoneticPlay/video.png", videoIcon},
        {"Asset/phoneticPlay/tip.png", [](QPainter& p) { bulb(p, kBlue); }},
        {"Asset/phoneticPlay/tipOpen.png", [](QPainter& p) { bulb(p, kOrange); }},
        {"Asset/estimate.png", stars},
        {"Picture/write.png", pencil},
    };
    // Stops at the first picture that cannot be saved and returns 1; those already written stay on
    // disk.
    for (const Item& item : items)
        if (!save(out, QString::fromLatin1(item.path), item.draw)) return 1;
    return 0;
}
