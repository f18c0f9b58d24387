// The pictures of the sound lesson's play, record and compare control (OUTDIR is the package's
// Asset/kana folder), round buttons on the page colour:
//   ControlPhonetic/play.jpg, playing.jpg            the chosen sound: a triangle / pause bars
//   ControlPhonetic/record.jpg, recording.jpg        recording: a microphone / a red one, ringed
//   ControlPhonetic/noRecord.jpg, hasRecord.jpg,     the own recording: a grey head (nothing yet),
//   ControlPhonetic/playRecording.jpg                a head with a sound wave, with waves and a ring
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

bool savePicture(const QImage& image, const QDir& out, const QString& name, const char* format); // main.cpp

namespace {

const QColor kGreen(0x5F, 0xBC, 0x9F);
const QColor kGreenDark(0x3E, 0x9A, 0x7E);
const QColor kRed(0xF0, 0x5A, 0x5A);
const QColor kOrange(0xFF, 0x8A, 0x3D);
const QColor kGrey(0xC9, 0xD1, 0xDE);
const int kSize = 160;

QImage base(const QColor& fill, bool ring, const QColor& ringColour, QPainter& p, QImage& img) {
    img = QImage(kSize, kSize, QImage::Format_RGB32);
    img.fill(QColor(0xF4, 0xF6, 0xFB)); // the lesson page behind the buttons
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (ring) {
        p.setPen(QPen(ringColour, 8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(80, 80), 74, 74);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QPointF(80, 80), 64, 64);
    p.setBrush(Qt::white);
    return img;
}

QImage play(bool playing) {
    QImage img;
    QPainter p;
    base(kGreen, playing, kGreenDark, p, img);
    if (playing) {
        p.drawRoundedRect(QRectF(58, 52, 16, 56), 4, 4);
        p.drawRoundedRect(QRectF(86, 52, 16, 56), 4, 4);
    } else {
        QPainterPath t;
        t.moveTo(64, 48);
        t.lineTo(64, 112);
        t.lineTo(116, 80);
        t.closeSubpath();
        p.drawPath(t);
    }
    p.end();
    return img;
}

QImage record(bool recording) {
    QImage img;
    QPainter p;
    base(recording ? kRed : kOrange, recording, kRed.darker(120), p, img);
    p.drawRoundedRect(QRectF(66, 40, 28, 52), 14, 14);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(54, 56, 52, 50), 200 * 16, 140 * 16);
    p.drawLine(QPointF(80, 106), QPointF(80, 120));
    p.drawLine(QPointF(68, 120), QPointF(92, 120));
    p.end();
    return img;
}

/// A head in profile facing right, with `waves` arcs of sound before its mouth.
QImage own(int waves, bool ring, const QColor& fill) {
    QImage img;
    QPainter p;
    base(fill, ring, fill.darker(125), p, img);
    QPainterPath head;
    head.addEllipse(QPointF(70, 72), 24, 26);
    head.addRect(QRectF(58, 92, 22, 18));
    p.drawPath(head);
    p.drawRoundedRect(QRectF(42, 106, 56, 16), 8, 8);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < waves; ++i) {
        const double r = 12 + 10 * i;
        p.drawArc(QRectF(96 - r, 80 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    p.end();
    return img;
}

} // namespace

int drawKanaSet(const QDir& out) {
    if (!out.mkpath(QStringLiteral("ControlPhonetic"))) return 1;
    const QDir c(out.filePath(QStringLiteral("ControlPhonetic")));
    bool ok = true;
    ok = ok && savePicture(play(false), c, QStringLiteral("play"), "JPG");
    ok = ok && savePicture(play(true), c, QStringLiteral("playing"), "JPG");
    ok = ok && savePicture(record(false), c, QStringLiteral("record"), "JPG");
    ok = ok && savePicture(record(true), c, QStringLiteral("recording"), "JPG");
    ok = ok && savePicture(own(0, false, kGrey), c, QStringLiteral("noRecord"), "JPG");
    ok = ok && savePicture(own(2, false, QColor(0x4E, 0xA6, 0xE9)), c, QStringLiteral("hasRecord"), "JPG");
    ok = ok && savePicture(own(3, true, QColor(0x4E, 0xA6, 0xE9)), c, QStringLiteral("playRecording"), "JPG");
    return ok ? 0 : 1;
}
