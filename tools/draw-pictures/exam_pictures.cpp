// The pictures of the exercise runs (OUTDIR is the package's Asset folder):
//   Celebrate/c1.png ... c6.png   streak card of 5 right answers in a row: a star in a burst
//   Celebrate/b1.png ... b5.png   streak card of 10 and 15: a medal on its ribbon
//   Celebrate/a1.png              streak card of 20 and more: a trophy with rays
//   ExamState/testFinish.jpg      end card of a practice run: a finish flag on a hill
//   ExamState/fail.png            end card of a run that failed: a rain cloud
//   ExamState/exam1.png ... exam4.png   end card of a test by rate: three to no gold stars
//   Exam/wTeacher.jpg, mTeacher.jpg, computer.jpg   the speakers of word lists and lessons
//   Exam/soundNormal.png, soundSelect.png, soundWrong.png, soundRight.png   a loudspeaker in
//                                 the colours of a pairing tile's states
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

// Paints two sets of pictures with QPainter and writes them below a given output folder, one set
// for the exercise runs and one for the game's result panel. Each drawing function makes its own
// in-memory image, paints it from back to front with fixed pixel coordinates and returns it,
// sharing only the colours and the helpers for blank images, star outlines and scattered confetti.
// The two entry functions create their folders first, then pass the finished images to savePicture
// under their file names. Both return 0 on success and 1 as soon as a folder or a picture fails.
bool savePicture(const QImage& image, const QDir& out, const QString& name, const char* format); // main.cpp

namespace {

const QColor kGold(0xFF, 0xC5, 0x3D);
// Mostly the shade under kGold: a shape is painted in this colour a few pixels lower, then again
// in kGold on top, which leaves a dark lower rim.
const QColor kGoldDark(0xE0, 0x9A, 0x12);
// The chat pictures use the same name for a different blue; the unnamed namespace in each file
// keeps the two apart.
const QColor kBlue(0x2F, 0x7D, 0xF6);
const QColor kGreen(0x2E, 0xB8, 0x72);
const QColor kRed(0xF0, 0x5A, 0x5A);
const QColor kPurple(0x8B, 0x6C, 0xF0);
const QColor kOrange(0xFF, 0x8A, 0x3D);
const QColor kTeal(0x4F, 0xC3, 0xD9);
const QColor kGrey(0xC9, 0xD1, 0xDE);
const QColor kNavy(0x1F, 0x2A, 0x44);
const QColor kSkin(0xF6, 0xD2, 0xB4);

QImage canvas(QSize size, const QColor& fill = Qt::transparent) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the fill is needed even for a transparent
    // ground. Pictures saved as JPG pass an opaque fill, because JPEG stores no transparency.
    img.fill(fill);
    return img;
}

// Builds the outline from 2 * points corners that alternate between the outer and the inner
// radius. The caller sets brush and pen, so one outline serves for both shade and face.
QPainterPath star(QPointF c, double outer, double inner, int points = 5) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at -90 degrees, which is straight up because y grows downwards. With five points
        // the step is 36 degrees: corner 0 is the top tip, corner 1 an inner notch at -54 degrees.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 ? inner : outer;
        const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        // The first corner must be a moveTo; a lineTo on an empty path would draw an edge from (0,
        // 0).
        i ? path.lineTo(p) : path.moveTo(p);
    }
    path.closeSubpath();
    return path;
}

// Scatters 14 pieces around c. The seed alone varies turn, distance and colours, so a picture
// comes out the same on each run. The pen must be off beforehand, or the pieces get outlines, and
// the brush is left on the last piece's colour, so callers set their own afterwards.
void confetti(QPainter& p, QPointF c, double r, int seed) {
    const QColor colours[] = {kBlue, kGreen, kRed, kPurple, kOrange, kTeal};
    for (int i = 0; i < 14; ++i) {
        const double a = (i * 2 * M_PI) / 14 + seed * 0.37;
        // The remainder is 0, 1 or 2, which puts a piece at 0.78, 0.96 or 1.14 times r; for r =
        // 165 that is about 129, 158 or 188 pixels.
        const double d = r * (0.78 + 0.18 * ((i * 7 + seed) % 3));
        const QPointF at(c.x() + d * std::cos(a), c.y() + d * std::sin(a));
        // The seed must not be negative, or the index could fall below 0. Seed 5 starts with kTeal
        // and goes on with kBlue.
        p.setBrush(colours[(i + seed) % 6]);
        // Save and restore keep the shift and turn of one piece from adding up with those of the
        // next.
        p.save();
        p.translate(at);
        // rotate takes degrees, so 57.3 converts from radians; the extra 30 tilts each piece
        // against its own radius.
        p.rotate(a * 57.3 + 30);
        if (i % 2)
            p.drawRoundedRect(QRectF(-7, -3, 14, 6), 2, 2);
        else
            p.drawEllipse(QRectF(-5, -5, 10, 10));
        p.restore();
    }
}

