// Draws packaged pictures of the app, one set at a time.
//
//   draw-pictures SET OUTDIR     draw every picture of SET into OUTDIR
//   draw-pictures --list         name the sets
//
// Sets:
//   splash   the six start-up pictures pad, phoneX, phone6s, phone6, phone4 and ios
//            (OUTDIR is normally assets/Picture/splash).
//   home     the home rows, the phonetics chart cards, the lesson list's top picture, row
//            icons and star (OUTDIR is assets/Picture; see home_pictures.cpp).
//   exam     the streak and end cards' pictures and the speakers of word lists and lessons
//            (OUTDIR is assets/Asset; see exam_pictures.cpp).
//   chat     the sound icons, the learner's avatar and the record button's pictures of the
//            listen-and-record chat (OUTDIR is assets/Asset; see chat_pictures.cpp).
//   record   the buttons of the three-step record step (OUTDIR is assets/Asset; see
//            chat_pictures.cpp).
//   road     the phonetics road's mascots, level faces and trophies (OUTDIR is assets/Asset;
//            see road_pictures.cpp).
//   game     the stars of the sound-matching game's result panel (OUTDIR is assets/Asset).
//   grammar  the grammar video screen's level cards and teachers (OUTDIR is assets/Picture;
//            see grammar_pictures.cpp).
//   learn    the buttons of the slide players, their video and their key-points pop-up
//            (OUTDIR is assets/Asset; see learn_pictures.cpp).
//   steps    the three-step screens' tab icons, grade faces, buttons and marks (OUTDIR is
//            assets; see step_pictures.cpp).
//
// To add a set, write a function `int drawSomething(const QDir& out)` that saves its files
// into `out` and returns 0 on success, and add it to pictureSets() below. Drawing is
// deterministic: the same set gives the same files. Colours are flat or vary by row only, so
// the PNGs stay small.
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>
#include <functional>
#include <vector>

int drawHomeSet(const QDir& out);    // home_pictures.cpp
int drawKanaSet(const QDir& out);    // kana_pictures.cpp
int drawExamSet(const QDir& out);    // exam_pictures.cpp
int drawChatSet(const QDir& out);    // chat_pictures.cpp
int drawRecordSet(const QDir& out);  // chat_pictures.cpp
int drawRoadSet(const QDir& out);    // road_pictures.cpp
int drawGameSet(const QDir& out);    // exam_pictures.cpp
int drawGrammarSet(const QDir& out); // grammar_pictures.cpp
int drawLearnSet(const QDir& out);   // learn_pictures.cpp
int drawStepSet(const QDir& out);    // step_pictures.cpp

