// The pictures of the home list and of the lesson list:
//   home/phonetic.jpg, home/book1.jpg, home/book2.jpg, home/grammar.jpg, home/more.jpg
//       the home rows (640 x 480; the rows crop them to their shape)
//   home/card/0.png ... home/card/42.png
//       the 43 cards of the phonetics chart: the spelling, and the sound in a pill
//   ClassList/top.png        the top picture of a book's lesson list (828 x 464)
//   ClassList/book.png, video.png, exam.png, student.png, teacher.png, Pdf.png
//       the lesson row icons (128 x 128)
//   starFull.png             the star of a seen lesson (96 x 96)
// OUTDIR is the package's picture folder, normally assets/Picture.
#include "DrawText.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>

// Paints the home rows, the phonetics cards, the lesson list pictures and the star from plain
// QPainter shapes and text, then saves them under the output folder. drawHomeSet creates the
// subfolders first, then calls one drawing function per picture and stops at the first failure.
// Those functions share a small kit: canvas makes a transparent image, begin sets the painter
// state the shapes rely on, and background, bubble, book and iconBase add the repeated parts.
// Painting runs back to front, and a function that sets a pen for strokes must clear it before it
// fills further shapes.
bool savePicture(const QImage& image, const QDir& out, const QString& name, const char* format); // main.cpp