QImage streakStar(int n) {
    QImage img = canvas({480, 360});
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor backs[] = {kBlue, kGreen, kPurple, kOrange, kTeal, kRed};
    const QPointF c(240, 185);
    // n = 1 gives kGreen and n = 6 wraps round to kBlue.
    QColor halo = backs[n % 6];
    halo.setAlpha(60);
    p.setBrush(halo);
    p.drawEllipse(c, 150, 150);
    // Painted after the halo and before the star, so the star covers any piece that reaches under
    // it.
    confetti(p, c, 165, n);
    p.setBrush(kGoldDark);
    p.drawPath(star(c + QPointF(0, 6), 118, 52));
    p.setBrush(kGold);
    p.drawPath(star(c, 118, 52));
    // A smiling face.
    p.setBrush(kNavy);
    p.drawEllipse(c + QPointF(-22, -6), 8, 10);
    p.drawEllipse(c + QPointF(22, -6), 8, 10);
    p.setPen(QPen(kNavy, 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. From
    // 200 over 140 degrees the arc runs through 270, the bottom of the box, and so curves as a
    // smile.
    p.drawArc(QRectF(c.x() - 24, c.y() - 4, 48, 36), 200 * 16, 140 * 16);
    return img;
}

QImage medal(int n) {
    QImage img = canvas({480, 360});
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor ribbons[] = {kBlue, kRed, kGreen, kPurple, kOrange};
    // n counts from 1 here, so n = 1 takes kBlue and n = 5 kOrange; n = 0 would give a negative
    // index.
    const QColor rib = ribbons[(n - 1) % 5];
    const QPointF c(240, 215);
    QPainterPath left, right;
    left.moveTo(170, 20);
    left.lineTo(225, 20);
    left.lineTo(250, 150);
    left.lineTo(205, 150);
    left.closeSubpath();
    // Mirror image of the left strap about x = 240. Both cross the middle, so the darker right one
    // is painted first and seems to pass behind.
    right.moveTo(310, 20);
    right.lineTo(255, 20);
    right.lineTo(230, 150);
    right.lineTo(275, 150);
    right.closeSubpath();
    p.setBrush(rib.darker(125));
    p.drawPath(right);
    p.setBrush(rib);
    p.drawPath(left);
    confetti(p, c, 175, n + 2);
    p.setBrush(kGoldDark);
    // The disc reaches up to about y = 120 and hides the straight strap ends at y = 150, so it has
    // to come after them.
    p.drawEllipse(c + QPointF(0, 6), 95, 95);
    p.setBrush(kGold);
    p.drawEllipse(c, 95, 95);
    p.setBrush(QColor(0xFF, 0xE0, 0x8A));
    p.drawEllipse(c, 70, 70);
    p.setBrush(kGoldDark);
    p.drawPath(star(c, 48, 21));
    return img;
}

QImage trophy() {
    QImage img = canvas({480, 360});
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF c(240, 170);
    for (int i = 0; i < 16; ++i) { // rays
        QPainterPath ray;
        // Rays stand 22.5 degrees apart and are about 13.8 wide (w is half of that), which leaves
        // gaps of some 8.7 degrees.
        const double a = i * M_PI / 8, w = M_PI / 26;
        ray.moveTo(c);
        // At 230 pixels the upright rays run past the 360-pixel height and are cut off by the
        // image edge.
        ray.lineTo(c + QPointF(230 * std::cos(a - w), 230 * std::sin(a - w)));
        ray.lineTo(c + QPointF(230 * std::cos(a + w), 230 * std::sin(a + w)));
        ray.closeSubpath();
        // The same colour as kGold, with alternating opacity.
        p.setBrush(QColor(0xFF, 0xC5, 0x3D, i % 2 ? 50 : 90));
        p.drawPath(ray);
    }
    confetti(p, c, 170, 5);
    // Cup, handles, stem and base.
    p.setPen(QPen(kGoldDark, 16));
    p.setBrush(Qt::NoBrush);
    // The handles are left and right half circles, painted before the cup so that it covers their
    // inner ends.
    p.drawArc(QRectF(140, 80, 80, 90), 90 * 16, 180 * 16);
    p.drawArc(QRectF(260, 80, 80, 90), -90 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    QPainterPath cup;
    cup.moveTo(165, 70);
    cup.lineTo(315, 70);
    cup.cubicTo(315, 170, 280, 215, 240, 215);
    cup.cubicTo(200, 215, 165, 170, 165, 70);
    p.setBrush(kGold);
    p.drawPath(cup);
    p.setBrush(kGoldDark);
    // Stem, base and plinth each overlap the part above by a few pixels, so no gap shows between
    // the smoothed edges.
    p.drawRect(QRectF(228, 210, 24, 50));
    p.drawRoundedRect(QRectF(180, 255, 120, 28), 6, 6);
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(165, 280, 150, 34), 6, 6);
    p.setBrush(Qt::white);
    p.drawPath(star(QPointF(240, 135), 38, 16));
    return img;
}

QImage finishFlag() {
    QImage img = canvas({640, 400}, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE3, 0xEE, 0xFF));
    // Both hills are ellipses centred below the 400-pixel image; only their tops show, here from y
    // = 270 and for the nearer one from y = 330, where the pole's foot is.
    p.drawEllipse(QPointF(320, 520), 420, 250);
    p.setBrush(QColor(0xC8, 0xEB, 0xD6));
    p.drawEllipse(QPointF(320, 470), 260, 140);
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(312, 90, 10, 250), 5, 5);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 6; ++k) {
            p.setBrush((r + k) % 2 ? kNavy : Qt::white);
            p.drawRect(QRectF(322 + k * 22, 95 + r * 22, 22, 22));
        }
    // Without this frame the white squares at the flag's edge would merge into the pale ground.
    p.setPen(QPen(kNavy, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(322, 95, 132, 88));
    // confetti does not touch the pen, so the frame's pen has to be switched off first.
    p.setPen(Qt::NoPen);
    confetti(p, QPointF(320, 200), 230, 1);
    return img;
}

