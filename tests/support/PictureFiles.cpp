/*
 * Encodes the image to JPEG in memory with Qt. Given a non-zero orientation, it splices in an EXIF
 * APP1 segment built by ExifSegment, then writes the bytes out. Encoding or writing failures end
 * the test program.
 */
#include "support/PictureFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace {

// An APP1 segment holding a big-endian TIFF header with one IFD entry: the orientation.
QByteArray ExifSegment(int orientation)
{
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8);
    tiff += QByteArray("\x00\x01", 2);                       // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // orientation, SHORT, count 1
    tiff += char(0);
    // The SHORT value sits big-endian in the low byte, and two zero bytes fill the four-byte value
    // field.
    tiff += char(orientation);
    tiff += QByteArray(2, '\0');
    tiff += QByteArray(4, '\0');                             // no next IFD
    const QByteArray body = QByteArray("Exif\x00\x00", 6) + tiff;
    // The length field counts its own two bytes plus the body, but not the marker. Here the TIFF
    // part is 26 bytes and the body 32, so the length is 34, written as 0x00 then 0x22.
    const int length = int(body.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    return segment + body;
}

}

void WritePicture(const QString &path, QSize size, QColor color, int exifOrientation)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    WriteJpeg(path, image, exifOrientation);
}

void WriteJpeg(const QString &path, const QImage &image, int exifOrientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG"))
        qFatal("cannot encode a picture");
    if (exifOrientation != 0)
        jpeg.insert(2, ExifSegment(exifOrientation));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
        qFatal("cannot write %s", qPrintable(path));
}
