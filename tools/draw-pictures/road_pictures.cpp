// The pictures of the phonetics road (OUTDIR is the package's Asset folder):
//   HomeAsset/<mascot>.jpg      the eleven chapter mascots: an animal's face on a round card
//   HomeAsset/<mascot>Foot.png  the face of a culture level: the mascot's paw print
//   HomeAsset/exam.png          the face of a chapter exam: a paper with a pencil
//   HomeAsset/video.png         the face of a video level: a play sign on a screen
//   Exam/edward1.png ... edward4.png   the trophies of the four chapter exams
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

// Draws the road's pictures from plain QPainter shapes and hands each finished image to
// savePicture. drawRoadSet runs the whole job: it makes the two output folders, walks the table
// from animals() to draw a mascot and a paw for each entry, then draws the two fixed faces and the
// trophies. What sets one animal apart lives in two functions stored in its table entry, which
// drawMascot calls at fixed points between the shared face parts, so the painting order decides
// what hides what. Sizes are fractions of the picture's side or of the face's radius, so a drawing
// scales with the side it is given. The first picture that can't be saved ends the run with 1, and
// files already written stay.
bool savePicture(const QImage& image, const QDir& out, const QString& name, const char* format); // main.cpp

namespace {

const QColor kInk(0x2B, 0x2B, 0x33);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// The fill is needed because a new QImage holds undefined pixels. The transparent default suits
// the PNG pictures; a picture saved as JPEG needs an opaque fill, since that format keeps no
// alpha.
QImage canvas(int side, const QColor& fill = Qt::transparent) {
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// `c` is the point midway between the eyes and `gap` the distance from there to each eye, so the
// eyes stand 2 * gap apart. On return the pen is off and the brush is white, so a caller that goes
// on drawing must set its own brush.
void eyes(QPainter& p, QPointF c, double r, double gap) {
    p.setPen(Qt::NoPen);
    for (int s : {-1, 1}) {
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(c.x() + s * gap, c.y()), r, r * 1.1);
        p.setBrush(kInk);
        // The pupil's shift of 0.15 r isn't multiplied by s, so both pupils move right and the
        // eyes look the same way. Mirroring it would make the animal squint or stare apart.
        p.drawEllipse(QPointF(c.x() + s * gap + r * 0.15, c.y() + r * 0.1), r * 0.55, r * 0.6);
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(c.x() + s * gap + r * 0.35, c.y() - r * 0.2), r * 0.18, r * 0.18);
    }
}

