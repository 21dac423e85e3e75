#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// Writes a JPEG file of one colour; a non-zero orientation adds the EXIF orientation tag
// (6: the stored picture must be turned a quarter clockwise to stand upright).
void WritePicture(const QString &path, QSize size, QColor color, int exifOrientation = 0);
// Writes a picture as a JPEG file, with the EXIF orientation tag as above.
void WriteJpeg(const QString &path, const QImage &image, int exifOrientation = 0);
