/*
 * Decodes photo files into pictures sized for a slot, behind one picture cache shared by every
 * thread and guarded by a single mutex. decode checks the file and builds a key from its path,
 * modification time, size and the box. It then returns the cached picture or reads the file anew.
 * read lets the image reader scale down while decoding and converts the result to a 32-bit format.
 */
#include "draw/SlotPictures.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>

namespace SlotPictures {
namespace {

// A small pool rolls the same photos over and over; keeping them spares the decoding.
const int BudgetKilobytes = 64 * 1024;

// Held only for the lookup and the insert, never while a file is read, so two threads may decode
// the same key at once.
QMutex cacheLock;

QCache<QString, QImage> &cache()
{
    // Costs are counted in kilobytes, so the budget holds about 64 MB of pictures; the cache is
    // made on first use.
    static QCache<QString, QImage> pictures(BudgetKilobytes);
    return pictures;
}

QImage read(const QString &path, QSize box, bool keepProportions)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize full = reader.size();
    // A photo stored on its side is turned by 90 degrees, so the box is swapped: a 400x300 slot
    // asks for a fit inside 300x400.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    if (!box.isEmpty() && full.isValid()) {
        // The reader scales before it turns the picture upright.
        const QSize target = turned ? box.transposed() : box;
        const QSize scaled = fittedSize(full, target, keepProportions);
        // Only ever scales down; a picture smaller than its box is read at full size.
        if (scaled.width() < full.width() || scaled.height() < full.height())
            reader.setScaledSize(scaled);
    }
    QImage image = reader.read();
    if (image.isNull())
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

}

QSize fittedSize(QSize picture, QSize box, bool keepProportions)
{
    // An empty box or picture keeps the size as it is; without proportions the box is filled
    // exactly, and with them 4000x3000 into 800x800 gives 800x600.
    if (box.isEmpty() || picture.isEmpty())
        return picture;
    if (!keepProportions)
        return box;
    return picture.scaled(box, Qt::KeepAspectRatio);
}

QImage decode(const QString &path, QSize box, bool keepProportions)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return QImage();
    // The modification time and size in the key make a changed file miss the cache instead of
    // bringing back the old picture.
    const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6")
                            .arg(file.absoluteFilePath())
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(file.size())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(keepProportions ? 1 : 0);
    {
        QMutexLocker locker(&cacheLock);
        if (const QImage *known = cache().object(key))
            return *known;
    }
    const QImage image = read(path, box, keepProportions);
    if (image.isNull())
        return image;
    QMutexLocker locker(&cacheLock);
    // At least 1, so that even a tiny picture counts against the budget.
    cache().insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

}