// Leaves a thick ink pen set, which would outline any shape drawn next.
void smile(QPainter& p, QPointF c, double w) {
    p.setPen(QPen(kInk, w * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting at 200
    // and sweeping 140 degrees ends at 340, which is the bottom of the ellipse and so a smile;
    // starting at 20 would give a frown.
    p.drawArc(QRectF(c.x() - w / 2, c.y() - w / 3, w, w * 0.6), 200 * 16, 140 * 16);
}

void cheeks(QPainter& p, QPointF c, double gap, double r) {
    p.setPen(Qt::NoPen);
    // Alpha 110 lets the face colour show through, so one pink suits every animal.
    p.setBrush(QColor(0xFF, 0x8F, 0x9A, 110));
    for (int s : {-1, 1})
        p.drawEllipse(QPointF(c.x() + s * gap, c.y()), r, r * 0.7);
}

// One row of the mascot table. `name` is the stem of both files saved for the animal, and `card`
// colours both the mascot's disc and the paw. Both functions must be set, even if empty, because
// drawMascot calls them unconditionally and an empty std::function throws.
struct Animal {
    const char* name;
    QColor card, face, ear, detail;
    // What makes it itself, drawn over the round face (centre c, radius r).
    std::function<void(QPainter&, QPointF, double)> extra;
    // Runs before the face is painted, so the face's disc hides whatever part lies inside it.
    // Shapes here may overlap the face freely and need no exact join.
    std::function<void(QPainter&, QPointF, double)> ears;
};

// Each ear's centre is about 1.02 r from the face's centre (0.72 r across and 0.72 r up), so the
// face later covers roughly the inner half. The pen is left as the caller set it, and has to be
// off to avoid outlines.
void roundEars(QPainter& p, QPointF c, double r, const QColor& outer, const QColor& inner) {
    for (int s : {-1, 1}) {
        p.setBrush(outer);
        p.drawEllipse(QPointF(c.x() + s * r * 0.72, c.y() - r * 0.72), r * 0.32, r * 0.32);
        p.setBrush(inner);
        p.drawEllipse(QPointF(c.x() + s * r * 0.72, c.y() - r * 0.72), r * 0.17, r * 0.17);
    }
}

// Multiplying the x offsets by s mirrors one triangle into the other ear. The inner triangle's
// corners all lie inside the outer one, which leaves a rim of the outer colour; keep that when
// moving a corner.
void pointedEars(QPainter& p, QPointF c, double r, const QColor& outer, const QColor& inner) {
    for (int s : {-1, 1}) {
        QPainterPath e;
        e.moveTo(c.x() + s * r * 0.25, c.y() - r * 0.85);
        e.lineTo(c.x() + s * r * 0.85, c.y() - r * 1.15);
        e.lineTo(c.x() + s * r * 0.88, c.y() - r * 0.35);
        e.closeSubpath();
        p.setBrush(outer);
        p.drawPath(e);
        QPainterPath i;
        i.moveTo(c.x() + s * r * 0.42, c.y() - r * 0.8);
        i.lineTo(c.x() + s * r * 0.78, c.y() - r * 0.98);
        i.lineTo(c.x() + s * r * 0.79, c.y() - r * 0.55);
        i.closeSubpath();
        p.setBrush(inner);
        p.drawPath(i);
    }
}

// The table is built on the first call and kept, so the returned reference stays valid. The stored
// functions get only painter, centre and radius, not their own row, so the shades they use are
// written out again inside them: a new face colour for the frog, for example, has to be changed in
// its bumps too.
const std::vector<Animal>& animals() {
    static const std::vector<Animal> all = {
        {"goose", QColor(0x3E, 0xA1, 0xFF), QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xFF),
         QColor(0xFF, 0xA3, 0x1A),
         [](QPainter& p, QPointF c, double r) { // beak
             p.setBrush(QColor(0xFF, 0xA3, 0x1A));
             p.drawEllipse(QPointF(c.x(), c.y() + r * 0.3), r * 0.32, r * 0.17);
             p.setBrush(QColor(0xE8, 0x86, 0x00));
             p.drawEllipse(QPointF(c.x(), c.y() + r * 0.4), r * 0.22, r * 0.08);
         },
         [](QPainter& p, QPointF c, double r) { // a tuft
             // The face reaches up to 0.95 r, exactly this ellipse's centre, so only the upper
             // half of the tuft stays visible.
             p.setBrush(kWhite);
             p.drawEllipse(QPointF(c.x(), c.y() - r * 0.95), r * 0.16, r * 0.24);
         }},
        {"cat", QColor(0x61, 0xCB, 0x4F), QColor(0xFF, 0xC9, 0x7A), QColor(0xFF, 0xC9, 0x7A),
         QColor(0xFF, 0x9A, 0xA8),
         [](QPainter& p, QPointF c, double r) {
             // The whiskers fan out because their spacing grows from 0.08 r at the nose to 0.14 r
             // at the tips: the inner ends lie at 0.22, 0.30 and 0.38 r, the outer ones at 0.11,
             // 0.25 and 0.39 r.
             p.setPen(QPen(kInk, r * 0.03));
             for (int s : {-1, 1})
                 for (int k = -1; k <= 1; ++k)
                     p.drawLine(QPointF(c.x() + s * r * 0.25, c.y() + r * 0.3 + k * r * 0.08),
                                QPointF(c.x() + s * r * 0.75, c.y() + r * 0.25 + k * r * 0.14));
             // The whisker pen has to go before the nose is filled, or the nose would get an ink
             // outline.
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0xFF, 0x9A, 0xA8));
             p.drawEllipse(QPointF(c.x(), c.y() + r * 0.22), r * 0.09, r * 0.07);
         },
         [](QPainter& p, QPointF c, double r) {
             pointedEars(p, c, r, QColor(0xFF, 0xC9, 0x7A), QColor(0xFF, 0x9A, 0xA8));
         }},
        {"dog", QColor(0xF9, 0x9C, 0x23), QColor(0xE8, 0xC2, 0x98), QColor(0x9B, 0x6B, 0x43),
         QColor(0x5A, 0x3A, 0x22),
         [](QPainter& p, QPointF c, double r) {
             // The pale muzzle reaches from 0.07 r to 0.63 r below the centre, where the mouth
             // also goes. It stays clear of hiding it because drawMascot paints the smile after
             // this function.
             p.setBrush(QColor(0xF7, 0xE6, 0xD2));
             p.drawEllipse(QPointF(c.x(), c.y() + r * 0.35), r * 0.38, r * 0.28);
             p.setBrush(QColor(0x5A, 0x3A, 0x22));
             p.drawEllipse(QPointF(c.x(), c.y() + r * 0.22), r * 0.13, r * 0.1);
         },
         [](QPainter& p, QPointF c, double r) { // floppy ears
             p.setBrush(QColor(0x9B, 0x6B, 0x43));
             for (int s : {-1, 1})
                 p.drawEllipse(QPointF(c.x() + s * r * 0.85, c.y() - r * 0.1), r * 0.24, r * 0.5);
         }},
        {"elephant", QColor(0x23, 0x7E, 0xD7), QColor(0xB8, 0xC4, 0xD6), QColor(0x9E, 0xAC, 0xC2),
         QColor(0xF2, 0xA7, 0xB8),
         [](QPainter& p, QPointF c, double r) { // trunk
             QPainterPath t;
             // The outline runs down the trunk's left side, curls to the right, crosses the tip
             // and comes back up the right side, so it closes along the short top edge.
             t.moveTo(c.x() - r * 0.14, c.y() + r * 0.1);
             t.cubicTo(c.x() - r * 0.16, c.y() + r * 0.7, c.x() + r * 0.1, c.y() + r * 0.95, c.x() + r * 0.32,
                       c.y() + r * 0.78);
             t.lineTo(c.x() + r * 0.26, c.y() + r * 0.66);
             t.cubicTo(c.x() + r * 0.12, c.y() + r * 0.74, c.x() + r * 0.1, c.y() + r * 0.5, c.x() + r * 0.14,
                       c.y() + r * 0.1);
             t.closeSubpath();
             p.setBrush(QColor(0xA9, 0xB6, 0xCB));
             p.drawPath(t);
         },
         [](QPainter& p, QPointF c, double r) {
             for (int s : {-1, 1}) {
                 p.setBrush(QColor(0x9E, 0xAC, 0xC2));
                 p.drawEllipse(QPointF(c.x() + s * r * 0.92, c.y()), r * 0.42, r * 0.55);
                 p.setBrush(QColor(0xF2, 0xA7, 0xB8));
                 p.drawEllipse(QPointF(c.x() + s * r * 0.95, c.y()), r * 0.26, r * 0.38);
             }
         }},
        {"panda", QColor(0x61, 0xCB, 0x4F), QColor(0xFF, 0xFF, 0xFF), QColor(0x2B, 0x2B, 0x33),
         QColor(0x2B, 0x2B, 0x33),
         [](QPainter& p, QPointF c, double r) {
             p.setBrush(kInk); // eye patches, with the eyes again over them
             for (int s : {-1, 1})
                 p.drawEllipse(QPointF(c.x() + s * r * 0.36, c.y() - r * 0.12), r * 0.25, r * 0.3);
             // The patches have just covered the eyes drawMascot painted, so they are drawn again
             // with the same position, size and gap. Change these numbers together with those in
             // drawMascot. The call leaves the brush white, hence the ink brush set again for the
             // nose.
             eyes(p, QPointF(c.x(), c.y() - r * 0.15), r * 0.16, r * 0.36);
             p.setBrush(kInk);
             p.drawEllipse(QPointF(c.x(), c.y() + r * 0.22), r * 0.12, r * 0.09);
         },
         [](QPainter& p, QPointF c, double r) { roundEars(p, c, r, kInk, kInk); }},
        {"peacock", QColor(0x3E, 0xA1, 0xFF), QColor(0x2A, 0x9D, 0x8F), QColor(0x2A, 0x9D, 0x8F),
         QColor(0xFF, 0xC5, 0x3D),
         [](QPainter& p, QPointF c, double r) {
             p.setBrush(QColor(0xFF, 0xC5, 0x3D));
             QPainterPath b;
             b.moveTo(c.x() - r * 0.14, c.y() + r * 0.2);
             b.lineTo(c.x() + r * 0.14, c.y() + r * 0.2);
             b.lineTo(c.x(), c.y() + r * 0.45);
             b.closeSubpath();
             p.drawPath(b);
         },
         [](QPainter& p, QPointF c, double r) { // a crest of three feathers
             for (int k = -1; k <= 1; ++k) {
                 // The stalks share a root at 0.8 r, inside the face, so the face hides where they
                 // meet and three separate feathers seem to grow from the head.
                 const QPointF tip(c.x() + k * r * 0.35, c.y() - r * 1.18);
                 p.setPen(QPen(QColor(0x1D, 0x6F, 0x66), r * 0.05));
                 p.drawLine(QPointF(c.x(), c.y() - r * 0.8), tip);
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0x3E, 0x5B, 0xD8));
                 p.drawEllipse(tip, r * 0.13, r * 0.13);
                 p.setBrush(QColor(0xFF, 0xC5, 0x3D));
                 p.drawEllipse(tip, r * 0.06, r * 0.06);
             }
         }},
        {"lion", QColor(0xFF, 0xB9, 0x49), QColor(0xFF, 0xD2, 0x7F), QColor(0xC9, 0x7A, 0x2A),
         QColor(0x8A, 0x4B, 0x1C),
         [](QPainter& p, QPointF c, double r) {
             p.setBrush(QColor(0x8A, 0x4B, 0x1C));
             p.drawEllipse(QPointF(c.x(), c.y() + r * 0.22), r * 0.12, r * 0.09);
         },
         [](QPainter& p, QPointF c, double r) { // the mane, behind the face
             p.setBrush(QColor(0xC9, 0x7A, 0x2A));
             for (int k = 0; k < 12; ++k) {
                 // Twelve circles at steps of 30 degrees. Neighbouring centres are about 0.49 r
                 // apart and each circle is 0.6 r wide, so they overlap into one scalloped ring;
                 // far fewer circles would leave gaps.
                 const double a = k * M_PI / 6;
                 p.drawEllipse(QPointF(c.x() + r * 0.95 * std::cos(a), c.y() + r * 0.95 * std::sin(a)),
                               r * 0.3, r * 0.3);
             }
         }},
        {"tortoise", QColor(0x3E, 0xA1, 0xFF), QColor(0x9C, 0xD8, 0x6B), QColor(0x5E, 0x9E, 0x3A),
         QColor(0x5E, 0x9E, 0x3A), [](QPainter& p, QPointF c, double r) {},
         [](QPainter& p, QPointF c, double r) { // the shell behind the head
             p.setBrush(QColor(0x8A, 0x5A, 0x2B));
             p.drawEllipse(QPointF(c.x(), c.y() - r * 0.55), r * 0.95, r * 0.55);
             p.setBrush(QColor(0xB7, 0x80, 0x44));
             for (int k = -1; k <= 1; ++k)
                 p.drawEllipse(QPointF(c.x() + k * r * 0.5, c.y() - r * 0.7), r * 0.2, r * 0.16);
         }},
        {"tiger", QColor(0x61, 0xCB, 0x4F), QColor(0xFF, 0xA6, 0x3D), QColor(0xFF, 0xA6, 0x3D),
         QColor(0x2B, 0x2B, 0x33),
         [](QPainter& p, QPointF c, double r) {
             p.setBrush(kInk);
             for (int s : {-1, 1}) // stripes
                 for (int k = 0; k < 2; ++k)
                     p.drawRoundedRect(QRectF(c.x() + s * (r * 0.72 + k * r * 0.0) - r * 0.12,
                                              c.y() - r * 0.1 + k * r * 0.22, r * 0.24, r * 0.07),
                                       r * 0.03, r * 0.03);
             p.drawRoundedRect(QRectF(c.x() - r * 0.04, c.y() - r * 0.9, r * 0.08, r * 0.3), r * 0.04,
                               r * 0.04);
             // The white muzzle must come before the nose, which lies partly on it.
             p.setBrush(kWhite);
             p.drawEllipse(QPointF(c.x(), c.y() + r * 0.38), r * 0.3, r * 0.2);
             p.setBrush(kInk);
             p.drawEllipse(QPointF(c.x(), c.y() + r * 0.25), r * 0.1, r * 0.07);
         },
         [](QPainter& p, QPointF c, double r) { roundEars(p, c, r, QColor(0xFF, 0xA6, 0x3D), kInk); }},
        {"frog", QColor(0x23, 0x7E, 0xD7), QColor(0x7C, 0xD1, 0x5A), QColor(0x7C, 0xD1, 0x5A),
         QColor(0xFF, 0x8F, 0x9A), [](QPainter& p, QPointF c, double r) {},
         [](QPainter& p, QPointF c, double r) { // eyes on top
             // Only the bumps are drawn here, in the face's own green so that they merge with it.
             // The eyes themselves come from eyes() at the usual place on the face.
             p.setBrush(QColor(0x7C, 0xD1, 0x5A));
             for (int s : {-1, 1})
                 p.drawEllipse(QPointF(c.x() + s * r * 0.45, c.y() - r * 0.72), r * 0.32, r * 0.32);
         }},
        {"dinosaur", QColor(0xF9, 0x9C, 0x23), QColor(0x6F, 0xC2, 0xB0), QColor(0x6F, 0xC2, 0xB0),
         QColor(0xFF, 0xD6, 0x6B),
         [](QPainter& p, QPointF c, double r) {
             p.setBrush(QColor(0x4E, 0x9E, 0x8C));
             for (int s : {-1, 1})
                 p.drawEllipse(QPointF(c.x() + s * r * 0.12, c.y() + r * 0.2), r * 0.05, r * 0.04);
         },
         [](QPainter& p, QPointF c, double r) { // plates along the top
             p.setBrush(QColor(0xFF, 0xD6, 0x6B));
             for (int k = -2; k <= 2; ++k) {
                 QPainterPath t;
                 const double x = c.x() + k * r * 0.3;
                 // Each step away from the middle lowers a plate by 0.12 r to follow the curve of
                 // the head: the peaks lie at 1.08, 0.96 and 0.84 r above the centre. The bases
                 // fall inside the face, which covers them.
                 const double y = c.y() - r * 0.92 + qAbs(k) * r * 0.12;
                 t.moveTo(x - r * 0.13, y + r * 0.12);
                 t.lineTo(x, y - r * 0.16);
                 t.lineTo(x + r * 0.13, y + r * 0.12);
                 t.closeSubpath();
                 p.drawPath(t);
             }
         }},
    };
    return all;
}