namespace {

const QColor kBlue(0x2F, 0x7D, 0xF6);
const QColor kBlueDark(0x1D, 0x5B, 0xC4);
const QColor kTeal(0x4F, 0xC3, 0xD9);
const QColor kOrange(0xFF, 0x8A, 0x3D);
const QColor kYellow(0xFF, 0xC5, 0x3D);
const QColor kGreen(0x2E, 0xB8, 0x72);
const QColor kRed(0xF0, 0x5A, 0x5A);
const QColor kPurple(0x8B, 0x6C, 0xF0);
// Also used with a low alpha as the soft shadow colour under bubbles, books and the cup.
const QColor kNavy(0x1F, 0x2A, 0x44);
const QColor kWhite(0xFF, 0xFF, 0xFF);

using DrawText::cjk;

// Latin letters with accents and the phonetic symbols.
QFont latin(double px, QFont::Weight w = QFont::Normal) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Qt rejects a pixel size of zero or less, so a small value such as 0.3, which rounds to 0, is
    // raised to 1.
    f.setPixelSize(qMax(1, qRound(px)));
    f.setWeight(w);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// PNG is the default because the cards, icons and star need transparent corners; the home rows ask
// for JPG by name.
bool save(const QImage& image, const QDir& dir, const QString& name, const char* format = "PNG") {
    return savePicture(image, dir, name, format);
}

QImage canvas(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    // The constructor leaves the pixels uninitialised; without the fill, whatever is not painted
    // would show random data.
    img.fill(Qt::transparent);
    return img;
}

// Must run on each new painter before shapes are drawn: a QPainter starts with a thin black pen
// that would outline them.
void begin(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
}

void text(QPainter& p, const QString& t, const QFont& f, QPointF centre, const QColor& c) {
    DrawText::centred(p, t, f, centre, c);
}

// Works on its own copy, so the shared colour constants stay unchanged. The value runs from 0,
// invisible, to 255, opaque.
QColor alpha(QColor c, int a) {
    c.setAlpha(a);
    return c;
}

// A speech bubble with its tail at the lower left.
void bubble(QPainter& p, QPointF centre, const QString& t, const QFont& f, const QColor& fill,
            const QColor& ink) {
    const QFontMetricsF m(f);
    // The bubble grows with its text. With a line height of 50 and a text width of 100 it is 160
    // wide and 80 high, and the corner radius of 40 gives it half-round ends. Nothing limits the
    // width, so the caller has to choose a centre that leaves room.
    const double w = m.horizontalAdvance(t) + m.height() * 1.2, h = m.height() * 1.6;
    const QRectF box(centre.x() - w / 2, centre.y() - h / 2, w, h);
    QPainterPath path;
    path.addRoundedRect(box, h / 2, h / 2);
    QPainterPath tail;
    // The tail's base lies 2 pixels inside the box so that the two shapes overlap and join without
    // a seam. Its tip hangs 0.35 of the box height below, which the centre point does not take
    // into account.
    tail.moveTo(box.left() + w * 0.2, box.bottom() - 2);
    tail.lineTo(box.left() + w * 0.12, box.bottom() + h * 0.35);
    tail.lineTo(box.left() + w * 0.36, box.bottom() - 2);
    tail.closeSubpath();
    p.setBrush(alpha(kNavy, 30));
    // Uniting the shapes first gives a single outline, so the translucent shadow is not painted
    // twice where box and tail overlap.
    p.drawPath(path.united(tail).translated(0, h * 0.08));
    p.setBrush(fill);
    p.drawPath(path.united(tail));
    text(p, t, f, centre, ink);
}

void background(QPainter& p, QSizeF s, const QColor& a, const QColor& b) {
    QLinearGradient g(0, 0, 0, s.height()); // one colour per row: small files
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    // Covers the whole canvas with opaque colour. The home rows are saved as JPG, which has no
    // transparency, so no clear pixel may remain.
    p.fillRect(QRectF(QPointF(0, 0), s), g);
    p.setBrush(alpha(kWhite, 30));
    // At 640 x 480 this disc has its centre at (576, 57.6) and a radius of 153.6; the part beyond
    // the edges is simply cut off by the image.
    p.drawEllipse(QPointF(s.width() * 0.9, s.height() * 0.12), s.height() * 0.32, s.height() * 0.32);
    p.drawEllipse(QPointF(s.width() * 0.08, s.height() * 0.95), s.height() * 0.22, s.height() * 0.22);
}

// ---- home rows ---------------------------------------------------------------------------

QImage phoneticRow() {
    // Everything sits in the middle 60 %, so a narrow crop keeps it whole.
    QImage img = canvas(640, 480);
    QPainter p(&img);
    begin(p);
    background(p, img.size(), kTeal, kBlue);
    const QPointF mouth(215, 250);
    p.setBrush(kWhite);
    p.drawEllipse(mouth, 80, 80);
    p.setBrush(kRed);
    QPainterPath lips;
    lips.moveTo(mouth.x() - 44, mouth.y() + 2);
    // The upper curve has control points 24 above its ends and rises 18 (three quarters of that);
    // the lower curve has them 34 below and sinks 25.5, so the lower lip is fuller.
    lips.cubicTo(mouth.x() - 22, mouth.y() - 22, mouth.x() + 22, mouth.y() - 22, mouth.x() + 44,
                 mouth.y() + 2);
    lips.cubicTo(mouth.x() + 22, mouth.y() + 36, mouth.x() - 22, mouth.y() + 36, mouth.x() - 44,
                 mouth.y() + 2);
    p.drawPath(lips);
    p.setBrush(alpha(kWhite, 200));
    p.drawRoundedRect(QRectF(mouth.x() - 26, mouth.y() - 6, 52, 8), 4, 4);
    p.setPen(QPen(alpha(kWhite, 220), 9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const double r = 108 + i * 32;
        // Sound waves of radius 108, 140 and 172 around the mouth. Starting at -32 degrees and
        // sweeping 64 centres each arc on three o'clock, so they open to the right.
        p.drawArc(QRectF(mouth.x() - r, mouth.y() - r, 2 * r, 2 * r), -32 * 16, 64 * 16);
    }
    // Without this the bubbles would be outlined with the thick wave pen.
    p.setPen(Qt::NoPen);
    bubble(p, QPointF(440, 135), QStringLiteral("a"), latin(46, QFont::Bold), kWhite, kBlueDark);
    bubble(p, QPointF(470, 250), QStringLiteral("é"), latin(46, QFont::Bold), kYellow, kNavy);
    bubble(p, QPointF(440, 365), QStringLiteral("ou"), latin(46, QFont::Bold), kWhite, kRed);
    return img;
}

// Draws in the painter's current coordinates, so a caller can tilt the whole book by rotating the
// painter first. The order matters: shadow, pages, cover, spine groove, label, then the two texts.
void book(QPainter& p, QRectF cover, const QColor& colour, const QString& number, const QString& word) {
    p.setBrush(alpha(kNavy, 40));
    p.drawRoundedRect(cover.translated(8, 10), 18, 18);
    p.setBrush(kWhite);
    // Left and right both move by 14, the top by 10 and the bottom by 6, so after the cover is
    // painted a strip of 14 pixels shows at the right and 6 at the bottom.
    p.drawRoundedRect(cover.adjusted(14, 10, 14, 6), 18, 18); // the pages
    p.setBrush(colour);
    p.drawRoundedRect(cover, 18, 18);
    p.setBrush(alpha(kNavy, 45));
    p.drawRect(QRectF(cover.left() + 22, cover.top(), 10, cover.height()));
    p.setBrush(alpha(kWhite, 235));
    p.drawRoundedRect(QRectF(cover.left() + 52, cover.top() + 40, cover.width() - 84, 118), 14, 14);
    // The label begins 52 from the left and is 84 narrower than the cover, so its middle lies 10
    // right of the cover's middle; its vertical middle is 40 + 59 = 99 below the top. Both offsets
    // must follow a change to the label.
    text(p, number, latin(78, QFont::Bold), QPointF(cover.center().x() + 10, cover.top() + 99), colour);
    text(p, word, latin(30, QFont::Bold), QPointF(cover.center().x() + 10, cover.bottom() - 60), kWhite);
}

// A value of 1 gives the first book; any other value gives the second.
QImage bookRow(int n) {
    QImage img = canvas(640, 480);
    QPainter p(&img);
    begin(p);
    if (n == 1) {
        background(p, img.size(), kYellow, kOrange);
        p.save();
        // Moving the origin before rotating makes the book turn around (250, 250) instead of the
        // image corner. The negative angle tilts it counter-clockwise, and restore brings back
        // upright canvas coordinates for what follows.
        p.translate(250, 250);
        p.rotate(-6);
        book(p, QRectF(-140, -170, 260, 330), kBlue, QStringLiteral("1"), QStringLiteral("Bonjour"));
        p.restore();
        bubble(p, QPointF(505, 120), QStringLiteral("Salut !"), latin(40, QFont::Bold), kWhite, kBlueDark);
        bubble(p, QPointF(500, 360), QStringLiteral("你好"), cjk(40, QFont::Bold), kWhite, kOrange);
    } else {
        background(p, img.size(), QColor(0xFF, 0x9A, 0x8B), kRed);
        p.save();
        p.translate(230, 250);
        p.rotate(-6);
        book(p, QRectF(-140, -170, 260, 330), kGreen, QStringLiteral("2"), QStringLiteral("Salut !"));
        p.restore();
        // A cup of coffee with its steam.
        const QPointF cup(500, 330);
        p.setBrush(alpha(kNavy, 40));
        p.drawEllipse(QPointF(cup.x(), cup.y() + 78), 96, 18);
        p.setBrush(kWhite);
        QPainterPath body;
        body.moveTo(cup.x() - 72, cup.y() - 40);
        body.lineTo(cup.x() + 72, cup.y() - 40);
        body.cubicTo(cup.x() + 70, cup.y() + 40, cup.x() + 40, cup.y() + 72, cup.x(), cup.y() + 72);
        body.cubicTo(cup.x() - 40, cup.y() + 72, cup.x() - 70, cup.y() + 40, cup.x() - 72, cup.y() - 40);
        p.drawPath(body);
        p.setPen(QPen(kWhite, 14));
        p.setBrush(Qt::NoBrush);
        // The handle is a ring with a 14 pixel stroke and no fill, so its hole shows what lies
        // behind it.
        p.drawEllipse(QPointF(cup.x() + 80, cup.y() - 5), 26, 26);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8A, 0x55, 0x36));
        // The coffee's half width is 70 against 72 for the cup's mouth, which leaves a thin white
        // rim on both sides.
        p.drawEllipse(QPointF(cup.x(), cup.y() - 40), 70, 14);
        p.setPen(QPen(alpha(kWhite, 210), 9, Qt::SolidLine, Qt::RoundCap));
        for (int i = -1; i <= 1; ++i) {
            QPainterPath steam;
            const double x = cup.x() + i * 32;
            steam.moveTo(x, cup.y() - 70);
            // The control points lie on opposite sides of x, which bends each wisp into an S; the
            // three start at x = 468, 500 and 532.
            steam.cubicTo(x - 18, cup.y() - 100, x + 18, cup.y() - 125, x, cup.y() - 155);
            p.drawPath(steam);
        }
        p.setPen(Qt::NoPen);
    }
    return img;
}