QImage rainCloud() {
    QImage img = canvas({480, 360});
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9F, 0xB3, 0xCE));
    QPainterPath cloud;
    cloud.addEllipse(QPointF(180, 160), 75, 65);
    cloud.addEllipse(QPointF(265, 130), 90, 85);
    cloud.addEllipse(QPointF(330, 175), 60, 52);
    cloud.addRoundedRect(QRectF(120, 160, 270, 70), 35, 35);
    // A path fills by the odd-even rule by default, which would leave holes where the ellipses and
    // the bar overlap.
    cloud.setFillRule(Qt::WindingFill);
    p.drawPath(cloud);
    p.setBrush(kNavy);
    p.drawEllipse(QPointF(225, 165), 8, 10);
    p.drawEllipse(QPointF(290, 165), 8, 10);
    p.setPen(QPen(kNavy, 7, Qt::SolidLine, Qt::RoundCap));
    // From 20 to 160 degrees the arc passes over the top of its box, so the mouth turns down.
    p.drawArc(QRectF(232, 190, 50, 34), 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    for (int i = 0; i < 5; ++i) {
        // Every second drop hangs 30 pixels lower: i = 0 is at (165, 265), i = 1 at (210, 295).
        const QPointF d(165 + i * 45, 265 + (i % 2) * 30);
        QPainterPath drop;
        drop.moveTo(d + QPointF(0, -18));
        drop.cubicTo(d + QPointF(12, 0), d + QPointF(10, 12), d + QPointF(0, 12));
        drop.cubicTo(d + QPointF(-10, 12), d + QPointF(-12, 0), d + QPointF(0, -18));
        p.drawPath(drop);
    }
    return img;
}

