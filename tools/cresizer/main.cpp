// cresizer SIZE IN OUT: writes IN as a JPEG at OUT whose longer side is at most SIZE pixels,
// turned upright by its EXIF orientation. Exits 0 on success; on a file it cannot read or
// write it leaves nothing at OUT and exits non-zero.
#include "platform/pictures/SlotPictures.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

const int JpegQuality = 85;

int fail(const QString &message, int code)
{
    std::fprintf(stderr, "cresizer: %s\n", qPrintable(message));
    return code;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: cresizer SIZE IN OUT"), 2);
    bool isNumber = false;
    const int size = args.at(1).toInt(&isNumber);
    if (!isNumber || size <= 0)
        return fail(QStringLiteral("SIZE must be a positive whole number"), 2);

    // Decoded the way the program shows pictures: straight to the reduced scale, upright.
    const QImage image = SlotPictures::decode(args.at(2), QSize(size, size), true);
    if (image.isNull())
        return fail(SlotPictures::problem(args.at(2), SlotPictures::Check::WholeStream), 1);

    // Written whole or not at all: a half-written file would pass for a compressed picture.
    QSaveFile out(args.at(3));
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString(), 1);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(JpegQuality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        out.cancelWriting();
        return fail(writer.errorString(), 1);
    }
    if (!out.commit())
        return fail(out.errorString(), 1);
    return 0;
}
