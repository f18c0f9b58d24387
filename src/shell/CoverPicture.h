#pragma once
// Pictures decoded at the size they are drawn. A picture that covers a rectangle (keeping its
// proportions, the overflow cropped) needs no more pixels than the rectangle has: it is read
// at that size, and JPEG files are decoded smaller straight away instead of decoded whole and
// scaled down.
#include <QImage>
#include <QSize>
#include <QString>

class CoverPicture {
public:
    /// The picture in `file` at the smallest size that covers `size` (device pixels), keeping
    /// its proportions; a null image when the file cannot be read.
    static QImage load(const QString& file, QSize size);
    /// The same, cropped around its middle to exactly `size`.
    static QImage loadCropped(const QString& file, QSize size);
};