// Paints from back to front: card, ears, face, eyes, cheeks, the animal's own details, smile. With
// side 240 the card's radius is about 115 and the face's about 65, set 12 pixels below the middle
// to leave room for ears and crests.
QImage drawMascot(const Animal& a, int side) {
    // Opaque, on the app's background, as it stands beside the road.
    QImage img = canvas(side, QColor(0xF4, 0xF6, 0xFB));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF c(side / 2.0, side / 2.0);
    p.setBrush(a.card.lighter(165));
    p.drawEllipse(c, side * 0.48, side * 0.48);
    const double r = side * 0.27;
    const QPointF face(c.x(), c.y() + side * 0.05);
    a.ears(p, face, r);
    // An `ears` function may change the pen, so it is switched off again before the face is
    // filled.
    p.setPen(Qt::NoPen);
    p.setBrush(a.face);
    p.drawEllipse(face, r, r * 0.95);
    eyes(p, QPointF(face.x(), face.y() - r * 0.15), r * 0.16, r * 0.36);
    cheeks(p, QPointF(face.x(), face.y() + r * 0.2), r * 0.55, r * 0.12);
    // Must follow the eyes and cheeks, since the panda's patches are meant to cover the first pair
    // of eyes, and must precede the smile, which the dog's and tiger's muzzles would otherwise
    // hide.
    a.extra(p, face, r);
    smile(p, QPointF(face.x(), face.y() + r * 0.52), r * 0.34);
    p.end();
    return img;
}

