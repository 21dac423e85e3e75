#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Decodes photo files at the size of the slot that shows them. Safe to call from any thread.
namespace SlotPictures {

// The picture fitted into box (or stretched to it when keepProportions is off), decoded at a
// reduced scale where the file is larger, turned upright, in a format that paints without
// conversion. An empty box gives the picture at its own size. A null image when the file
// cannot be read or is larger than a photo may be.
QImage decode(const QString &path, QSize box, bool keepProportions);

// How far problem() looks: the header alone (the kind of file, its format, its size in pixels),
// or the whole stream, decoded as a thumbnail.
enum class Check { Header, WholeStream };

// Why the file cannot be shown as a picture, in words for the operator (not a plain file, empty,
// not a picture, too many pixels, broken); empty when it passes. Never opens a pipe.
QString problem(const QString &path, Check check);

// The size a picture of the given size takes in box.
QSize fittedSize(QSize picture, QSize box, bool keepProportions);

}
