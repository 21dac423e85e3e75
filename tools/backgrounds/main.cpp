/*
 * Paints every background listed by Pictures() and saves each as a JPEG in the folder named by the
 * only argument. It exits 2 on wrong usage and 1 when the folder can't be made or a picture can't
 * be written, stopping at the first failure.
 */
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr int kJpegQuality = 88;

} // namespace

int main(int argc, char **argv)
{
    // Greetings need the font database, never a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: gen_backgrounds <output folder>\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    // mkpath on "." creates the folder and any missing parents, and also succeeds when it already
    // exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "gen_backgrounds: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }

    for (const Picture &picture : Pictures()) {
        const QString path = folder.filePath(picture.file);
        if (!Render(picture).save(path, "JPG", kJpegQuality)) {
            std::fprintf(stderr, "gen_backgrounds: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
