// Draws the slide and page pictures of the demo course.
//
//   draw-lesson-pictures MANIFEST
//
// Each line of the manifest (tab-separated) names one picture:
//   output path, style, variant, text 1, text 2 [, speaker [, third person]]
// Styles:
//   dialogue  a woman and a man talking; variant picks the scene ("morning", "cafe",
//             "street", "wave", "school", "family", "city"); text 1 is said in the bubble,
//             text 2 is the caption (Chinese) under the scene. The speaker ("woman", the
//             default, or "man") stands on the right, where the dialogue player shows the
//             first line of a slide, and the bubble comes from them; a third person "friend"
//             stands beside the speaker.
//   mouth     the lips of a vowel; variant "spread", "round" or "open"; text 1 the sound ("[i]"),
//             text 2 a short Chinese hint.
//   books     three book covers; text 1 holds their titles separated by "|".
// Drawing is deterministic: the same manifest gives the same files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cstdio>

namespace {

// Every text drawn through font() uses this family. Where it is not installed Qt substitutes
// another, and then text widths, wrapping and bubble sizes change, so identical output also needs
// the same fonts.
const QString family = QStringLiteral("Noto Sans CJK SC");

// Sizes are in pixels, not points, so the layout does not depend on the screen's resolution. A
// fraction is cut off, and the size must come to at least 1.
QFont font(double px, bool bold = false) {
    QFont f(family);
    f.setPixelSize(int(px));
    f.setBold(bold);
    return f;
}

// Filled by position in dialogue(), so the order of the members matters there. longHair adds a
// block of hair that drawPerson() paints behind the head.
struct Person {
    QColor skin, hair, shirt;
    bool longHair;
};

// Draws a standing figure with `feet` as its bottom centre and the top of its head `h` above that.
// All parts but the legs' corner radius are fractions of h, so a figure scales as a whole.
// Painting goes from back to front, each part covering the one before, so the order of the steps
// is part of the picture.
void drawPerson(QPainter& p, QPointF feet, double h, const Person& who, bool facingRight, bool waving) {
    const double headR = h * 0.13;
    const QPointF head(feet.x(), feet.y() - h + headR);
    // Body.
    QPainterPath body;
    const double bodyTop = head.y() + headR * 1.1;
    body.addRoundedRect(QRectF(feet.x() - h * 0.16, bodyTop, h * 0.32, h * 0.42), h * 0.08, h * 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(who.shirt);
    p.drawPath(body);
    // Legs.
    p.setBrush(QColor(0x45, 0x4f, 0x63));
    // The legs start at 0.38 h below the body's top while the shirt is 0.42 h tall. The overlap of
    // 0.04 h leaves no gap at the waist.
    p.drawRoundedRect(QRectF(feet.x() - h * 0.12, bodyTop + h * 0.38, h * 0.1, feet.y() - bodyTop - h * 0.38),
                      4, 4);
    p.drawRoundedRect(QRectF(feet.x() + h * 0.02, bodyTop + h * 0.38, h * 0.1, feet.y() - bodyTop - h * 0.38),
                      4, 4);
    // Arms.
    QPen arm(who.shirt.darker(115), h * 0.07, Qt::SolidLine, Qt::RoundCap);
    p.setPen(arm);
    // Mirrors the figure: 1 when it faces right, -1 when it faces left. The arm on the far side
    // always hangs; the one on the facing side is raised above the shoulder when waving.
    const double side = facingRight ? 1 : -1;
    p.drawLine(QPointF(feet.x() - side * h * 0.15, bodyTop + h * 0.08),
               QPointF(feet.x() - side * h * 0.2, bodyTop + h * 0.34));
    if (waving)
        p.drawLine(QPointF(feet.x() + side * h * 0.15, bodyTop + h * 0.08),
                   QPointF(feet.x() + side * h * 0.3, bodyTop - h * 0.12));
    else
        p.drawLine(QPointF(feet.x() + side * h * 0.15, bodyTop + h * 0.08),
                   QPointF(feet.x() + side * h * 0.24, bodyTop + h * 0.3));
    // Without this the hair and the head would be outlined with the thick arm pen.
    p.setPen(Qt::NoPen);
    // Hair behind the head.
    p.setBrush(who.hair);
    if (who.longHair)
        p.drawRoundedRect(QRectF(head.x() - headR * 1.22, head.y() - headR * 1.05, headR * 2.44, headR * 2.1),
                          headR * 0.9, headR * 0.9);
    // Head.
    p.setBrush(who.skin);
    p.drawEllipse(head, headR, headR);
    p.setBrush(who.hair);
    QPainterPath fringe;
    // Qt counts angles counter-clockwise from three o'clock, so 180 with a sweep of -180 runs from
    // the left of the head over its top to the right. The curve back peaks at half its control
    // point's height, 0.225 of the radius above the head's centre, which leaves the forehead free.
    fringe.moveTo(head.x() - headR, head.y());
    fringe.arcTo(QRectF(head.x() - headR, head.y() - headR, 2 * headR, 2 * headR), 180, -180);
    fringe.quadTo(head.x(), head.y() - headR * 0.45, head.x() - headR, head.y());
    p.drawPath(fringe);
    // Face, looking to its side.
    p.setBrush(QColor(0x30, 0x30, 0x30));
    const double look = side * headR * 0.25;
    p.drawEllipse(QPointF(head.x() - headR * 0.35 + look, head.y() + headR * 0.1), headR * 0.09,
                  headR * 0.11);
    p.drawEllipse(QPointF(head.x() + headR * 0.35 + look, head.y() + headR * 0.1), headR * 0.09,
                  headR * 0.11);
    p.setPen(QPen(QColor(0x9a, 0x3b, 0x3b), headR * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. The arc from 200 to 340 degrees lies in the lower half
    // of its rectangle, which makes a smile.
    p.drawArc(QRectF(head.x() - headR * 0.3 + look, head.y() + headR * 0.2, headR * 0.6, headR * 0.4),
              200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
}

/// A speech bubble over the speaker's head: centred on the speaker (inside the picture's
/// width), its tail ending just above the head at `tail`.
void drawBubble(QPainter& p, double pictureWidth, QPointF tail, const QString& said) {
    QFont f = font(22);
    QFontMetricsF fm(f);
    // French sets a space before ? ! : ; -- keep the sign on the word's line.
    QString text = said;
    // Each entry is a blank followed by its sign, so sign[1] is the sign itself. This must come
    // before the measuring below, so that the text measured is the text painted.
    for (const char* sign : {" ?", " !", " :", " ;"})
        text.replace(QLatin1String(sign), QString(QChar(0xa0)) + QLatin1Char(sign[1]));
    const double maxTextWidth = 264;
    // The height of 400 is only room to measure in. The result is the area the wrapped text takes,
    // centred in that room, so its corner is not at 0, 0 and it is moved into place further down.
    QRectF textRect =
        fm.boundingRect(QRectF(0, 0, maxTextWidth, 400), Qt::TextWordWrap | Qt::AlignCenter, text);
    // The box ends 16 px above the tail's tip, and stays inside the picture.
    const double boxW = textRect.width() + 32, boxH = textRect.height() + 20;
    // With the speaker at x = 360 and a box 296 wide, centring would give 212, but the right
    // margin allows at most 480 - 8 - 296 = 176, so the box spans 176 to 472.
    const double left = qBound(8.0, tail.x() - boxW / 2, pictureWidth - 8 - boxW);
    // For a tail tip at y = 114 a box 80 high starts at 114 - 16 - 80 = 18. From a height of 92
    // on, the top stays at 6 and a taller box takes up the gap above the tip instead.
    const double top = qMax(6.0, tail.y() - 16 - boxH);
    textRect.moveTopLeft(QPointF(left + 16, top + 10));
    const QRectF box(left, top, boxW, boxH);
    QPainterPath path;
    path.addRoundedRect(box, 18, 18);
    QPainterPath tailPath;
    // The tail's foot follows the speaker but keeps 24 px from the box's sides. It sits 2 px
    // inside the bottom edge so that the two shapes overlap and can merge.
    const QPointF base(qBound(box.left() + 24, tail.x(), box.right() - 24), box.bottom() - 2);
    tailPath.moveTo(base.x() - 12, base.y());
    tailPath.lineTo(tail);
    tailPath.lineTo(base.x() + 12, base.y());
    tailPath.closeSubpath();
    // Merged into one path, the outline runs round box and tail together; drawn apart, a line
    // would cross the tail's mouth.
    path = path.united(tailPath);
    p.setPen(QPen(QColor(0x54, 0xac, 0xef), 3));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.setPen(QColor(0x2b, 0x2f, 0x33));
    p.setFont(f);
    p.drawText(textRect, Qt::TextWordWrap | Qt::AlignCenter, text);
}

// Paints the backdrop first and then the props of the variant, with no pen set at the end. Only
// the size of `r` is used, so the scene must start at 0, 0. A variant that matches no name still
// gets the blue sky and the green ground, without props.
void drawScenery(QPainter& p, const QRectF& r, const QString& variant) {
    // For a scene 300 high the horizon is at 234. dialogue() puts the feet at 276, so the figures
    // stand on the ground in front of the props.
    const double ground = r.height() * 0.78;
    QLinearGradient sky(0, 0, 0, ground);
    if (variant == QLatin1String("wave")) {
        sky.setColorAt(0, QColor(0xf7, 0xb2, 0x7c));
        sky.setColorAt(1, QColor(0xfd, 0xe3, 0xc8));
    } else if (variant == QLatin1String("cafe") || variant == QLatin1String("school") ||
               variant == QLatin1String("family")) {
        sky.setColorAt(0, QColor(0xf4, 0xec, 0xdf));
        sky.setColorAt(1, QColor(0xfb, 0xf7, 0xf0));
    } else {
        sky.setColorAt(0, QColor(0x8f, 0xcd, 0xf5));
        sky.setColorAt(1, QColor(0xdf, 0xf2, 0xfd));
    }
    p.fillRect(QRectF(0, 0, r.width(), ground), sky);
    p.fillRect(QRectF(0, ground, r.width(), r.height() - ground),
               variant == QLatin1String("cafe") || variant == QLatin1String("school") ||
                       variant == QLatin1String("family")
                   ? QColor(0xc9, 0xa6, 0x7d)
                   : QColor(0x9c, 0xd3, 0x8a));
    p.setPen(Qt::NoPen);
    if (variant == QLatin1String("morning")) {
        p.setBrush(QColor(0xff, 0xd1, 0x4a));
        p.drawEllipse(QPointF(r.width() * 0.42, r.height() * 0.14), 26, 26);
    } else if (variant == QLatin1String("wave")) {
        p.setBrush(QColor(0xff, 0x9e, 0x57));
        p.drawEllipse(QPointF(r.width() * 0.5, ground), 40, 40);
        // Painted again over the sun, whose centre is on the horizon, so that only its upper half
        // shows.
        p.fillRect(QRectF(0, ground, r.width(), r.height() - ground), QColor(0x8b, 0xbf, 0x7a));
    } else if (variant == QLatin1String("street")) {
        const QColor walls[] = {QColor(0xf2, 0xd4, 0xa7), QColor(0xe8, 0xb9, 0xa0), QColor(0xd9, 0xe2, 0xc1)};
        for (int i = 0; i < 5; ++i) {
            // Five equal plots with a 4 px margin on each side; odd houses are 20 px taller. In a
            // scene 480 wide, house 1 starts at 96 + 4 = 100, is 88 wide and 110 high.
            const QRectF house(i * r.width() / 5 + 4, ground - 90 - (i % 2) * 20, r.width() / 5 - 8,
                               90 + (i % 2) * 20);
            p.setBrush(walls[i % 3]);
            p.drawRect(house);
            p.setBrush(QColor(0x6f, 0x86, 0xa6));
            p.drawRect(QRectF(house.left() + 12, house.top() + 14, 16, 20));
            p.drawRect(QRectF(house.right() - 28, house.top() + 14, 16, 20));
        }
    } else if (variant == QLatin1String("city")) {
        p.setPen(QPen(QColor(0x7a, 0x6a, 0x5a), 4));
        // The legs spread 45 px over a height of 140. At 60 above the ground they are about 26 px
        // from the middle, so the crossbar of 30 reaches a little past them, as does the upper
        // one.
        const double cx = r.width() * 0.36, top = ground - 140;
        p.drawLine(QPointF(cx, top), QPointF(cx - 45, ground));
        p.drawLine(QPointF(cx, top), QPointF(cx + 45, ground));
        p.drawLine(QPointF(cx - 30, ground - 60), QPointF(cx + 30, ground - 60));
        p.drawLine(QPointF(cx - 15, ground - 115), QPointF(cx + 15, ground - 115));
        p.setPen(Qt::NoPen);
    } else if (variant == QLatin1String("cafe")) {
        p.setBrush(QColor(0x8a, 0x5a, 0x3c));
        p.drawRect(QRectF(r.width() * 0.4, ground - 70, r.width() * 0.2, 10));
        p.drawRect(QRectF(r.width() * 0.49, ground - 60, 8, 60));
        p.setBrush(Qt::white);
        // The cups are 18 high and start 88 above the ground, so they end at 70, exactly on the
        // table's top.
        p.drawRoundedRect(QRectF(r.width() * 0.43, ground - 88, 18, 18), 4, 4);
        p.drawRoundedRect(QRectF(r.width() * 0.53, ground - 88, 18, 18), 4, 4);
    } else if (variant == QLatin1String("school")) {
        p.setBrush(QColor(0x2f, 0x5d, 0x4a));
        // The board ends at x = 153.6 in a scene 480 wide. A bubble at the full wrapping width
        // starts at 176, so it leaves the board readable. The family picture's frame keeps to the
        // same corner.
        const QRectF board(r.width() * 0.03, 14, r.width() * 0.29, 76);
        p.drawRect(board);
        p.setPen(QColor(0xf0, 0xf0, 0xf0));
        p.setFont(font(20));
        p.drawText(board, Qt::AlignCenter, QStringLiteral("être"));
        p.setPen(Qt::NoPen);
    } else if (variant == QLatin1String("family")) {
        const QRectF frame(r.width() * 0.05, 16, r.width() * 0.25, 76);
        p.setBrush(QColor(0xb0, 0x84, 0x52));
        p.drawRect(frame);
        p.setBrush(QColor(0xe6, 0xf0, 0xf7));
        p.drawRect(frame.adjusted(6, 6, -6, -6));
        p.setBrush(QColor(0x5b, 0x7d, 0xb1));
        for (int i = 0; i < 3; ++i) {
            const QPointF c(frame.left() + frame.width() * (0.28 + 0.22 * i), frame.top() + 34);
            p.drawEllipse(c, 7, 7);
            // The comparison counts as 0 or 1, so the third figure's body is 18 high and the
            // others' are 26.
            p.drawRoundedRect(QRectF(c.x() - 8, c.y() + 9, 16, 26 - (i == 2) * 8), 4, 4);
        }
    }
}

// Composes a 480 by 360 picture: a scene 300 high with the caption band below it. The image starts
// with undefined pixels, so the backdrop and the band must together cover all of it, as they do
// now.
QImage dialogue(const QString& variant, const QString& said, const QString& caption, const QString& speaker,
                const QString& third) {
    QImage img(480, 360, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF scene(0, 0, 480, 300);
    drawScenery(p, scene, variant);
    const Person woman{QColor(0xf6, 0xd2, 0xb3), QColor(0x4a, 0x32, 0x24), QColor(0xe5, 0x63, 0x5b), true};
    const Person man{QColor(0xe9, 0xbe, 0x98), QColor(0x23, 0x23, 0x2b), QColor(0x3f, 0x86, 0xc8), false};
    const Person friendOf{QColor(0xf8, 0xdc, 0xc4), QColor(0xd9, 0xa4, 0x41), QColor(0x6c, 0xb8, 0x6e), true};
    // Only the exact words count. An empty or unknown value, such as a column left out of the
    // manifest, means no friend and a speaking woman.
    const bool withFriend = third == QLatin1String("friend");
    const bool manSpeaks = speaker == QLatin1String("man");
    const double ground = scene.height() * 0.92;
    const double leftX = withFriend ? 95 : 120, rightX = withFriend ? 385 : 360;
    const double womanH = 158, manH = 170;
    // The speaker takes the right-hand place and the other person the left. Each faces inwards:
    // when the man speaks, the woman stands on the left and looks right.
    const double womanX = manSpeaks ? leftX : rightX, manX = manSpeaks ? rightX : leftX;
    drawPerson(p, QPointF(womanX, ground), womanH, woman, manSpeaks, false);
    if (withFriend) drawPerson(p, QPointF(245, ground), 150, friendOf, false, true);
    drawPerson(p, QPointF(manX, ground), manH, man, !manSpeaks, variant == QLatin1String("wave"));
    // The tip is 4 px above the speaker's head: for the woman, 276 - 158 - 4 = 114. It must use
    // the same height as her figure, or the tail misses the head.
    const QPointF tail = manSpeaks ? QPointF(manX, ground - manH - 4) : QPointF(womanX, ground - womanH - 4);
    drawBubble(p, scene.width(), tail, said);
    p.fillRect(QRectF(0, 300, 480, 60), QColor(0x54, 0xac, 0xef));
    p.setPen(Qt::white);
    p.setFont(font(24, true));
    p.drawText(QRectF(10, 300, 460, 60), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return img;
}

/// A phonetic symbol centred in a box. The face places a combining tilde by its own anchors,
/// which leave it off the centre of the vowel under it (and over the second half of a
/// ligature such as œ); so the vowels are drawn bare and each tilde is drawn centred over the
/// ink of the glyph it belongs to, a small gap above it. Too wide a text shrinks to the box.
void drawSound(QPainter& p, const QRectF& box, const QString& sound, QFont f, const QColor& ink) {
    constexpr char16_t kTilde = 0x0303;
    QString bare;
    QList<int> marked; // indices in `bare` of the characters that carry a tilde
    // Decomposing splits a precomposed letter such as õ into the letter and its tilde, so both
    // spellings take the same path. "[õ]" gives `bare` "[o]" and `marked` 1. A tilde with nothing
    // before it is dropped.
    for (const QChar c : sound.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() == kTilde) {
            if (!bare.isEmpty()) marked << int(bare.size()) - 1;
        } else {
            bare += c;
        }
    }
    QFontMetricsF fm(f);
    // Shrinks by 2 px a step until the text fits or the size is down to 8, where it may still be
    // too wide. The metrics belong to one font size and must be rebuilt after each step. `f` is a
    // copy, so the caller's font stays as it was.
    while (fm.horizontalAdvance(bare) > box.width() && f.pixelSize() > 8) {
        f.setPixelSize(f.pixelSize() - 2);
        fm = QFontMetricsF(f);
    }
    const double x0 = box.center().x() - fm.horizontalAdvance(bare) / 2;
    // Centres the line's full height, not its ink. With an ascent of 40, a descent of 10 and the
    // box's middle at 50, the baseline is 65 and the line spans 25 to 75.
    const double baseline = box.center().y() + (fm.ascent() - fm.descent()) / 2;
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QPointF(x0, baseline), bare);
    const double px = f.pixelSize();
    for (const int i : marked) {
        // The tight rectangle is relative to the glyph's own origin on the baseline, so it is
        // shifted by the width of the text before it.
        const QRectF glyph = fm.tightBoundingRect(bare.mid(i, 1))
                                 .translated(x0 + fm.horizontalAdvance(bare.left(i)), baseline);
        // The tilde is 0.8 of the glyph's width, within limits tied to the font size. At 46 px
        // these are 13.8 and 23, so a glyph 24 wide gets a tilde of 19.2.
        const double w = qBound(0.3 * px, 0.8 * glyph.width(), 0.5 * px), h = 0.09 * px;
        const double cx = glyph.center().x(), cy = glyph.top() - 0.1 * px - h / 2;
        QPainterPath wave(QPointF(cx - w / 2, cy + h / 2));
        wave.cubicTo(QPointF(cx - w / 4, cy - h * 1.4), QPointF(cx, cy - h * 0.2), QPointF(cx, cy));
        // Both halves meet at the centre with their control points straight above and below it, so
        // the wave has no kink there.
        wave.cubicTo(QPointF(cx, cy + h * 0.2), QPointF(cx + w / 4, cy + h * 1.4),
                     QPointF(cx + w / 2, cy - h / 2));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 0.075 * px, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(wave);
    }
    p.setPen(Qt::NoPen);
}

// Draws a face whose lips take their shape from the variant. Anything but "round" or "open" gives
// the spread lips. The three lip rectangles share the middle x = 240, as does the face.
QImage mouth(const QString& variant, const QString& sound, const QString& hint) {
    QImage img(480, 300, QImage::Format_RGB32);
    img.fill(QColor(0xfb, 0xf7, 0xf0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf6, 0xd2, 0xb3));
    p.drawEllipse(QRectF(90, 20, 300, 230));
    const bool round = variant == QLatin1String("round");
    const bool open = variant == QLatin1String("open");
    const QRectF lips = round  ? QRectF(195, 140, 90, 80)
                        : open ? QRectF(165, 135, 150, 100)
                               : QRectF(140, 160, 200, 46);
    p.setBrush(QColor(0xd9, 0x5b, 0x63));
    p.drawEllipse(lips);
    p.setBrush(QColor(0x5a, 0x1f, 0x28));
    p.drawEllipse(
        lips.adjusted(lips.width() * 0.22, lips.height() * 0.3, -lips.width() * 0.22, -lips.height() * 0.3));
    // The teeth show only between spread lips. Their strip begins at the upper edge of the
    // opening, which is 0.3 of the lips' height down, and is narrower than the opening.
    if (!round && !open) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(lips.left() + lips.width() * 0.28, lips.top() + lips.height() * 0.3,
                          lips.width() * 0.44, 6));
    }
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawEllipse(QPointF(190, 100), 9, 11);
    p.drawEllipse(QPointF(290, 100), 9, 11);
    drawSound(p, QRectF(0, 10, 110, 80), sound, font(46, true), QColor(0x48, 0xa9, 0xee));
    // drawSound() leaves the painter without a pen, so the hint needs its own.
    p.setPen(QColor(0x4a, 0x4a, 0x4a));
    p.setFont(font(22));
    p.drawText(QRectF(10, 250, 460, 46), Qt::AlignCenter, hint);
    return img;
}

QImage books(const QStringList& titles) {
    QImage img(600, 360, QImage::Format_RGB32);
    img.fill(QColor(0xf4, 0xf8, 0xfc));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor covers[] = {QColor(0x54, 0xac, 0xef), QColor(0xe5, 0x63, 0x5b), QColor(0x5c, 0xb8, 0x7a)};
    // Fewer titles give fewer covers, and those after the third are ignored. The limit of 3 also
    // keeps the index inside `covers`, so the two must change together.
    for (int i = 0; i < titles.size() && i < 3; ++i) {
        const QRectF book(40 + i * 185, 40 + (i % 2) * 16, 150, 260);
        p.setPen(Qt::NoPen);
        // A translucent black, drawn before the cover, so that only its shifted edge shows as a
        // shadow.
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(book.translated(6, 6), 8, 8);
        p.setBrush(covers[i]);
        p.drawRoundedRect(book, 8, 8);
        p.setBrush(covers[i].darker(125));
        p.drawRect(QRectF(book.left(), book.top(), 14, book.height()));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(book.left() + 28, book.top() + 40, book.width() - 44, 70), 6, 6);
        p.setPen(QColor(0x2b, 0x2f, 0x33));
        p.setFont(font(22, true));
        p.drawText(QRectF(book.left() + 28, book.top() + 40, book.width() - 44, 70), Qt::AlignCenter,
                   titles[i]);
        p.setPen(Qt::white);
        p.setFont(font(20, true));
        p.drawText(QRectF(book.left() + 14, book.bottom() - 70, book.width() - 14, 50), Qt::AlignCenter,
                   QStringLiteral("Français"));
    }
    return img;
}

} // namespace

// Returns 2 for wrong usage and 1 for a manifest that cannot be read, a bad line or a failed
// write. The first error ends the run; pictures saved before it stay on disk.
int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform while being constructed.
    // With "offscreen" the tool runs without a display; the object itself is still needed for
    // fonts and text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application is built, since Qt removes the options it recognises from argc
    // and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-lesson-pictures MANIFEST\n");
        return 2;
    }
    QFile manifest(QString::fromLocal8Bit(argv[1]));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextStream in(&manifest);
    in.setEncoding(QStringConverter::Utf8);
    int drawn = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // A comment needs its # in the first column. The line is trimmed only for this test, so
        // blanks inside the fields are kept.
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        const QStringList f = line.split(u'\t');
        // All styles need five columns, even "books", which reads only the fourth; unused ones may
        // be empty because the split keeps empty fields. Columns six and seven are read with
        // value(), which gives an empty string when they are absent.
        if (f.size() < 5) {
            std::fprintf(stderr, "bad manifest line: %s\n", qPrintable(line));
            return 1;
        }
        QImage img;
        if (f[1] == QLatin1String("dialogue"))
            img = dialogue(f[2], f[3], f[4], f.value(5), f.value(6));
        else if (f[1] == QLatin1String("mouth"))
            img = mouth(f[2], f[3], f[4]);
        else if (f[1] == QLatin1String("books"))
            img = books(f[3].split(u'|'));
        else {
            std::fprintf(stderr, "unknown style %s\n", qPrintable(f[1]));
            return 1;
        }
        // Creates missing folders. A failure here is not checked, but it then shows up in save(),
        // which picks the image format from the file's suffix.
        QDir().mkpath(QFileInfo(f[0]).absolutePath());
        if (!img.save(f[0])) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f[0]));
            return 1;
        }
        ++drawn;
    }
    std::printf("%d pictures drawn\n", drawn);
    return 0;
}
