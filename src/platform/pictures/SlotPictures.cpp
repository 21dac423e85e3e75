#include "platform/pictures/SlotPictures.h"

#include "platform/files/RegularFile.h"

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
// The side of the thumbnail that proves a file decodes.
const int CheckSize = 64;

QMutex cacheLock;

QCache<QString, QImage> &cache()
{
    static QCache<QString, QImage> pictures(BudgetKilobytes);
    return pictures;
}

// A picture this large is refused before it is decoded: a small file can claim such a size (a
// decompression bomb) and would take gigabytes to decode.
constexpr qint64 MaxPixels = 100'000'000;
// The same bound for the decoders that do not tell the size first, in megabytes of pixels.
constexpr int AllocationLimitMegabytes = int(MaxPixels * 4 / (1024 * 1024));

// The reader on the opened file when the file may be decoded; otherwise the problem.
QString openReader(QImageReader &reader, QFile &file)
{
    if (file.size() == 0)
        return QStringLiteral("the file is empty");
    reader.setDevice(&file);
    reader.setAllocationLimit(AllocationLimitMegabytes);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return QStringLiteral("it is not a picture (%1)").arg(reader.errorString());
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        return QStringLiteral("the picture is %1 x %2 pixels, more than the %3 million a photo may have")
            .arg(size.width())
            .arg(size.height())
            .arg(MaxPixels / 1'000'000);
    return QString();
}

QImage read(const QString &path, QSize box, bool keepProportions)
{
    const RegularFile file = OpenRegularFile(path);
    if (!file.file)
        return QImage();
    QImageReader reader;
    if (!openReader(reader, *file.file).isEmpty())
        return QImage();
    QSize full = reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    if (!box.isEmpty() && full.isValid()) {
        // The reader scales before it turns the picture upright.
        const QSize target = turned ? box.transposed() : box;
        const QSize scaled = fittedSize(full, target, keepProportions);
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
    if (box.isEmpty() || picture.isEmpty())
        return picture;
    if (!keepProportions)
        return box;
    return picture.scaled(box, Qt::KeepAspectRatio);
}

QString problem(const QString &path, Check check)
{
    const RegularFile file = OpenRegularFile(path);
    if (!file.file)
        return file.problem;
    QImageReader reader;
    const QString refused = openReader(reader, *file.file);
    if (!refused.isEmpty() || check == Check::Header)
        return refused;
    // A thumbnail reads the whole stream, and JPEG decodes it at an eighth of the size.
    const QSize full = reader.size();
    if (full.isValid())
        reader.setScaledSize(fittedSize(full, QSize(CheckSize, CheckSize), true).expandedTo(QSize(1, 1)));
    if (reader.read().isNull())
        return QStringLiteral("it cannot be decoded as a picture (%1)").arg(reader.errorString());
    return QString();
}

QImage decode(const QString &path, QSize box, bool keepProportions)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return QImage();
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
    cache().insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

}