// Expects a rate from 1, the best, to 4. Stars that are not earned stay in place in grey.
QImage testStars(int rate) {
    QImage img = canvas({640, 435});
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int gold = 4 - rate; // rate 1: three gold stars ... rate 4: none
    p.setBrush(QColor(0xFF, 0xF4, 0xD6));
    p.drawEllipse(QPointF(320, 250), 250, 170);
    if (rate == 1) confetti(p, QPointF(320, 230), 270, 3);
    const QPointF centres[] = {{170, 250}, {320, 185}, {470, 250}};
    const double sizes[] = {85, 115, 85};
    for (int i = 0; i < 3; ++i) {
        // Gold goes to the middle star first, then the left, then the right: rate 3 lights the
        // middle one, rate 2 the middle and left.
        const bool on = (i == 1 && gold >= 1) || (i == 0 && gold >= 2) || (i == 2 && gold >= 3);
        p.setBrush(on ? kGoldDark : QColor(0xB4, 0xBD, 0xCA));
        p.drawPath(star(centres[i] + QPointF(0, 6), sizes[i], 0.45 * sizes[i]));
        p.setBrush(on ? kGold : kGrey);
        p.drawPath(star(centres[i], sizes[i], 0.45 * sizes[i]));
    }
    return img;
}

// The result panel of the sound-matching game: a row of five stars, `gold` of them gold.
QImage gameStars(int gold) {
    QImage img = canvas({600, 140});
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // The middle star stands a little higher and larger.
        const double r = i == 2 ? 56 : 48;
        const QPointF c(60 + 120 * i, i == 2 ? 64 : 74);
        const bool on = i < gold;
        p.setBrush(on ? kGoldDark : QColor(0xB4, 0xBD, 0xCA));
        p.drawPath(star(c + QPointF(0, 5), r, 0.45 * r));
        p.setBrush(on ? kGold : kGrey);
        p.drawPath(star(c, r, 0.45 * r));
    }
    return img;
}

// The computer is painted and returned early; any kind other than 0 and 2 gives the man. The
// ground is opaque because these pictures are saved as JPG.
QImage speaker(int kind) {
    // 0: a woman teacher, 1: a man teacher, 2: a computer.
    QImage img = canvas({256, 256}, kind == 2 ? QColor(0xE3, 0xEE, 0xFF) : QColor(0xFF, 0xF1, 0xE6));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (kind == 2) {
        p.setBrush(kNavy);
        p.drawRoundedRect(QRectF(38, 50, 180, 125), 12, 12);
        p.setBrush(kTeal);
        p.drawRoundedRect(QRectF(50, 62, 156, 101), 6, 6);
        p.setBrush(kNavy);
        p.drawRect(QRectF(112, 175, 32, 24));
        p.drawRoundedRect(QRectF(72, 197, 112, 14), 7, 7);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(105, 108), 9, 11);
        p.drawEllipse(QPointF(151, 108), 9, 11);
        p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(106, 112, 44, 28), 200 * 16, 140 * 16);
        return img;
    }
    const QColor hair = kind == 0 ? QColor(0x5A, 0x3A, 0x2A) : QColor(0x2A, 0x2A, 0x33);
    const QColor shirt = kind == 0 ? kRed : kBlue;
    p.setBrush(shirt);
    // Centred below the image's lower edge, so only the shoulders show.
    p.drawEllipse(QPointF(128, 270), 95, 80);
    if (kind == 0) { // long hair behind
        p.setBrush(hair);
        p.drawRoundedRect(QRectF(66, 70, 124, 130), 50, 50);
    }
    p.setBrush(kSkin);
    p.drawRect(QRectF(112, 160, 32, 35));
    p.drawEllipse(QPointF(128, 120), 52, 58);
    p.setBrush(hair);
    QPainterPath top;
    top.moveTo(74, 118);
    // The first curve is the crown, the second runs back as the fringe; both meet the sides of the
    // face.
    top.cubicTo(74, 50, 182, 50, 182, 118);
    top.cubicTo(160, 88, 110, 84, 74, 118);
    p.drawPath(top);
    p.setBrush(kNavy);
    p.drawEllipse(QPointF(108, 124), 6, 7);
    p.drawEllipse(QPointF(148, 124), 6, 7);
    p.setPen(QPen(QColor(0xC2, 0x5B, 0x4A), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(110, 132, 36, 24), 200 * 16, 140 * 16);
    return img;
}