QImage grammarRow() {
    QImage img = canvas(640, 480);
    QPainter p(&img);
    begin(p);
    background(p, img.size(), kPurple, QColor(0x5B, 0x6C, 0xF5));
    const QRectF screen(120, 90, 400, 250);
    p.setBrush(alpha(kNavy, 45));
    p.drawRoundedRect(screen.translated(0, 12), 26, 26);
    p.setBrush(kWhite);
    p.drawRoundedRect(screen, 26, 26);
    p.drawRoundedRect(QRectF(290, 340, 60, 40), 6, 6);
    // The foot starts at y = 378 while the neck ends at 380; the overlap of 2 avoids a gap between
    // them.
    p.drawRoundedRect(QRectF(220, 378, 200, 18), 9, 9);
    p.setBrush(kOrange);
    p.drawEllipse(screen.center(), 62, 62);
    p.setBrush(kWhite);
    QPainterPath play;
    const QPointF c = screen.center();
    // The triangle reaches 20 to the left but 34 to the right of the centre, which puts its centre
    // of gravity only 2 pixels off the disc's middle.
    play.moveTo(c.x() - 20, c.y() - 32);
    play.lineTo(c.x() + 34, c.y());
    play.lineTo(c.x() - 20, c.y() + 32);
    play.closeSubpath();
    p.drawPath(play);
    // Drawn last, so that it lies over the upper left corner of the screen.
    bubble(p, QPointF(150, 90), QStringLiteral("le · la · les"), latin(30, QFont::Bold), kYellow, kNavy);
    return img;
}