QImage drawFoot(const Animal& a, int side) {
    QImage img = canvas(side);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(a.card.darker(110));
    const QPointF c(side / 2.0, side * 0.6);
    p.drawEllipse(c, side * 0.2, side * 0.17);
    for (int k = 0; k < 4; ++k) {
        // Angles run clockwise on screen because y grows downwards, so values between pi and 2 pi
        // lie above the pad. The four toes stand at 207, 248.4, 289.8 and 331.2 degrees, almost
        // evenly to both sides of straight up (270).
        const double ang = M_PI * (1.15 + k * 0.23);
        p.drawEllipse(QPointF(c.x() + side * 0.29 * std::cos(ang), c.y() + side * 0.29 * std::sin(ang)),
                      side * 0.08, side * 0.1);
    }
    p.end();
    return img;
}

QImage drawExamFace(int side) {
    QImage img = canvas(side);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF paper(side * 0.22, side * 0.12, side * 0.5, side * 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The shadow is the same rectangle moved right and down, and is drawn first so that only its
    // edge shows from under the paper.
    p.drawRoundedRect(paper.translated(side * 0.02, side * 0.03), side * 0.05, side * 0.05);
    p.setBrush(kWhite);
    p.drawRoundedRect(paper, side * 0.05, side * 0.05);
    p.setPen(QPen(QColor(0x9A, 0xA5, 0xB8), side * 0.035, Qt::SolidLine, Qt::RoundCap));
    // Lines start 0.14 of the side below the paper's top and follow every 0.13. The last one (k ==
    // 3) stops earlier, 0.22 of the side long instead of 0.34, like the end of a paragraph.
    for (int k = 0; k < 4; ++k)
        p.drawLine(
            QPointF(paper.left() + side * 0.08, paper.top() + side * (0.14 + k * 0.13)),
            QPointF(paper.right() - side * (k == 3 ? 0.2 : 0.08), paper.top() + side * (0.14 + k * 0.13)));
    // A tick and a pencil.
    p.setPen(QPen(QColor(0x2E, 0xB8, 0x72), side * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(paper.left() + side * 0.1, paper.bottom() - side * 0.14);
    tick.lineTo(paper.left() + side * 0.16, paper.bottom() - side * 0.08);
    tick.lineTo(paper.left() + side * 0.28, paper.bottom() - side * 0.22);
    p.drawPath(tick);
    // The pencil is drawn upright around its own origin and then turned 35 degrees clockwise,
    // which swings its tip down and left onto the paper, near (0.61, 0.73) of the side. The top
    // corner of its red end reaches about 0.99 of the side, so a longer or further shifted pencil
    // would be cut off. restore() undoes the move and the turn.
    p.save();
    p.translate(side * 0.74, side * 0.55);
    p.rotate(35);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xC5, 0x3D));
    p.drawRect(QRectF(-side * 0.05, -side * 0.3, side * 0.1, side * 0.42));
    p.setBrush(QColor(0xF6, 0xD2, 0xB4));
    QPainterPath tip;
    tip.moveTo(-side * 0.05, side * 0.12);
    tip.lineTo(side * 0.05, side * 0.12);
    tip.lineTo(0, side * 0.22);
    tip.closeSubpath();
    p.drawPath(tip);
    p.setBrush(QColor(0xF0, 0x5A, 0x5A));
    p.drawRect(QRectF(-side * 0.05, -side * 0.36, side * 0.1, side * 0.07));
    p.restore();
    p.end();
    return img;
}

QImage drawVideoFace(int side) {
    QImage img = canvas(side);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF screen(side * 0.14, side * 0.22, side * 0.72, side * 0.5);
    p.setBrush(kInk);
    p.drawRoundedRect(screen, side * 0.07, side * 0.07);
    p.setBrush(kWhite);
    QPainterPath play;
    const QPointF c = screen.center();
    // The triangle reaches 0.13 to the right of the centre but only 0.09 to the left. Its mass
    // lies near the flat side, so equal distances would make it look shifted to the left.
    play.moveTo(c.x() - side * 0.09, c.y() - side * 0.12);
    play.lineTo(c.x() + side * 0.13, c.y());
    play.lineTo(c.x() - side * 0.09, c.y() + side * 0.12);
    play.closeSubpath();
    p.drawPath(play);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(side * 0.42, side * 0.74, side * 0.16, side * 0.06), side * 0.02, side * 0.02);
    p.end();
    return img;
}

