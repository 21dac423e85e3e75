// An import with compression of 1000 photos of 4000x3000 through the Options dialog's photo
// page and the real resizer; it should end within 60 s on two cores.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_photoimport [count]
#include "support/FormFixture.h"

#include "entries/PhotoPage.h"
#include "platform/Shell.h"
#include "settings/dialog/TForm3.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Processor time in seconds of this process (RUSAGE_SELF) or of the resizers it waited for
// (RUSAGE_CHILDREN).
double processorSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A camera-like picture: smooth light with fine grain, so it is as large as a real photo.
QByteArray cameraPicture()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(24)) - 12;
            line[x] = qRgb(qBound(0, x / 16 + grain, 255), qBound(0, y / 12 + grain, 255),
                           qBound(0, (x + y) / 28 + grain, 255));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return jpeg;
}

}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;

    FormFixture fixture(DrawSettings(0, 6));
    fixture.folder.copyShipped(QStringLiteral("cresizer"));
    Shell::setOpener([](const QUrl &) { return true; });
    QTemporaryDir photos;
    const QByteArray picture = cameraPicture();
    for (int i = 0; i < count; ++i) {
        QFile file(photos.filePath(QStringLiteral("P%1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size())
            qFatal("cannot write the photos");
    }

    TForm3 dialog(new FakePlayer);
    dialog.show();
    dialog.Photos->bsSkinEditPhotoPath->setText(photos.path());
    QElapsedTimer clock;
    const double programBefore = processorSeconds(RUSAGE_SELF);
    const double resizersBefore = processorSeconds(RUSAGE_CHILDREN);
    clock.start();
    QEventLoop running;
    QObject::connect(dialog.Photos, &PhotoPage::importRunningChanged, &running, [&](bool on) {
        if (!on)
            running.quit();
    });
    dialog.Photos->bsSkinButton5Click();
    if (dialog.Photos->ImportRunning())
        running.exec();
    const double seconds = clock.elapsed() / 1000.0;
    const double program = processorSeconds(RUSAGE_SELF) - programBefore;
    const double resizers = processorSeconds(RUSAGE_CHILDREN) - resizersBefore;
    const double processor = program + resizers;

    const int rows = fixture.folder.scalar(QStringLiteral("select count(*) from photo")).toInt();
    const int copies = int(QDir(fixture.folder.file(QStringLiteral("TempPhoto"))).entryList(QDir::Files).size());
    std::printf("photos: %d of 4000x3000, %.1f MB each\n", count, picture.size() / 1e6);
    std::printf("import with compression: %.2f s, %.1f ms per photo (goal: 1000 in 60 s)\n", seconds,
                1000.0 * seconds / qMax(1, count));
    // On a shared machine the wall time depends on the neighbours; the processor time does not.
    std::printf("processor time: %.2f s (program %.2f s, resizers %.2f s), %.1f ms per photo; "
                "on %d idle cores about %.1f s\n",
                processor, program, resizers, 1000.0 * processor / qMax(1, count), QThread::idealThreadCount(),
                processor / QThread::idealThreadCount());
    std::printf("rows: %d, working copies: %d, messages: %s\n", rows, copies,
                qPrintable(fixture.messages.texts().join(QStringLiteral(" | "))));
    Shell::setOpener({});
    return rows == count && copies == count ? 0 : 1;
}
