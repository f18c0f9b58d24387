#pragma once
// Bodies that pass for lesson media: the first bytes of the kind a file's name gives (the PNG
// or JPEG signature for a picture, an ID3 tag for anything else), then filler.
#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

namespace TestMedia {

inline QByteArray magicFor(const QString& name) {
    if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) return QByteArray("\x89PNG\r\n\x1A\n", 8);
    if (name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
        return QByteArray("\xFF\xD8\xFF\xE0", 4);
    return QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10);
}

/// size bytes (at least the magic): magicFor(name), then the byte fill, or random bytes when
/// fill is below 0.
inline QByteArray body(const QString& name, int size, int fill = -1) {
    QByteArray out = magicFor(name);
    while (out.size() < size)
        out.append(fill >= 0 ? char(fill) : char(QRandomGenerator::global()->bounded(256)));
    return out;
}

} // namespace TestMedia