// Coordinates are on a grid of 100 by 100 units, so at side 200 one unit is 2 pixels. The handles
// are whole ellipses drawn first; the cup then covers their inner parts.
QImage drawTrophy(int side, const QColor& cup, const QColor& shade, int stars) {
    QImage img = canvas(side);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double u = side / 100.0;
    // Handles.
    p.setPen(QPen(shade, 6 * u));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(26 * u, 34 * u), 12 * u, 13 * u);
    p.drawEllipse(QPointF(74 * u, 34 * u), 12 * u, 13 * u);
    p.setPen(Qt::NoPen);
    // Cup, stem and base.
    QPainterPath body;
    body.moveTo(24 * u, 16 * u);
    body.lineTo(76 * u, 16 * u);
    body.cubicTo(76 * u, 52 * u, 62 * u, 62 * u, 50 * u, 62 * u);
    body.cubicTo(38 * u, 62 * u, 24 * u, 52 * u, 24 * u, 16 * u);
    p.setBrush(cup);
    p.drawPath(body);
    p.setBrush(shade);
    // Stem, foot and base each overlap the part above by about two units (the stem starts at 60,
    // the cup ends at 62), so no transparent seam shows between the smoothed edges.
    p.drawRect(QRectF(45 * u, 60 * u, 10 * u, 16 * u));
    p.drawRoundedRect(QRectF(30 * u, 74 * u, 40 * u, 12 * u), 3 * u, 3 * u);
    p.setBrush(cup);
    p.drawRoundedRect(QRectF(26 * u, 84 * u, 48 * u, 8 * u), 3 * u, 3 * u);
    // Shine, and the chapter's number of stars on the cup.
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QRectF(31 * u, 20 * u, 8 * u, 22 * u));
    p.setBrush(kWhite);
    for (int k = 0; k < stars; ++k) {
        // Centres the row on x = 50 with 12 units between stars: four stars stand at 32, 44, 56
        // and 68, one at 50. Dividing by 2.0 matters, as whole-number division would push even
        // counts off centre. Four is the most that fits: the outer tips reach about 73, and the
        // cup's edge there is near 74.
        const double x = 50 * u + (k - (stars - 1) / 2.0) * 12 * u;
        QPainterPath s;
        for (int i = 0; i < 10; ++i) {
            // Ten corners at steps of 36 degrees, starting straight up, alternate between radius
            // 5.2 (even i) and 2.2 (odd i), which gives a five-pointed star.
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double rr = (i % 2 ? 2.2 : 5.2) * u;
            const QPointF pt(x + rr * std::cos(a), 36 * u + rr * std::sin(a));
            // The first corner has to open the path with moveTo; a lineTo there would start from
            // the origin and add a spike.
            i ? s.lineTo(pt) : s.moveTo(pt);
        }
        s.closeSubpath();
        p.drawPath(s);
    }
    p.end();
    return img;
}

} // namespace