QImage soundIcon(const QColor& colour) {
    // A loudspeaker with two sound waves, on a transparent ground.
    QImage img = canvas({96, 96});
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath cone;
    cone.moveTo(14, 36);
    cone.lineTo(30, 36);
    cone.lineTo(50, 18);
    cone.lineTo(50, 78);
    cone.lineTo(30, 60);
    cone.lineTo(14, 60);
    cone.closeSubpath();
    p.drawPath(cone);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 7, Qt::SolidLine, Qt::RoundCap));
    // Both waves span 50 degrees either side of three o'clock and are centred on y = 48, the
    // cone's middle, so they open to the right in line with it.
    p.drawArc(QRectF(38, 30, 28, 36), -50 * 16, 100 * 16);
    p.drawArc(QRectF(36, 16, 46, 64), -50 * 16, 100 * 16);
    return img;
}

} // namespace

int drawExamSet(const QDir& out) {
    // mkpath also succeeds for a folder that already exists, so repeated runs work.
    for (const char* sub : {"Celebrate", "ExamState", "Exam"})
        if (!out.mkpath(QString::fromLatin1(sub))) return 1;
    const QDir celebrate(out.filePath(QStringLiteral("Celebrate")));
    const QDir state(out.filePath(QStringLiteral("ExamState")));
    const QDir exam(out.filePath(QStringLiteral("Exam")));
    bool ok = true;
    // With ok on the left, && skips both drawing and saving after the first failure. The chat and
    // record sets put ok last and so try every picture.
    for (int n = 1; n <= 6; ++n)
        ok = ok && savePicture(streakStar(n), celebrate, QStringLiteral("c%1").arg(n), "PNG");
    for (int n = 1; n <= 5; ++n)
        ok = ok && savePicture(medal(n), celebrate, QStringLiteral("b%1").arg(n), "PNG");
    ok = ok && savePicture(trophy(), celebrate, QStringLiteral("a1"), "PNG");
    ok = ok && savePicture(finishFlag(), state, QStringLiteral("testFinish"), "JPG");
    ok = ok && savePicture(rainCloud(), state, QStringLiteral("fail"), "PNG");
    for (int r = 1; r <= 4; ++r)
        ok = ok && savePicture(testStars(r), state, QStringLiteral("exam%1").arg(r), "PNG");
    ok = ok && savePicture(speaker(0), exam, QStringLiteral("wTeacher"), "JPG");
    ok = ok && savePicture(speaker(1), exam, QStringLiteral("mTeacher"), "JPG");
    ok = ok && savePicture(speaker(2), exam, QStringLiteral("computer"), "JPG");
    // The sound pictures of the pairing tiles by state (the selected one also on prompts).
    ok = ok && savePicture(soundIcon(QColor(0x8A, 0x94, 0xA6)), exam, QStringLiteral("soundNormal"), "PNG");
    ok = ok && savePicture(soundIcon(QColor(0x4D, 0x96, 0xDB)), exam, QStringLiteral("soundSelect"), "PNG");
    ok = ok && savePicture(soundIcon(QColor(0x99, 0x49, 0x4A)), exam, QStringLiteral("soundWrong"), "PNG");
    ok = ok && savePicture(soundIcon(QColor(0x75, 0xA4, 0x3E)), exam, QStringLiteral("soundRight"), "PNG");
    return ok ? 0 : 1;
}

// The stars of the sound-matching game's result panel (OUTDIR is assets/Asset).
int drawGameSet(const QDir& out) {
    if (!out.mkpath(QStringLiteral("Game/GamePicture"))) return 1;
    const QDir dir(out.filePath(QStringLiteral("Game/GamePicture")));
    // Indexed by the number of gold stars, 0 to 5; the full row is plain "star". The loop bound
    // below must match the length of this list.
    const char* const names[] = {"starEmpty", "starOne", "starTwo", "starThree", "starFour", "star"};
    bool ok = true;
    for (int gold = 0; gold <= 5; ++gold)
        ok = ok && savePicture(gameStars(gold), dir, QString::fromLatin1(names[gold]), "PNG");
    return ok ? 0 : 1;
}