QImage moreRow() {
    QImage img = canvas(640, 480);
    QPainter p(&img);
    begin(p);
    background(p, img.size(), QColor(0xA9, 0xB8, 0xD6), QColor(0x7E, 0x8F, 0xB4));
    const QColor spines[] = {kBlue, kGreen, kOrange};
    for (int i = 0; i < 3; ++i) {
        // Books stack upwards from the bottom one and stay centred on x = 300: they start at 150,
        // 164 and 178 and are 300, 272 and 244 wide. A step of 78 for a height of 70 leaves 8
        // pixels between them, which the shadow of the upper book exactly fills.
        const QRectF r(150 + i * 14, 330 - i * 78, 300 - i * 28, 70);
        p.setBrush(alpha(kNavy, 40));
        p.drawRoundedRect(r.translated(0, 8), 12, 12);
        p.setBrush(spines[i]);
        p.drawRoundedRect(r, 12, 12);
        p.setBrush(alpha(kWhite, 210));
        p.drawRoundedRect(QRectF(r.left() + 24, r.top() + 24, r.width() - 48, 12), 6, 6);
    }
    bubble(p, QPointF(470, 110), QStringLiteral("Bientôt !"), latin(40, QFont::Bold), kWhite, kNavy);
    return img;
}

// ---- phonetics chart cards ---------------------------------------------------------------

struct Card {
    // Not unique: "o", "ou", "eu" and "x" each occur twice with different sounds, so the files are
    // named by position instead.
    const char* spelling;
    // UTF-8 with the brackets included; it is drawn as written.
    const char* sound;
    // Used directly as a row index into the colour table in card, without a range check, so it
    // must stay between 0 and 4.
    int group; // 0 vowels, 1 nasals, 2 semi-vowels, 3 consonants, 4 combinations
};

// In the chart's order: lesson numbers 0 to 42.
const Card kCards[] = {
    {"a", "[a]", 0},    {"â", "[ɑ]", 0},    {"é", "[e]", 0},    {"è", "[ɛ]", 0},  {"e", "[ə]", 0},
    {"i", "[i]", 0},    {"o", "[o]", 0},    {"o", "[ɔ]", 0},    {"ou", "[u]", 0}, {"u", "[y]", 0},
    {"eu", "[ø]", 0},   {"eu", "[œ]", 0},   {"an", "[ɑ̃]", 1},   {"in", "[ɛ̃]", 1}, {"on", "[ɔ̃]", 1},
    {"un", "[œ̃]", 1},   {"ill", "[j]", 2},  {"ou", "[w]", 2},   {"ui", "[ɥ]", 2}, {"p", "[p]", 3},
    {"b", "[b]", 3},    {"t", "[t]", 3},    {"d", "[d]", 3},    {"c", "[k]", 3},  {"g", "[ɡ]", 3},
    {"f", "[f]", 3},    {"v", "[v]", 3},    {"s", "[s]", 3},    {"z", "[z]", 3},  {"ch", "[ʃ]", 3},
    {"j", "[ʒ]", 3},    {"m", "[m]", 3},    {"n", "[n]", 3},    {"gn", "[ɲ]", 3}, {"l", "[l]", 3},
    {"r", "[ʁ]", 3},    {"ng", "[ŋ]", 3},   {"x", "[ks]", 4},   {"x", "[ɡz]", 4}, {"oi", "[wa]", 4},
    {"oin", "[wɛ̃]", 4}, {"ail", "[aj]", 4}, {"eil", "[ɛj]", 4},
};

