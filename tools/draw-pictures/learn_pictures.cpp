// The pictures of the slide players (OUTDIR is the package's Asset folder; the files go to
// learnClassAsset/). All are white glyphs on a round blue face, or blue glyphs on white, 96
// pixels square:
//   play.png / stop.png        the control bar's play button while playing (pause bars) and
//                              while stopped (a play triangle)
//   loop.png / loopIng.png     the loop button off (grey) and on (blue)
//   key.png, subBtn.png        the key-points button (a note page) and the subtitle button
//   videoBtn.png               the letter lesson's video button (a film frame)
//   previous.png, replay.png, next.png   the lesson-end panel's buttons
//   openVideoBtn.png           the camera button over the camera area
//   refeshBtn.png              the slide video's replay button
//   videoSmallClose.png        the slide video's close button
//   messagePlay.png / messageStop.png, messageLoop.png / messageLoopIng.png
//                              the key-points pop-up's play and loop buttons
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

bool savePicture(const QImage& image, const QDir& out, const QString& name, const char* format); // main.cpp

namespace {

const QColor kBlue(0x1F, 0x96, 0xD8);
const QColor kGrey(0xA8, 0xB0, 0xBC);
constexpr int kSide = 96;

using Glyph = std::function<void(QPainter&, const QColor&)>;

QImage face(const QColor& ground, const QColor& ink, const Glyph& glyph) {
    QImage img(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawEllipse(QRectF(3, 3, kSide - 6, kSide - 6));
    glyph(p, ink);
    return img;
}

void triangle(QPainter& p, const QColor& c) {
    QPainterPath t;
    t.moveTo(38, 28);
    t.lineTo(70, 48);
    t.lineTo(38, 68);
    t.closeSubpath();
    p.setBrush(c);
    p.drawPath(t);
}

void bars(QPainter& p, const QColor& c) {
    p.setBrush(c);
    p.drawRoundedRect(QRectF(34, 28, 10, 40), 3, 3);
    p.drawRoundedRect(QRectF(52, 28, 10, 40), 3, 3);
}

void loopArrows(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(26, 26, 44, 44), 30 * 16, 150 * 16);
    p.drawArc(QRectF(26, 26, 44, 44), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath a;
    a.moveTo(66, 26);
    a.lineTo(72, 42);
    a.lineTo(56, 38);
    a.closeSubpath();
    QPainterPath b;
    b.moveTo(30, 70);
    b.lineTo(24, 54);
    b.lineTo(40, 58);
    b.closeSubpath();
    p.drawPath(a);
    p.drawPath(b);
}

void page(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(30, 24, 36, 48), 5, 5);
    for (int y : {38, 48, 58})
        p.drawLine(QPointF(38, y), QPointF(58, y));
}

void subtitles(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(22, 30, 52, 36), 6, 6);
    p.drawLine(QPointF(32, 44), QPointF(64, 44));
    p.drawLine(QPointF(32, 54), QPointF(52, 54));
}

void film(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(22, 32, 38, 32), 5, 5);
    QPainterPath lens;
    lens.moveTo(62, 48);
    lens.lineTo(76, 36);
    lens.lineTo(76, 60);
    lens.closeSubpath();
    p.drawPath(lens);
}

void camera(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(20, 34, 56, 38), 7, 7);
    p.drawRoundedRect(QRectF(38, 26, 20, 12), 3, 3);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(48, 53), 12, 12);
    p.setBrush(c);
    p.drawEllipse(QPointF(48, 53), 6, 6);
}

void cross(QPainter& p, const QColor& c) {
    p.setPen(QPen(c, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(34, 34), QPointF(62, 62));
    p.drawLine(QPointF(62, 34), QPointF(34, 62));
}

void arrow(QPainter& p, const QColor& c, bool right) {
    QPainterPath a;
    const double s = right ? 1 : -1;
    a.moveTo(48 - s * 18, 40);
    a.lineTo(48, 40);
    a.lineTo(48, 28);
    a.lineTo(48 + s * 22, 48);
    a.lineTo(48, 68);
    a.lineTo(48, 56);
    a.lineTo(48 - s * 18, 56);
    a.closeSubpath();
    p.setBrush(c);
    p.drawPath(a);
}

} // namespace

int drawLearnSet(const QDir& outRoot) {
    if (!outRoot.mkpath(QStringLiteral("learnClassAsset"))) return 1;
    const QDir out(outRoot.filePath(QStringLiteral("learnClassAsset")));
    const QColor white(Qt::white);
    const struct {
        const char* name;
        QColor ground;
        QColor ink;
        Glyph glyph;
    } pictures[] = {
        {"play", kBlue, white, bars},
        {"stop", kBlue, white, triangle},
        {"loop", kGrey, white, loopArrows},
        {"loopIng", kBlue, white, loopArrows},
        {"key", kBlue, white, page},
        {"subBtn", kBlue, white, subtitles},
        {"videoBtn", kBlue, white, film},
        {"previous", kBlue, white, [](QPainter& p, const QColor& c) { arrow(p, c, false); }},
        {"replay", kBlue, white, loopArrows},
        {"next", kBlue, white, [](QPainter& p, const QColor& c) { arrow(p, c, true); }},
        {"openVideoBtn", QColor(0x5A, 0x63, 0x70), white, camera},
        {"refeshBtn", QColor(0xFF, 0xFF, 0xFF, 230), kBlue, loopArrows},
        {"videoSmallClose", QColor(0x33, 0x33, 0x33, 220), white, cross},
        {"messagePlay", kBlue, white, triangle},
        {"messageStop", kBlue, white, bars},
        {"messageLoop", kGrey, white, loopArrows},
        {"messageLoopIng", kBlue, white, loopArrows},
    };
    for (const auto& pic : pictures)
        if (!savePicture(face(pic.ground, pic.ink, pic.glyph), out, QLatin1String(pic.name), "PNG")) return 1;
    return 0;
}
