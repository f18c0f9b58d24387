// The pictures of the grammar video screen (OUTDIR is assets/Picture):
//   1.png ... 4.png             the level carousel: one card per grammar level
//   teacher1.png, teacher2.png  the two teachers (round portraits with their names)
#include "DrawText.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

// Paints the level cards and the teacher portraits with QPainter, each on its own transparent
// image, and writes them as PNG files. drawGrammarSet is the entry: it walks the level table,
// hands each finished image to savePicture, then does the same for the two portraits. The first
// failed write stops the work and turns the result into 1. Shapes are laid down back to front, so
// the order of the drawing calls decides what covers what.
bool savePicture(const QImage& image, const QDir& out, const QString& name, const char* format); // main.cpp

namespace {

using DrawText::cjk;

// The point is the left end of the text's baseline, not a centre as in DrawText::centred. The pen
// is put back to NoPen because shapes drawn afterwards would otherwise get an outline in the text
// colour.
void leftText(QPainter& p, const QString& t, const QFont& f, QPointF at, const QColor& c) {
    p.setFont(f);
    p.setPen(c);
    p.drawText(at, t);
    p.setPen(Qt::NoPen);
}

struct Level {
    const char* niveau; // French caption
    const char* title;  // Chinese caption
    const char* topics; // what the level's videos teach
    // Top and bottom colours of the card's gradient; a darker shade of the first also inks the
    // badge number.
    QColor from, to;
};

// The position gives the number: entry 0 becomes card 1 and file 1.png. drawGrammarSet loops to a
// literal 4, so a change in length must be made there too.
const Level kLevels[] = {
    {"Niveau 1", "第一级 · 入门", "人称代词 · 名词的阴阳性 · 定冠词", QColor(0x2f, 0x7d, 0xf6),
     QColor(0x4f, 0xc3, 0xd9)},
    {"Niveau 2", "第二级 · 基础", "不定冠词 · 否定句 · 一般疑问句", QColor(0x2e, 0xb8, 0x72),
     QColor(0x8f, 0xd6, 0x5a)},
    {"Niveau 3", "第三级 · 进阶", "第一组动词变位 · 形容词的配合", QColor(0xff, 0x8a, 0x3d),
     QColor(0xff, 0xc2, 0x4d)},
    {"Niveau 4", "第四级 · 提高", "最近将来时 · 复合过去时", QColor(0x7a, 0x4f, 0xd6),
     QColor(0xc0, 0x6c, 0xe0)},
};

QImage levelCard(const Level& l, int number) {
    const int w = 760, h = 420;
    QImage img(w, h, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be cleared; the area outside the rounded
    // corners stays transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, l.from);
    g.setColorAt(1, l.to);
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, w, h), 36, 36);
    p.fillPath(card, g);
    // The pale discs reach past the card, the first one to x = 653.6 + 176.4 = 830 on a width of
    // 760, and the clip keeps them inside the rounded corners.
    p.setClipPath(card);
    p.setBrush(QColor(255, 255, 255, 34));
    p.drawEllipse(QPointF(w * 0.86, h * 0.18), h * 0.42, h * 0.42);
    p.drawEllipse(QPointF(w * 0.1, h * 1.02), h * 0.3, h * 0.3);
    // The level's number on a round badge.
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(QPointF(w * 0.8, h * 0.5), h * 0.24, h * 0.24);
    DrawText::centred(p, QString::number(number), cjk(h * 0.3, QFont::Bold), QPointF(w * 0.8, h * 0.5),
                      l.from.darker(120));
    leftText(p, QString::fromUtf8(l.niveau), cjk(h * 0.1, QFont::Bold), QPointF(w * 0.08, h * 0.3),
             QColor(255, 255, 255, 220));
    leftText(p, QString::fromUtf8(l.title), cjk(h * 0.15, QFont::Bold), QPointF(w * 0.08, h * 0.52),
             Qt::white);
    // Nothing wraps or shrinks the text. It starts at x = 60.8, and the badge's left edge is at
    // 608 - 100.8 = 507.2 at its widest, so a longer line could run into the badge.
    leftText(p, QString::fromUtf8(l.topics), cjk(h * 0.068), QPointF(w * 0.08, h * 0.72),
             QColor(255, 255, 255, 235));
    return img;
}

