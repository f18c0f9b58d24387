// The pictures of the listen-and-record chat (OUTDIR is the package's Asset folder):
//   Exam/sound.png          the sound icon of a bubble: a blue speaker with two waves
//   Exam/noRecordSound.png  the silent-reading bubble's icon: a red speaker, crossed out
//   Exam/tu.jpg             the learner's avatar: a round face on a light blue ground
//   Exam/recordNormal.png   the record button at rest: a blue microphone
//   Exam/record.png         the record button while held: an orange microphone with waves
//   Exam/noRecord.png       the record button in silent reading: a red microphone
// and those of the three-step record step, drawn with the same microphone (OUTDIR is the
// package's Asset folder too, set "record"):
//   RecordAsset/musicPlay.png, musicStop.png    a play and a stop symbol on a blue disc
//   RecordAsset/startRecord.png                  the record button at rest: a white
//                                                microphone on a blue disc
//   RecordAsset/recording.png                    held: on an orange disc, with waves
//   RecordAsset/reRecord.png                     after a recording: with a turning arrow
//   RecordAsset/preRecord.png, nextRecord.png    the previous-line and next-line arrows
//   RecordAsset/message.png                      the message button: an "i" on a white disc
//   RecordAsset/remind.png                       a bubble saying "按住说话"
#include "DrawText.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

bool savePicture(const QImage& image, const QDir& out, const QString& name, const char* format); // main.cpp

namespace {

const QColor kBlue(0x1C, 0xB0, 0xF6);
const QColor kOrange(0xEC, 0x71, 0x2E);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kSkin(0xF6, 0xD2, 0xB4);
const QColor kHair(0x4A, 0x33, 0x28);
const QColor kSky(0xDC, 0xEE, 0xFB);

QImage canvas(int side, const QColor& fill = Qt::transparent) {
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

void speaker(QPainter& p, const QColor& c, bool crossed) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath body;
    body.moveTo(14, 38);
    body.lineTo(30, 38);
    body.lineTo(50, 20);
    body.lineTo(50, 76);
    body.lineTo(30, 58);
    body.lineTo(14, 58);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 6, Qt::SolidLine, Qt::RoundCap));
    if (crossed) {
        p.drawLine(QPointF(60, 36), QPointF(84, 60));
        p.drawLine(QPointF(84, 36), QPointF(60, 60));
        return;
    }
    p.drawArc(QRectF(40, 30, 28, 36), -50 * 16, 100 * 16);
    p.drawArc(QRectF(40, 18, 44, 60), -50 * 16, 100 * 16);
}

QImage speakerIcon(const QColor& c, bool crossed) {
    QImage img = canvas(96);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    speaker(p, c, crossed);
    return img;
}

QImage microphone(const QColor& c, bool waves, bool crossed) {
    QImage img = canvas(128);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(48, 18, 32, 58), 16, 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(34, 40, 60, 52), 200 * 16, 140 * 16);
    p.drawLine(QPointF(64, 92), QPointF(64, 108));
    p.drawLine(QPointF(48, 110), QPointF(80, 110));
    if (waves) {
        p.setPen(QPen(c, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(8, 24, 30, 50), 120 * 16, 120 * 16);
        p.drawArc(QRectF(90, 24, 30, 50), -60 * 16, 120 * 16);
    }
    if (crossed) {
        p.setPen(QPen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 22), QPointF(106, 106));
        p.setPen(QPen(c, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 22), QPointF(106, 106));
    }
    return img;
}

QImage learner() {
    QImage img = canvas(160, kSky);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(30, 112, 100, 90)); // shoulders
    p.setBrush(kSkin);
    p.drawEllipse(QRectF(46, 36, 68, 76));
    p.setBrush(kHair);
    QPainterPath hair;
    hair.moveTo(44, 70);
    hair.cubicTo(40, 28, 120, 22, 116, 70);
    hair.cubicTo(104, 52, 70, 48, 44, 70);
    p.drawPath(hair);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawEllipse(QRectF(64, 74, 7, 8));
    p.drawEllipse(QRectF(89, 74, 7, 8));
    p.setPen(QPen(QColor(0xC8, 0x5A, 0x4A), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(68, 80, 24, 16), 200 * 16, 140 * 16);
    return img;
}

