#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// A picture file as a small JPEG, upright by its EXIF orientation, its longer side at most
// `longerSide` pixels. Empty when the file is missing or no picture.
struct Thumbnail {
    QByteArray jpeg;
    QSize size;
};

Thumbnail MakeThumbnail(const QString &path, int longerSide);
