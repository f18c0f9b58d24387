#pragma once
// Bodies that pass for lesson media: the first bytes of the kind a file's name gives (the PNG
// or JPEG signature for a picture, an ID3 tag for anything else), then filler; and a helper
// that writes fixture files, and checks of the kind a file holds.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <vector>

namespace TestMedia {

/// Writes a file below a folder, making the folders on its way; false when it cannot.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray magicFor(const QString& name) {
    if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) return QByteArray("\x89PNG\r\n\x1A\n", 8);
    if (name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
        return QByteArray("\xFF\xD8\xFF\xE0", 4);
    return QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10);
}

/// The file begins with an mp3 frame or an ID3 tag.
inline bool isMp3File(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(4);
    return head.startsWith("ID3") ||
           (head.size() == 4 && uchar(head[0]) == 0xFF && (uchar(head[1]) & 0xE0) == 0xE0);
}

/// The file begins with the PNG signature.
inline bool isPngFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(8) == QByteArray("\x89PNG\r\n\x1A\n", 8);
}

/// size bytes (at least the magic): magicFor(name), then the byte fill, or random bytes when
/// fill is below 0.
inline QByteArray body(const QString& name, int size, int fill = -1) {
    QByteArray out = magicFor(name);
    while (out.size() < size)
        out.append(fill >= 0 ? char(fill) : char(QRandomGenerator::global()->bounded(256)));
    return out;
}

/// Seconds of a sine tone as raw 16-bit little-endian stereo at 44,100 Hz (what pacat plays).
inline QByteArray toneRaw(double seconds, double hz, double amplitude) {
    constexpr int rate = 44100;
    const int frames = int(seconds * rate);
    QByteArray raw(qsizetype(frames) * 4, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / rate)));
        qToLittleEndian(v, raw.data() + 4 * i);
        qToLittleEndian(v, raw.data() + 4 * i + 2);
    }
    return raw;
}

/// A recording's bytes (32-bit big-endian floats) as samples.
inline std::vector<float> floatsFromBigEndian(const QByteArray& bytes) {
    std::vector<float> out;
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
        const quint32 bits = qFromBigEndian<quint32>(bytes.constData() + i);
        float v;
        std::memcpy(&v, &bits, 4);
        out.push_back(v);
    }
    return out;
}

} // namespace TestMedia