QImage disc(const QColor& c, int side = 128) {
    QImage img = canvas(side);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(2, 2, side - 4, side - 4));
    return img;
}

QImage playSymbol(bool stop) {
    QImage img = disc(kBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    if (stop) {
        p.drawRoundedRect(QRectF(44, 44, 40, 40), 6, 6);
    } else {
        QPainterPath t;
        t.moveTo(50, 38);
        t.lineTo(92, 64);
        t.lineTo(50, 90);
        t.closeSubpath();
        p.drawPath(t);
    }
    return img;
}

QImage recordButton(const QColor& c, bool waves, bool again) {
    QImage img = disc(c, 160);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(20, 18, 120, 120), microphone(Qt::white, waves, false));
    if (again) { // a turning arrow in a small disc at the lower right
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(104, 104, 50, 50));
        p.setPen(QPen(c, 6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(115, 115, 28, 28), 60 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPainterPath head;
        head.moveTo(136, 106);
        head.lineTo(146, 121);
        head.lineTo(128, 122);
        head.closeSubpath();
        p.drawPath(head);
    }
    return img;
}

QImage arrow(bool next) {
    QImage img = disc(QColor(0xE3, 0xEE, 0xFF), 96);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBlue, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double x = next ? 40 : 56, tip = next ? 58 : 38;
    p.drawPolyline(QPolygonF{QPointF(x, 28), QPointF(tip, 48), QPointF(x, 68)});
    return img;
}

QImage messageButton() {
    QImage img = disc(QColor(255, 255, 255, 230), 96);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(42, 20, 12, 12));
    p.drawRoundedRect(QRectF(42, 40, 12, 38), 6, 6);
    return img;
}

QImage remindBubble() {
    QImage img(240, 96, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(20, 4, 216, 68), 34, 34);
    QPainterPath tail;
    tail.moveTo(34, 52);
    tail.lineTo(6, 92);
    tail.lineTo(66, 66);
    tail.closeSubpath();
    p.drawPath(bubble.united(tail));
    DrawText::centred(p, QStringLiteral("按住说话"), DrawText::cjk(34, QFont::Bold), QPointF(128, 38),
                      Qt::white);
    return img;
}

} // namespace

int drawRecordSet(const QDir& out) {
    QDir dir(out.filePath(QStringLiteral("RecordAsset")));
    if (!out.mkpath(QStringLiteral("RecordAsset"))) return 1;
    bool ok = savePicture(playSymbol(false), dir, QStringLiteral("musicPlay"), "PNG");
    ok = savePicture(playSymbol(true), dir, QStringLiteral("musicStop"), "PNG") && ok;
    ok = savePicture(recordButton(kBlue, false, false), dir, QStringLiteral("startRecord"), "PNG") && ok;
    ok = savePicture(recordButton(kOrange, true, false), dir, QStringLiteral("recording"), "PNG") && ok;
    ok = savePicture(recordButton(kBlue, false, true), dir, QStringLiteral("reRecord"), "PNG") && ok;
    ok = savePicture(arrow(false), dir, QStringLiteral("preRecord"), "PNG") && ok;
    ok = savePicture(arrow(true), dir, QStringLiteral("nextRecord"), "PNG") && ok;
    ok = savePicture(messageButton(), dir, QStringLiteral("message"), "PNG") && ok;
    ok = savePicture(remindBubble(), dir, QStringLiteral("remind"), "PNG") && ok;
    return ok ? 0 : 1;
}

int drawChatSet(const QDir& out) {
    QDir exam(out.filePath(QStringLiteral("Exam")));
    if (!out.mkpath(QStringLiteral("Exam"))) return 1;
    bool ok = savePicture(speakerIcon(kBlue, false), exam, QStringLiteral("sound"), "PNG");
    ok = savePicture(speakerIcon(kRed, true), exam, QStringLiteral("noRecordSound"), "PNG") && ok;
    ok = savePicture(learner(), exam, QStringLiteral("tu"), "JPG") && ok;
    ok = savePicture(microphone(kBlue, false, false), exam, QStringLiteral("recordNormal"), "PNG") && ok;
    ok = savePicture(microphone(kOrange, true, false), exam, QStringLiteral("record"), "PNG") && ok;
    ok = savePicture(microphone(kRed, false, true), exam, QStringLiteral("noRecord"), "PNG") && ok;
    return ok ? 0 : 1;
}