QImage card(const Card& c) {
    // Top and bottom colour for each group, in the order of the group numbers; a new group needs a
    // new row here.
    const QColor groups[][2] = {{kBlue, kTeal},
                                {kPurple, QColor(0xB3, 0x8C, 0xF5)},
                                {kGreen, QColor(0x7A, 0xD6, 0x9E)},
                                {kOrange, kYellow},
                                {kRed, QColor(0xFF, 0x9A, 0x8B)}};
    QImage img = canvas(240, 240);
    QPainter p(&img);
    begin(p);
    QLinearGradient g(0, 0, 0, 240);
    g.setColorAt(0, groups[c.group][0]);
    g.setColorAt(1, groups[c.group][1]);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(6, 6, 228, 228), 40, 40);
    p.setBrush(alpha(kWhite, 36));
    p.drawEllipse(QPointF(200, 40), 56, 56);
    const QString spelling = QString::fromUtf8(c.spelling);
    // Longer spellings get smaller type to fit the card: "a" is set at 112, "ou" at 92 and "oin"
    // at 74. The length counts UTF-16 units, so an accent stored as a separate combining mark
    // would count as one more.
    const double size = spelling.size() >= 3 ? 74 : spelling.size() == 2 ? 92 : 112;
    text(p, spelling, latin(size, QFont::Bold), QPointF(120, 100), kWhite);
    const QString sound = QString::fromUtf8(c.sound);
    const QFont f = latin(34, QFont::Bold);
    // The white pill follows the measured width of the sound with 18 pixels of padding on each
    // side. Its middle, 160 + 26 = 186, is where the text is centred.
    const double w = QFontMetricsF(f).horizontalAdvance(sound) + 36;
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(120 - w / 2, 160, w, 52), 26, 26);
    text(p, sound, f, QPointF(120, 186), groups[c.group][0].darker(115));
    return img;
}

// ---- lesson list -------------------------------------------------------------------------

QImage topPicture() {
    QImage img = canvas(828, 464);
    QPainter p(&img);
    begin(p);
    QLinearGradient g(0, 0, 0, 464);
    g.setColorAt(0, kBlueDark);
    // The middle colour sits at 0.55 of the height, about row 255, so the change to the pale end
    // happens in the lower part.
    g.setColorAt(0.55, kBlue);
    g.setColorAt(1, kTeal);
    p.fillRect(img.rect(), g);
    p.setBrush(alpha(kWhite, 22));
    p.drawEllipse(QPointF(730, 90), 150, 150);
    p.drawEllipse(QPointF(560, 470), 110, 110);
    // A lattice tower on the right, pale.
    const QPointF base(690, 464);
    // The tower is built from its foot point in fractions of its height and width, so it can be
    // moved or resized here. It is 330 high and 151.8 wide, with its tip at y = 134.
    const double h = 330, w = h * 0.46;
    QPainterPath legs;
    legs.moveTo(base.x() - w / 2, base.y());
    legs.cubicTo(base.x() - w * 0.28, base.y() - h * 0.25, base.x() - w * 0.1, base.y() - h * 0.6,
                 base.x() - w * 0.04, base.y() - h * 0.86);
    legs.lineTo(base.x(), base.y() - h);
    legs.lineTo(base.x() + w * 0.04, base.y() - h * 0.86);
    legs.cubicTo(base.x() + w * 0.1, base.y() - h * 0.6, base.x() + w * 0.28, base.y() - h * 0.25,
                 base.x() + w / 2, base.y());
    legs.lineTo(base.x() + w * 0.3, base.y());
    // Cuts the arch between the feet. A quadratic curve rises to half its control point's height,
    // so the opening is 0.15 of the tower's height, about 50 pixels.
    legs.quadTo(base.x(), base.y() - h * 0.3, base.x() - w * 0.3, base.y());
    legs.closeSubpath();
    p.setBrush(alpha(kWhite, 70));
    p.drawPath(legs);
    // The platforms are separate translucent shapes over the legs, so they look brighter where the
    // two overlap.
    p.drawRoundedRect(QRectF(base.x() - w * 0.36, base.y() - h * 0.3, w * 0.72, h * 0.035), 4, 4);
    p.drawRoundedRect(QRectF(base.x() - w * 0.2, base.y() - h * 0.58, w * 0.4, h * 0.03), 4, 4);
    // Small coloured bubbles of French words.
    bubble(p, QPointF(575, 140), QStringLiteral("Merci !"), latin(26, QFont::Bold), kWhite, kBlueDark);
    bubble(p, QPointF(560, 330), QStringLiteral("Ça va ?"), latin(26, QFont::Bold), kYellow, kNavy);
    // The blue, white and red bar along the bottom.
    const QColor flag[] = {kBlueDark, kWhite, kRed};
    // Three stripes of 276 fill the width of 828, and 452 + 12 meets the bottom edge at 464. They
    // come last and cover the tower's feet.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(i * 276.0, 452, 276, 12), flag[i]);
    return img;
}