// Writes 28 files when all goes well: two for each of the eleven animals, two shared faces and
// four trophies. Returns 0 then, and 1 at the first failure. A second run overwrites the same
// names.
int drawRoadSet(const QDir& out) {
    QDir home(out.filePath(QStringLiteral("HomeAsset")));
    QDir exam(out.filePath(QStringLiteral("Exam")));
    // Building a QDir creates nothing on disk, so the folders are made here, before the first
    // save. mkpath also succeeds if a folder already exists.
    if (!home.mkpath(QStringLiteral(".")) || !exam.mkpath(QStringLiteral("."))) return 1;
    for (const Animal& a : animals()) {
        const QString name = QString::fromLatin1(a.name);
        // The mascot has an opaque background and can be a JPEG, while the paw needs PNG to keep
        // its transparent surroundings. The "Foot" ending keeps the two names apart.
        if (!savePicture(drawMascot(a, 240), home, name, "JPG")) return 1;
        if (!savePicture(drawFoot(a, 128), home, name + QStringLiteral("Foot"), "PNG")) return 1;
    }
    if (!savePicture(drawExamFace(128), home, QStringLiteral("exam"), "PNG")) return 1;
    if (!savePicture(drawVideoFace(128), home, QStringLiteral("video"), "PNG")) return 1;
    // One trophy per chapter exam: bronze, silver and gold for the first three sound chapters
    // (edward3, edward2, edward1), a large gold one for the consonants (edward4).
    struct Trophy {
        const char* name;
        QColor cup, shade;
        int stars;
    };
    // The number in the file name isn't the star count: edward1 carries three stars and edward3
    // one.
    const Trophy trophies[] = {
        {"edward1", QColor(0xFF, 0xC5, 0x3D), QColor(0xE0, 0x9A, 0x12), 3},
        {"edward2", QColor(0xC9, 0xD1, 0xDE), QColor(0x9A, 0xA5, 0xB8), 2},
        {"edward3", QColor(0xE3, 0x9B, 0x62), QColor(0xB8, 0x6F, 0x3A), 1},
        {"edward4", QColor(0xFF, 0xB9, 0x49), QColor(0xD8, 0x7C, 0x1A), 4},
    };
    for (const Trophy& t : trophies)
        if (!savePicture(drawTrophy(200, t.cup, t.shade, t.stars), exam, QString::fromLatin1(t.name), "PNG"))
            return 1;
    return 0;
}