// A teacher: a round portrait (hair, face, shoulders) over a coloured disc.
QImage teacher(const QColor& disc, const QColor& hair, const QColor& shirt, bool longHair) {
    const int s = 240;
    QImage img(s, s, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QPainterPath round;
    round.addEllipse(QRectF(0, 0, s, s));
    // Clips all that follows to the disc; the shoulders run down to y = 316.8 on a 240 pixel image
    // and are cut by its curve.
    p.setClipPath(round);
    p.fillRect(QRectF(0, 0, s, s), disc);
    const QColor skin(0xf6, 0xd2, 0xb4);
    // Shoulders.
    p.setBrush(shirt);
    p.drawEllipse(QRectF(s * 0.14, s * 0.72, s * 0.72, s * 0.6));
    // Hair behind the face.
    p.setBrush(hair);
    // Long hair reaches y = 187.2, below the chin at 158.4; short hair ends at 124.8 and shows
    // only around the top of the head.
    if (longHair)
        p.drawRoundedRect(QRectF(s * 0.27, s * 0.2, s * 0.46, s * 0.58), s * 0.2, s * 0.2);
    else
        p.drawEllipse(QRectF(s * 0.3, s * 0.18, s * 0.4, s * 0.34));
    // Neck and face.
    p.setBrush(skin);
    p.drawRect(QRectF(s * 0.45, s * 0.6, s * 0.1, s * 0.14));
    p.drawEllipse(QRectF(s * 0.33, s * 0.26, s * 0.34, s * 0.4));
    // Fringe.
    p.setBrush(hair);
    QPainterPath fringe;
    fringe.moveTo(s * 0.32, s * 0.4);
    fringe.cubicTo(s * 0.34, s * 0.2, s * 0.66, s * 0.2, s * 0.68, s * 0.4);
    fringe.cubicTo(s * 0.6, s * 0.3, s * 0.42, s * 0.3, s * 0.32, s * 0.4);
    p.drawPath(fringe);
    // Eyes and smile.
    p.setBrush(QColor(0x3a, 0x2c, 0x28));
    p.drawEllipse(QPointF(s * 0.44, s * 0.46), s * 0.018, s * 0.022);
    p.drawEllipse(QPointF(s * 0.56, s * 0.46), s * 0.018, s * 0.022);
    QPen smile(QColor(0xc8, 0x5a, 0x5a), s * 0.015, Qt::SolidLine, Qt::RoundCap);
    p.setPen(smile);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: 200 to
    // 340 degrees passes through the bottom, which makes a smile.
    p.drawArc(QRectF(s * 0.45, s * 0.5, s * 0.1, s * 0.07), 200 * 16, 140 * 16);
    return img;
}

} // namespace

int drawGrammarSet(const QDir& out) {
    bool ok = true;
    for (int i = 0; i < 4; ++i)
        ok = ok && savePicture(levelCard(kLevels[i], i + 1), out, QString::number(i + 1), "PNG");
    // Because of the &&, a portrait is not even painted once an earlier save has failed.
    ok = ok && savePicture(teacher(QColor(0xdc, 0xe8, 0xfb), QColor(0xb9, 0x7a, 0x3f),
                                   QColor(0x2f, 0x7d, 0xf6), true),
                           out, QStringLiteral("teacher1"), "PNG");
    ok = ok && savePicture(teacher(QColor(0xe9, 0xe1, 0xfa), QColor(0x2a, 0x24, 0x22),
                                   QColor(0x7a, 0x4f, 0xd6), false),
                           out, QStringLiteral("teacher2"), "PNG");
    return ok ? 0 : 1;
}
