/*
 * Test helpers that write photos, names and presets straight into the fixture's database, read
 * back what the draw window shows, and drive its roll timer by hand. Photo rows get real picture
 * files in the fixture folder, each in a colour PhotoColour derives from the photo's number.
 */
#include "support/DrawData.h"

#include "data/Statement.h"
#include "data/routines/StatementRoutines.h"
#include "platform/DrawLabel.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"

#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QTimer>
#include <QtTest>

// Photo 1 has hue 37 and photo 10 has hue 10 (370 modulo 360), both at saturation and value 200.
QColor PhotoColour(int number)
{
    // Kept to eight bits a channel, exactly as a picture file stores it.
    return QColor(QColor::fromHsv(number * 37 % 360, 200, 200).rgb());
}

QList<int> addPhotos(FormFixture &f, int count)
{
    QList<int> ids;
    for (int number = 1; number <= count; ++number) {
        const QString file = f.folder.file(QStringLiteral("p%1.png").arg(number));
        QImage image(8, 8, QImage::Format_RGB32);
        // One plain colour, so a test can tell a slot's picture by any of its pixels.
        image.fill(PhotoColour(number));
        if (!image.save(file))
            qFatal("cannot write %s", qPrintable(file));
        // The file is written before its row, so every row points at an existing picture.
        ids.append(addPhotoRow(f, QStringLiteral("Person %1").arg(number), file));
    }
    return ids;
}

int addPhotoRow(FormFixture &f, const QString &name, const QString &file)
{
    f.folder.sql(QStringLiteral("insert into photo(xm,filename) values(%1,%2)").arg(Quoted(name), Quoted(file)));
    // The new row's id is taken as the highest id in photo.
    return f.folder.scalar(QStringLiteral("select max(id) from photo")).toInt();
}

QString photoName(FormFixture &f, int id)
{
    return f.folder.scalar(QStringLiteral("select xm from photo where id=%1").arg(id)).toString();
}

void addNames(FormFixture &f, const QStringList &names)
{
    for (const QString &name : names)
        f.folder.sql(QStringLiteral("insert into wz(wz) values(%1)").arg(Quoted(name)));
}

void addPresets(FormFixture &f, const QStringList &texts)
{
    for (const QString &text : texts)
        f.folder.sql(QStringLiteral("insert into zb1(wz,prize) values(%1,'Preset Prize')").arg(Quoted(text)));
}

QList<int> shownIds(const TForm1 *form)
{
    QList<int> ids;
    for (const std::optional<int> &id : form->session().shownPhotos())
        if (id)
            ids.append(*id);
    return ids;
}

QStringList shownLines(const TForm1 *form)
{
    const QString text = Find(form).LabelWZ()->caption();
    // An empty caption gives no lines rather than one empty line.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\r'));
}

void runWhole(const QString &statement)
{
    Statement whole;
    whole.setText(statement);
    whole.execute();
}

void waitForPictures(TForm1 *form)
{
    QElapsedTimer waited;
    waited.start();
    // Gives up after 10 seconds, so a picture that never decodes cannot hang the test.
    while (form->PicturesPending() && waited.elapsed() < 10000)
        QThread::usleep(200);
}

void tick(TForm1 *form)
{
    // The tick only counts when the roll timer is running; a stopped timer fails the test.
    QVERIFY(Find(form).Timer1()->isActive());
    waitForPictures(form);
    form->Timer1Timer();
}