// Its painter is destroyed on return, which matters because icon then opens another one on the
// same image and a QImage can have only one active painter.
QImage iconBase(const QColor& a, const QColor& b) {
    QImage img = canvas(128, 128);
    QPainter p(&img);
    begin(p);
    QLinearGradient g(0, 0, 0, 128);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 30, 30);
    return img;
}

// The name is tested twice, first for the base colours and then for the glyph, so a new icon needs
// a branch in both chains. An unknown name gets the orange base and the document glyph; "Pdf"
// takes that path.
QImage icon(const QString& name) {
    QImage img;
    if (name == QLatin1String("book"))
        img = iconBase(kGreen, QColor(0x6F, 0xD6, 0x9A));
    else if (name == QLatin1String("video"))
        img = iconBase(kRed, kOrange);
    else if (name == QLatin1String("exam"))
        img = iconBase(kBlue, kTeal);
    else if (name == QLatin1String("student"))
        img = iconBase(kPurple, QColor(0xB3, 0x8C, 0xF5));
    else if (name == QLatin1String("teacher"))
        img = iconBase(QColor(0x1F, 0xB5, 0xA8), QColor(0x6E, 0xDB, 0xC6));
    else
        img = iconBase(kOrange, kYellow);
    // Opened only after the image has been assigned, since a painter cannot start on a null image.
    QPainter p(&img);
    begin(p);
    p.setBrush(kWhite);
    const QPen line(kWhite, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (name == QLatin1String("book")) {
        QPainterPath left, right;
        left.moveTo(62, 40);
        left.cubicTo(50, 32, 36, 30, 26, 32);
        left.lineTo(26, 92);
        left.cubicTo(36, 90, 50, 92, 62, 100);
        left.closeSubpath();
        // The right page mirrors the left around x = 64 (each x becomes 128 - x), with a gap of 4
        // pixels as the fold.
        right.moveTo(66, 40);
        right.cubicTo(78, 32, 92, 30, 102, 32);
        right.lineTo(102, 92);
        right.cubicTo(92, 90, 78, 92, 66, 100);
        right.closeSubpath();
        p.drawPath(left);
        p.drawPath(right);
    } else if (name == QLatin1String("video")) {
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(24, 34, 80, 60), 14, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        QPainterPath play;
        play.moveTo(56, 48);
        play.lineTo(78, 64);
        play.lineTo(56, 80);
        play.closeSubpath();
        p.drawPath(play);
    } else if (name == QLatin1String("exam")) {
        p.drawRoundedRect(QRectF(32, 28, 64, 78), 10, 10);
        p.setBrush(kBlueDark);
        p.drawRoundedRect(QRectF(48, 22, 32, 14), 6, 6);
        p.setPen(QPen(kBlue, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The tick goes down from (46, 68) to (59, 81) and up to (82, 54); a polyline stays open,
        // so the ends are not joined.
        p.drawPolyline(QPolygonF({QPointF(46, 68), QPointF(59, 81), QPointF(82, 54)}));
    } else if (name == QLatin1String("student") || name == QLatin1String("teacher")) {
        const bool teacher = name == QLatin1String("teacher");
        // Both figures share head and body. The teacher stands 6 further left, so the shoulder
        // ends at 46 + 28 = 74, just where the board begins.
        const double x = teacher ? 46 : 52;
        p.drawEllipse(QPointF(x, 50), 16, 16);
        QPainterPath body;
        body.moveTo(x - 28, 100);
        body.cubicTo(x - 28, 72, x + 28, 72, x + 28, 100);
        body.closeSubpath();
        p.drawPath(body);
        if (teacher) {
            p.drawRoundedRect(QRectF(74, 30, 34, 28), 5, 5);
            text(p, QStringLiteral("A"), latin(20, QFont::Bold), QPointF(91, 44), QColor(0x1F, 0xB5, 0xA8));
            p.setPen(line);
            // The pointer's round cap has a radius of 4, so from y = 62 it reaches 58, the lower
            // edge of the board.
            p.drawLine(QPointF(66, 78), QPointF(82, 62));
            p.setPen(Qt::NoPen);
        } else {
            // The question disc spans x = 74 to 110 and so clears the head, which ends at 68.
            p.drawEllipse(QPointF(92, 40), 18, 18);
            text(p, QStringLiteral("?"), latin(26, QFont::Bold), QPointF(92, 40), kPurple);
        }
    } else { // the companion books' document
        QPainterPath page;
        page.moveTo(34, 22);
        page.lineTo(78, 22);
        // The page's upper right corner is cut off here; the fold drawn later fills that cut with
        // a darker triangle.
        page.lineTo(96, 40);
        page.lineTo(96, 106);
        page.lineTo(34, 106);
        page.closeSubpath();
        p.drawPath(page);
        p.setBrush(QColor(0xF5, 0xC0, 0x70));
        QPainterPath fold;
        fold.moveTo(78, 22);
        fold.lineTo(78, 40);
        fold.lineTo(96, 40);
        fold.closeSubpath();
        p.drawPath(fold);
        text(p, QStringLiteral("PDF"), latin(22, QFont::Bold), QPointF(65, 76), kOrange.darker(115));
    }
    return img;
}

QImage star() {
    QImage img = canvas(96, 96);
    QPainter p(&img);
    begin(p);
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips at radius 44, odd ones the notches at radius 19.
        const double r = i % 2 == 0 ? 44 : 19;
        // Steps of 36 degrees from straight up, as y grows downwards: point 0 lands at (48, 7) and
        // point 5, a notch, at (48, 70). The lower tips reach only about y = 86.6, so the centre
        // is set at 51 instead of 48 to balance the star in its square.
        const double a = -M_PI / 2 + i * M_PI / 5;
        points << QPointF(48 + r * qCos(a), 51 + r * qSin(a));
    }
    QLinearGradient g(0, 0, 0, 96);
    g.setColorAt(0, QColor(0xFF, 0xD8, 0x4D));
    g.setColorAt(1, QColor(0xFF, 0xA7, 0x26));
    p.setPen(QPen(QColor(0xF0, 0x8C, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPolygon(points);
    return img;
}

} // namespace

int drawHomeSet(const QDir& out) {
    // mkpath creates missing parents too, so "home/card" also provides "home", and it succeeds
    // when the folder already exists.
    if (!out.mkpath(QStringLiteral("home/card")) || !out.mkpath(QStringLiteral("ClassList"))) {
        std::fprintf(stderr, "draw-pictures: cannot create the folders under %s\n", qPrintable(out.path()));
        return 1;
    }
    const QDir home(out.filePath(QStringLiteral("home")));
    const QDir cards(out.filePath(QStringLiteral("home/card")));
    const QDir list(out.filePath(QStringLiteral("ClassList")));
    // The && chain stops at the first failure; files written before it stay on disk, and the
    // function returns 1.
    bool ok = save(phoneticRow(), home, QStringLiteral("phonetic"), "JPG") &&
              save(bookRow(1), home, QStringLiteral("book1"), "JPG") &&
              save(bookRow(2), home, QStringLiteral("book2"), "JPG") &&
              save(grammarRow(), home, QStringLiteral("grammar"), "JPG") &&
              save(moreRow(), home, QStringLiteral("more"), "JPG");
    // The index in the table is the file name, so inserting an entry in the middle renames the
    // cards after it.
    for (int i = 0; ok && i < int(std::size(kCards)); ++i)
        ok = save(card(kCards[i]), cards, QString::number(i));
    ok = ok && save(topPicture(), list, QStringLiteral("top"));
    // Each name both selects the glyph in icon and becomes the file name, including the capital in
    // "Pdf".
    for (const char* name : {"book", "video", "exam", "student", "teacher", "Pdf"})
        ok = ok && save(icon(QString::fromLatin1(name)), list, QString::fromLatin1(name));
    ok = ok && save(star(), out, QStringLiteral("starFull"));
    return ok ? 0 : 1;
}
