/*
 * Decodes a picture file upright, shrinks it so its longer side is at most longerSide pixels and
 * encodes it as JPEG at quality 85; e.g. 4000×3000 with 96 gives 96×72. A file that cannot be read
 * or encoded yields an empty Thumbnail.
 */
#include "Thumbnail.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>

Thumbnail MakeThumbnail(const QString &path, int longerSide)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid() && std::max(stored.width(), stored.height()) > longerSide)
        // Asking for the small size up front lets the decoder skip most of a big picture.
        reader.setScaledSize(stored.scaled(longerSide, longerSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Scaled again in case the stored size was unknown or the decoder did not honour the requested
    // size.
    if (std::max(image.width(), image.height()) > longerSide)
        image = image.scaled(longerSide, longerSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Thumbnail thumbnail;
    QBuffer buffer(&thumbnail.jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Converted to RGB32 first, since JPEG holds no alpha channel.
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 85))
        return {};
    thumbnail.size = image.size();
    return thumbnail;
}
