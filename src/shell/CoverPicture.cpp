/*
 * Lets the image reader scale while it decodes, then cuts the overflow evenly.
 */
#include "shell/CoverPicture.h"

#include <QImageReader>

QImage CoverPicture::load(const QString& file, QSize size) {
    QImageReader reader(file);
    const QSize full = reader.size();
    // A 400x300 file for 100x100 is read at 133x100; an unknown file size or empty request means
    // full size.
    if (full.isValid() && !full.isEmpty() && !size.isEmpty())
        reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

QImage CoverPicture::loadCropped(const QString& file, QSize size) {
    const QImage image = load(file, size);
    if (image.isNull() || image.size() == size || size.isEmpty()) return image;
    return image.copy((image.width() - size.width()) / 2, (image.height() - size.height()) / 2, size.width(),
                      size.height());
}