// Writes OUTDIR/NAME.png (or .jpg with "JPG") and names it on stdout. Opaque pictures the app
// shows large (the splash, the home rows) are JPEG: the app decodes them at the size they are
// drawn.
bool savePicture(const QImage& image, const QDir& out, const QString& name, const char* format) {
    const bool jpeg = qstrcmp(format, "JPG") == 0;
    const QString path = out.filePath(name + (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png")));
    // PNG at level 0: the smallest file; JPEG at quality 90.
    if (!image.save(path, format, jpeg ? 90 : 0)) {
        std::fprintf(stderr, "draw-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

namespace {

const QString kFamily = QStringLiteral("Noto Sans CJK SC");

QFont font(double px, QFont::Weight weight = QFont::Normal) {
    QFont f(kFamily);
    f.setPixelSize(qMax(1, qRound(px)));
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Text centred on a point, in one line.
void centredText(QPainter& p, const QString& text, const QFont& f, QPointF centre, const QColor& colour) {
    p.setFont(f);
    p.setPen(colour);
    const QFontMetricsF m(f);
    const double w = m.horizontalAdvance(text);
    p.drawText(QPointF(centre.x() - w / 2, centre.y() + (m.ascent() - m.descent()) / 2), text);
}

// ---- splash --------------------------------------------------------------------------------

namespace palette {
const QColor skyTop(0xF6, 0xF3, 0xEC);    // warm paper
const QColor skyBottom(0xDC, 0xE8, 0xF8); // pale blue
const QColor navy(0x1F, 0x2A, 0x44);
const QColor blue(0x2B, 0x59, 0xC3); // French blue
const QColor red(0xE0, 0x4F, 0x5F);
const QColor grey(0x6B, 0x74, 0x86);
const QColor tower(0xB9, 0xCC, 0xEA);
const QColor hill(0xC9, 0xDA, 0xF2);
} // namespace palette

// A simple lattice tower: two curved legs, an arch, two platforms and a spire, standing on
// `base` with the given height.
void drawTower(QPainter& p, QPointF base, double h) {
    const double w = h * 0.46;
    QPainterPath legs;
    legs.moveTo(base.x() - w / 2, base.y());
    legs.cubicTo(base.x() - w * 0.28, base.y() - h * 0.25, base.x() - w * 0.1, base.y() - h * 0.6,
                 base.x() - w * 0.04, base.y() - h * 0.86);
    legs.lineTo(base.x() + w * 0.04, base.y() - h * 0.86);
    legs.cubicTo(base.x() + w * 0.1, base.y() - h * 0.6, base.x() + w * 0.28, base.y() - h * 0.25,
                 base.x() + w / 2, base.y());
    legs.lineTo(base.x() + w * 0.3, base.y());
    // The arch between the legs.
    legs.quadTo(base.x(), base.y() - h * 0.3, base.x() - w * 0.3, base.y());
    legs.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(palette::tower);
    p.drawPath(legs);
    // Platforms.
    p.drawRoundedRect(QRectF(base.x() - w * 0.36, base.y() - h * 0.3, w * 0.72, h * 0.035), h * 0.01,
                      h * 0.01);
    p.drawRoundedRect(QRectF(base.x() - w * 0.2, base.y() - h * 0.58, w * 0.4, h * 0.03), h * 0.01, h * 0.01);
    // Spire.
    QPainterPath spire;
    spire.moveTo(base.x() - w * 0.04, base.y() - h * 0.86);
    spire.lineTo(base.x(), base.y() - h);
    spire.lineTo(base.x() + w * 0.04, base.y() - h * 0.86);
    spire.closeSubpath();
    p.drawPath(spire);
}

// A rounded speech bubble with its tail down and to the left, and its text.
void drawBubble(QPainter& p, QPointF centre, double u, const QString& text) {
    const QFont f = font(9 * u, QFont::Bold);
    const double textW = QFontMetricsF(f).horizontalAdvance(text);
    const QRectF box(centre.x() - textW / 2 - 6 * u, centre.y() - 8 * u, textW + 12 * u, 16 * u);
    QPainterPath bubble;
    bubble.addRoundedRect(box, 8 * u, 8 * u);
    QPainterPath tail;
    tail.moveTo(box.left() + box.width() * 0.22, box.bottom() - 1);
    tail.lineTo(box.left() + box.width() * 0.14, box.bottom() + 6 * u);
    tail.lineTo(box.left() + box.width() * 0.38, box.bottom() - 1);
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    // A soft offset shadow, flat colour.
    p.setBrush(QColor(0x1F, 0x2A, 0x44, 28));
    p.drawPath(bubble.united(tail).translated(0, 1.6 * u));
    p.setBrush(palette::blue);
    p.drawPath(bubble.united(tail));
    centredText(p, text, f, centre, Qt::white);
}

// The blue, white and red bar under the title.
void drawRibbon(QPainter& p, QPointF centre, double u) {
    const double seg = 7 * u, hgt = 1.6 * u, gap = 1.2 * u;
    const double left = centre.x() - (3 * seg + 2 * gap) / 2;
    const QColor colours[] = {palette::blue, QColor(0xFF, 0xFF, 0xFF), palette::red};
    for (int i = 0; i < 3; ++i) {
        const QRectF r(left + i * (seg + gap), centre.y() - hgt / 2, seg, hgt);
        p.setPen(i == 1 ? QPen(QColor(0xC8, 0xD2, 0xE3), 0.25 * u) : QPen(Qt::NoPen));
        p.setBrush(colours[i]);
        p.drawRoundedRect(r, hgt / 2, hgt / 2);
    }
}

QImage drawSplash(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    const double W = size.width(), H = size.height();
    // One unit: a hundredth of the width, but not more than a 1/165 of the height, so that
    // pad and phone layouts keep the same proportions around the centre.
    const double u = qMin(W / 100.0, H / 165.0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Background: a vertical gradient (every row one colour).
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, palette::skyTop);
    sky.setColorAt(1, palette::skyBottom);
    p.fillRect(QRectF(0, 0, W, H), sky);

    // Soft circles near the top corners.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2B, 0x59, 0xC3, 20));
    p.drawEllipse(QPointF(W * 0.92, H * 0.1), 30 * u, 30 * u);
    p.setBrush(QColor(0xE0, 0x4F, 0x5F, 18));
    p.drawEllipse(QPointF(W * 0.06, H * 0.2), 18 * u, 18 * u);
    p.setBrush(QColor(0x2B, 0x59, 0xC3, 14));
    p.drawEllipse(QPointF(W * 0.16, H * 0.07), 9 * u, 9 * u);

    // Rolling hills with the tower at the bottom.
    const double ground = H * 0.86;
    drawTower(p, QPointF(W * 0.78, ground + 2 * u), 46 * u);
    QPainterPath hills;
    hills.moveTo(0, ground);
    hills.cubicTo(W * 0.3, ground - 10 * u, W * 0.55, ground + 6 * u, W, ground - 6 * u);
    hills.lineTo(W, H);
    hills.lineTo(0, H);
    hills.closeSubpath();
    p.setBrush(palette::hill);
    p.drawPath(hills);
    QPainterPath front;
    front.moveTo(0, ground + 9 * u);
    front.cubicTo(W * 0.35, ground + 2 * u, W * 0.6, ground + 14 * u, W, ground + 6 * u);
    front.lineTo(W, H);
    front.lineTo(0, H);
    front.closeSubpath();
    p.setBrush(QColor(0xB4, 0xCB, 0xEE));
    p.drawPath(front);

    // The greeting, the name and the subtitle around the centre.
    const double cy = H * 0.45;
    drawBubble(p, QPointF(W / 2, cy - 24 * u), u, QStringLiteral("Bonjour !"));
    centredText(p, QStringLiteral("法语入门"), font(15 * u, QFont::Bold), QPointF(W / 2, cy + 4 * u),
                palette::navy);
    drawRibbon(p, QPointF(W / 2, cy + 16 * u), u);
    centredText(p, QStringLiteral("从零开始，轻松说法语"), font(5 * u), QPointF(W / 2, cy + 25 * u),
                palette::grey);
    p.end();
    return img;
}

int drawSplashSet(const QDir& out) {
    struct Device {
        const char* name;
        QSize size;
    };
    const Device devices[] = {
        {"pad", {1536, 2048}},   {"phoneX", {1125, 2436}}, {"phone6s", {1242, 2208}},
        {"phone6", {750, 1334}}, {"phone4", {640, 960}},   {"ios", {828, 1792}},
    };
    for (const Device& d : devices)
        if (!savePicture(drawSplash(d.size), out, QString::fromLatin1(d.name), "JPG")) return 1;
    return 0;
}

// ---- sets ----------------------------------------------------------------------------------

struct PictureSet {
    QString name;
    QString description;
    std::function<int(const QDir&)> draw;
};

const std::vector<PictureSet>& pictureSets() {
    static const std::vector<PictureSet> sets = {
        {QStringLiteral("splash"), QStringLiteral("the six start-up pictures"), drawSplashSet},
        {QStringLiteral("home"), QStringLiteral("home rows, chart cards, lesson row icons, star"),
         drawHomeSet},
        {QStringLiteral("exam"), QStringLiteral("streak and end cards, speakers of word lists"), drawExamSet},
        {QStringLiteral("chat"),
         QStringLiteral("icons, avatar and record button of the listen-and-record chat"), drawChatSet},
        {QStringLiteral("record"),
         QStringLiteral("play, record and arrow buttons of the three-step record step"), drawRecordSet},
        {QStringLiteral("game"), QStringLiteral("stars of the sound-matching game's result panel"),
         drawGameSet},
        {QStringLiteral("road"), QStringLiteral("mascots, level faces and trophies of the phonetics road"),
         drawRoadSet},
        {QStringLiteral("kana"), QStringLiteral("the sound lesson's play, record and compare buttons"),
         drawKanaSet},
        {QStringLiteral("grammar"), QStringLiteral("level cards and teachers of the grammar video screen"),
         drawGrammarSet},
        {QStringLiteral("learn"),
         QStringLiteral("buttons of the slide players, their video and key-points pop-up"), drawLearnSet},
        {QStringLiteral("steps"),
         QStringLiteral("tab icons, grade faces and buttons of the three-step screens"), drawStepSet},
    };
    return sets;
}

int usage() {
    std::fprintf(stderr, "usage: draw-pictures SET OUTDIR | --list\nsets:\n");
    for (const PictureSet& s : pictureSets())
        std::fprintf(stderr, "  %-10s %s\n", qPrintable(s.name), qPrintable(s.description));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless told otherwise: the tool needs fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--list")) {
        for (const PictureSet& s : pictureSets())
            std::printf("%s\n", qPrintable(s.name));
        return 0;
    }
    if (args.size() != 2) return usage();
    if (!QFontDatabase::families().contains(kFamily)) {
        std::fprintf(stderr, "draw-pictures: font \"%s\" not found (install fonts-noto-cjk)\n",
                     qPrintable(kFamily));
        return 1;
    }
    for (const PictureSet& s : pictureSets()) {
        if (s.name != args.at(0)) continue;
        QDir out(args.at(1));
        if (!out.mkpath(QStringLiteral("."))) {
            std::fprintf(stderr, "draw-pictures: cannot create %s\n", qPrintable(args.at(1)));
            return 1;
        }
        return s.draw(out);
    }
    std::fprintf(stderr, "draw-pictures: no set named %s\n", qPrintable(args.at(0)));
    return usage();
}
