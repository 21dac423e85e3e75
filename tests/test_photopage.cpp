// The "Photo Options" page driven on the real Options dialog: imports from folders of real
// JPEG files with and without the resizer, a folder imported again, a resizer that hangs, a store that refuses rows,
// the progress of a run and what may not start during it, single delete, Clear, the folder
// chooser, the count line and the preview.
#include "support/AccessibleName.h"
#include "support/FileBytes.h"
#include "support/FolderSql.h"
#include "support/HostileFile.h"
#include "support/OpenRecorder.h"
#include "support/OptionsDialogFixture.h"
#include "support/PictureFiles.h"

#include "common/Uglobal.h"
#include "data/JournalCommand.h"
#include "entries/PhotoFiles.h"
#include "entries/PhotoPage.h"
#include "entries/RecordNavigator.h"
#include "platform/PictureBox.h"
#include "settings/dialog/PhotoDisplaySettings.h"
#include "settings/dialog/TForm3.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

using MessageBoxes::Answer;

namespace {

// The count line starts with this text; the tests expect three spaces before the count when the
// page opens empty, four after an import or delete, and the text alone after Clear.
const QString Tip = QStringLiteral("Tip: The pictures must be in JPG, PNG or WebP format, the extension jpg, jpeg, png or webp");
// %1 is the full source path; this line is expected in MemoError and error.txt for a file over the
// size limit when no resizer is used.
const QString SizeWarning = QStringLiteral(
    "The size of the photo file %1 is too bigger, this may lead to the slow rolling. "
    "Recommended reducing the size of this photo and then import again");

// A JPEG file of exactly this many bytes: a small picture padded after its end marker.
void writeJpegOfSize(const QString &path, qint64 bytes)
{
    // A 32x24 picture is padded with zero bytes after its data until the file is exactly bytes
    // long; a picture already larger aborts, since no padding could shrink it.
    WritePicture(path, QSize(32, 24), Qt::darkGreen);
    QByteArray jpeg = readBytes(path);
    if (jpeg.size() > bytes)
        qFatal("picture too big for %lld bytes", bytes);
    jpeg.append(QByteArray(int(bytes - jpeg.size()), '\0'));
    writeBytes(path, jpeg);
}

// A picture whose stored left half is red and right half blue.
QImage twoColours(QSize size)
{
    // Filled blue, then columns below width/2 painted red: for 1600x1200, columns 0 to 799 are
    // red.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

bool reddish(QRgb pixel)
{
    // Loose thresholds so JPEG colour shifts still count as red or blue.
    return qRed(pixel) > 180 && qBlue(pixel) < 80;
}

bool bluish(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 80;
}

QImage readUpright(const QString &path)
{
    // Auto-transform applies the EXIF orientation, so a tagged picture reads the way it is shown.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

void writeScript(const QString &path, const QByteArray &body)
{
    // Owner-only read, write and execute, so the page can run the script when it is placed where
    // the resizer is looked for.
    writeBytes(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A draw window in its own program folder, a folder of photos beside it, and an Options
// dialog over them, showing the photo page.
struct PageFixture : OptionsDialogFixture
{
    PageFixture()
    {
        // Every test writes its source photos to this temporary folder, so a fixture without it is
        // useless.
        if (!photos.isValid())
            qFatal("no temporary folder");
    }
    // The dialog goes before the photos folder and the desktop recorder it may use.
    ~PageFixture() { dialog.reset(); }

    PhotoPage &open()
    {
        // The dialog is built only here, so tests can prepare files and rows before the page first
        // reads them.
        makeDialog();
        dialog->bsSkinPageControl1->setCurrentWidget(dialog->Photos);
        dialog->show();
        return page();
    }

    PhotoPage &page() { return *dialog->Photos; }
    QString photo(const QString &name) const { return photos.path() + QLatin1Char('/') + name; }
    QString app(const QString &name) const { return main.folder.file(name); }
    // Working copies live in TempPhoto under the program folder.
    QString workingCopy(const QString &name) const { return app(QStringLiteral("TempPhoto/") + name); }

    // Presses Import and waits for the run to end.
    void importFrom(const QString &folder)
    {
        // Import reads its folder from the path box at click time; QTRY_VERIFY keeps the event
        // loop turning for up to two minutes while the run goes on.
        page().bsSkinEditPhotoPath->setText(folder);
        page().bsSkinButton5->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page().ImportRunning(), 120000);
    }

    // A resizer slow enough for the operator to act while it works.
    void useSlowResizer()
    {
        // Waits 0.3 seconds, then copies its second argument to its third, so the copy is the
        // source unchanged and each file takes a noticeable time.
        writeScript(app(QStringLiteral("cresizer")), "sleep 0.3\ncp \"$2\" \"$3\"");
    }

    // The working copies on disk, and those the rows name.
    QStringList copiesOnDisk() const
    {
        // Hidden files are included, so a stray dot-file left by a run also shows as a copy on
        // disk.
        QStringList names = QDir(app(QStringLiteral("TempPhoto"))).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    QStringList copiesOfRows() const
    {
        // Only rows pointing into TempPhoto count; comparing this list with copiesOnDisk shows
        // every copy has its row and every such row its copy.
        QStringList names;
        for (const auto &row : rows()) {
            if (IsWorkingCopy(row.second))
                names.append(QFileInfo(row.second).fileName());
        }
        names.sort();
        return names;
    }

    // Puts the shipped resizer into the program folder; tests that skip this and write no script
    // run with no resizer at all.
    void useRealResizer() { main.folder.copyShipped(QStringLiteral("cresizer")); }

    // The rows of the table in the store's order: name and path.
    QList<QPair<QString, QString>> rows() const
    {
        QList<QPair<QString, QString>> all;
        // The count is read first and each row is then fetched by its offset in id order, one
        // query per field.
        const int count = main.folder.scalar(QStringLiteral("select count(*) from photo")).toInt();
        for (int i = 0; i < count; ++i) {
            const QString at = QStringLiteral(" from photo order by id limit 1 offset %1").arg(i);
            all.append({main.folder.scalar(QStringLiteral("select xm") + at).toString(),
                        main.folder.scalar(QStringLiteral("select filename") + at).toString()});
        }
        return all;
    }

    void addRow(const QString &name, const QString &path)
    {
        main.folder.sql(QStringLiteral("insert into photo (xm, filename) values ('%1', '%2')").arg(name, path));
    }

    // Source photos live outside the program folder, so they can be told apart from working
    // copies.
    QTemporaryDir photos;
    // Records what the page asks the desktop to open, such as error.txt after a run with errors.
    OpenRecorder shell;
};

}

class PhotoPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAndEmptyCountLine();
    void everyControlIsNamed();
    void importTakesJpegFilesOfTheFolderOnly();
    void importTakesPngAndWebpPictures_data();
    void importTakesPngAndWebpPictures();
    void importingAgainSkipsThePhotosListed_data();
    void importingAgainSkipsThePhotosListed();
    void olderRowsAndLinksToListedPhotosAreKnown();
    void importPostsTheRowBeingEdited();
    void importFailures_data();
    void importFailures();
    void filesThatAreNoPicturesAreListed_data();
    void filesThatAreNoPicturesAreListed();
    void sizeWarningsWithoutResizer();
    void noSizeCheckWithoutCompression();
    void resizerMakesUprightWorkingCopies();
    void sameNamedFilesGetCopiesOfTheirOwn();
    void hangingResizerIsEndedAndPictureKept();
    void refusedRowIsLoggedAndRunGoesOn();
    void previewFollowsTheCurrentRow();
    void importShowsProgressAndBlocksCommands();
    void attemptsDuringImportAreRefused_data();
    void attemptsDuringImportAreRefused();
    void cancelThenImportAgainAddsTheRest();
    void dialogGoneMidImportLeavesWholeRows();
    void hostileFileAmongPhotos_data();
    void hostileFileAmongPhotos();
    void photoChangesAreJournaled_data();
    void photoChangesAreJournaled();
    void cancelledImportJournalsThePhotosKept();
    void deleteRemovesOnlyWorkingCopies();
    void clearAnsweredNoChangesNothing();
    void clearRemovesRowsThenCopies();
    void clearRefusedKeepsRowsAndCopies();
    void folderChooser();
    void displayNames_data();
    void displayNames();
};

void PhotoPageTest::controlsAndEmptyCountLine()
{
    PageFixture f;
    PhotoPage &page = f.open();
    QCOMPARE(page.bsSkinButton5->text(), QStringLiteral("&Import"));
    QCOMPARE(page.bsSkinButton5->toolTip(), QStringLiteral("To import photos into the system used to draw"));
    QCOMPARE(page.bsSkinButton7->text(), QStringLiteral("&Clear"));
    QCOMPARE(page.bsSkinButton7->toolTip(), QStringLiteral("Empty all pictures used to draw"));
    QCOMPARE(page.bsSkinSpeedButton2->toolTip(), QStringLiteral("Select a photo folder location"));
    QCOMPARE(page.bsSkinEditPhotoPath->toolTip(),
             QStringLiteral("Click import button, the jpg format photos  in this folder will be import into the "
                            "software used to draw."));
    QCOMPARE(page.bsSkinCheckRadioBoxAutoCompress->text(), QStringLiteral("Automatically compress images"));
    QVERIFY(page.bsSkinCheckRadioBoxAutoCompress->isChecked());
    // Rows come only from the import: no Insert, no Refresh.
    QVERIFY(page.bsSkinDBNavigator3->button(RecordNavigator::Insert)->isHidden());
    QVERIFY(page.bsSkinDBNavigator3->button(RecordNavigator::Refresh)->isHidden());
    QVERIFY(!page.bsSkinDBNavigator3->button(RecordNavigator::Delete)->isHidden());

    // Collects the headers of the columns the grid shows; only the name and the file path may be
    // visible.
    QStringList visible;
    for (int column = 0; column < page.ADOTablePhoto->columnCount(); ++column) {
        if (!page.bsSkinDBGrid3->isColumnHidden(column))
            visible.append(page.ADOTablePhoto->headerData(column, Qt::Horizontal).toString());
    }
    QCOMPARE(visible, QStringList({QStringLiteral("Name"), QStringLiteral("filename")}));
    QCOMPARE(page.bsSkinStdLabel6->text(), Tip + QStringLiteral("   There are 0 photos"));
}

void PhotoPageTest::everyControlIsNamed()
{
    PageFixture f;
    PhotoPage &page = f.open();
    // Each button, line edit, spin box and item view must carry an accessible name; the class name
    // in the failure message tells which control lacks one.
    for (QWidget *child : page.findChildren<QWidget *>()) {
        // A spin box's editor and a grid's headers are named through their owner.
        if (qobject_cast<QAbstractSpinBox *>(child->parentWidget()) || page.bsSkinDBGrid3->isAncestorOf(child))
            continue;
        if (qobject_cast<QAbstractButton *>(child) || qobject_cast<QLineEdit *>(child)
            || qobject_cast<QAbstractSpinBox *>(child) || qobject_cast<QAbstractItemView *>(child))
            QVERIFY2(!accessibleName(child).isEmpty(), child->metaObject()->className());
    }
    // Exact names for the main controls, including one on the photo settings page of the same
    // dialog.
    const QList<std::pair<QWidget *, QString>> spotChecks = {
        {page.bsSkinEditPhotoPath, QStringLiteral("Photo folder")},
        {page.bsSkinSpeedButton2, QStringLiteral("Select a photo folder location")},
        {page.bsSkinButton5, QStringLiteral("Import")},
        {page.bsSkinButton7, QStringLiteral("Clear")},
        {page.bsSkinCheckRadioBoxAutoCompress, QStringLiteral("Automatically compress images")},
        {f.dialog->PhotoSettings->bsSkinSpinEditPhotoNumber, QStringLiteral("Show the number of photos")},
    };
    for (const auto &[control, name] : spotChecks)
        QCOMPARE(accessibleName(control), name);
}

void PhotoPageTest::importTakesJpegFilesOfTheFolderOnly()
{
    PageFixture f;
    // A two-dot name, an upper-case extension, a GIF, and a folder named x.jpg holding a JPEG:
    // only the two top-level JPEG files may be imported.
    WritePicture(f.photo(QStringLiteral("Anna.Lee.jpg")), QSize(40, 30), Qt::red);
    WritePicture(f.photo(QStringLiteral("B.JPG")), QSize(40, 30), Qt::green);
    WritePicture(f.photo(QStringLiteral("c.gif")), QSize(40, 30), Qt::blue);
    QDir().mkpath(f.photo(QStringLiteral("x.jpg")));
    WritePicture(f.photo(QStringLiteral("x.jpg/inner.jpg")), QSize(40, 30), Qt::blue);
    PhotoPage &page = f.open();
    // With compression off, rows keep their source paths, so they can be compared with the listed
    // files.
    page.bsSkinCheckRadioBoxAutoCompress->setChecked(false);

    f.importFrom(f.photos.path());

    QStringList listed;
    // ListFiles gives the expected order; rows are compared in id order, so the import must add
    // them in that order.
    ListFiles(listed, f.photos.path() + QStringLiteral("/*.jpg"));
    QCOMPARE(listed.size(), 2);
    const auto rows = f.rows();
    QCOMPARE(rows.size(), 2);
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).second, listed.at(i));
        QCOMPARE(rows.at(i).first, PhotoDisplayName(listed.at(i)));
    }
    QCOMPARE(f.main.messages.texts(), QStringList{QStringLiteral("Import completed!There are 2 photos. 2 added, 0 skipped as already imported.")});
    QCOMPARE(page.bsSkinStdLabel6->text(), Tip + QStringLiteral("    There are 2 photos"));
    QVERIFY(!QFile::exists(f.app(QStringLiteral("error.txt"))));
    // A run without errors writes no error.txt and opens nothing.
    QVERIFY(f.shell.opened.isEmpty());
    // The last row added is current and previewed.
    QCOMPARE(page.ADOTablePhoto->rowCount(), 2);
    // Row 1 is the second and last of the two rows added.
    QCOMPARE(page.bsSkinDBNavigator3->currentRow(), 1);
    QVERIFY(page.ImagePhoto->hasPicture());
    QVERIFY(!page.ImportRunning());
}

void PhotoPageTest::importTakesPngAndWebpPictures_data()
{
    QTest::addColumn<bool>("compress");
    QTest::newRow("compressed") << true;
    QTest::newRow("kept as they are") << false;
}

void PhotoPageTest::importTakesPngAndWebpPictures()
{
    QFETCH(bool, compress);
    // Without a WebP writer the fixture cannot be made, so the test is skipped.
    if (!QImageWriter::supportedImageFormats().contains("webp"))
        QSKIP("Qt's WebP image plugin is not installed");
    PageFixture f;
    f.useRealResizer();
    struct Picture {
        QString file;
        const char *format;
        QColor color;
        QString copy;
    };
    // copy is the expected working-copy name: JPEG files keep theirs, PNG and WebP ones get a .jpg
    // extension.
    const QList<Picture> pictures{
        {QStringLiteral("Ann.jpeg"), "jpeg", Qt::red, QStringLiteral("Ann.jpeg")},
        {QStringLiteral("Ben.png"), "png", Qt::blue, QStringLiteral("Ben.jpg")},
        {QStringLiteral("Cy.webp"), "webp", Qt::red, QStringLiteral("Cy.jpg")},
        {QStringLiteral("Dee.JPG"), "jpeg", Qt::blue, QStringLiteral("Dee.JPG")},
        {QStringLiteral("Eve.PNG"), "png", Qt::red, QStringLiteral("Eve.jpg")},
    };
    for (const Picture &picture : pictures) {
        QImage image(QSize(800, 600), QImage::Format_RGB32);
        image.fill(picture.color);
        QVERIFY(image.save(f.photo(picture.file), picture.format));
    }
    PhotoPage &page = f.open();
    page.bsSkinCheckRadioBoxAutoCompress->setChecked(compress);

    f.importFrom(f.photos.path());

    QCOMPARE(f.main.messages.texts(), QStringList{QStringLiteral("Import completed!There are 5 photos. 5 added, 0 skipped as already imported.")});
    QMap<QString, QString> stored;
    for (const auto &row : f.rows())
        stored.insert(row.first, row.second);
    QCOMPARE(stored.size(), pictures.size());
    for (const Picture &picture : pictures) {
        const QString name = PhotoDisplayName(picture.file);
        // Compressed rows point at working copies, uncompressed ones at their sources.
        const QString expected = compress ? f.workingCopy(picture.copy) : f.photo(picture.file);
        QCOMPARE(stored.value(name), expected);
        QImageReader reader(expected);
        // The resizer writes JPEG whatever it was given.
        QCOMPARE(reader.format(), compress ? QByteArray("jpeg") : QByteArray(picture.format));
        // The tests expect 800x600 to be reduced to 640x480 by the resizer.
        QCOMPARE(reader.size(), compress ? QSize(640, 480) : QSize(800, 600));
        const QImage shown = reader.read();
        // The centre pixel checks each row shows its own picture.
        QVERIFY(picture.color == Qt::red ? reddish(shown.pixel(320, 240)) : bluish(shown.pixel(320, 240)));
    }
    QCOMPARE(page.bsSkinStdLabel6->text(), Tip + QStringLiteral("    There are 5 photos"));
    QVERIFY(page.ImagePhoto->hasPicture());
}

void PhotoPageTest::importingAgainSkipsThePhotosListed_data()
{
    QTest::addColumn<bool>("compress");
    QTest::newRow("compressed") << true;
    QTest::newRow("kept as they are") << false;
}

// A photo is known by its source file, also when its row shows a compressed copy: the same
// folder again, with or without the trailing separator or reached through a link, adds nobody
// and makes no copy, and a new photo among known ones is added alone.
void PhotoPageTest::importingAgainSkipsThePhotosListed()
{
    QFETCH(bool, compress);
    PageFixture f;
    f.useRealResizer();
    WritePicture(f.photo(QStringLiteral("Tom.jpg")), QSize(40, 30), Qt::red);
    WritePicture(f.photo(QStringLiteral("Ann.jpg")), QSize(40, 30), Qt::green);
    // A link in the program folder to the photo folder, so the same files can be reached by
    // another path.
    QVERIFY(QFile::link(f.photos.path(), f.app(QStringLiteral("linked"))));
    PhotoPage &page = f.open();
    page.bsSkinCheckRadioBoxAutoCompress->setChecked(compress);

    // The first run uses a trailing separator; the later runs use the bare path and the link.
    f.importFrom(f.photos.path() + QLatin1Char('/'));
    const auto first = f.rows();
    QCOMPARE(first.size(), 2);
    const QStringList copies = QDir(f.app(QStringLiteral("TempPhoto"))).entryList(QDir::Files);
    // Working copies are made only when compressing.
    QCOMPARE(copies.size(), compress ? 2 : 0);

    f.importFrom(f.photos.path());
    f.importFrom(f.app(QStringLiteral("linked")));
    // The second and third runs add no row and leave the copies as they were.
    QCOMPARE(f.rows(), first);
    QCOMPARE(QDir(f.app(QStringLiteral("TempPhoto"))).entryList(QDir::Files), copies);
    QCOMPARE(page.bsSkinStdLabel6->text(), Tip + QStringLiteral("    There are 2 photos"));

    WritePicture(f.photo(QStringLiteral("Cy.jpg")), QSize(40, 30), Qt::blue);
    f.importFrom(f.photos.path());
    const auto last = f.rows();
    QCOMPARE(last.size(), 3);
    QCOMPARE(last.mid(0, 2), first);
    QCOMPARE(last.at(2).first, QStringLiteral("Cy"));
    QCOMPARE(last.at(2).second, compress ? f.workingCopy(QStringLiteral("Cy.jpg")) : f.photo(QStringLiteral("Cy.jpg")));
    QCOMPARE(f.main.messages.texts(),
             QStringList({QStringLiteral("Import completed!There are 2 photos. 2 added, 0 skipped as already imported."),
                          QStringLiteral("Import completed!There are 2 photos. 0 added, 2 skipped as already imported."),
                          QStringLiteral("Import completed!There are 2 photos. 0 added, 2 skipped as already imported."),
                          QStringLiteral("Import completed!There are 3 photos. 1 added, 2 skipped as already imported.")}));
}

// A row imported before sources were kept is known by the file it shows, and a link in the
// folder to a listed photo is that photo.
void PhotoPageTest::olderRowsAndLinksToListedPhotosAreKnown()
{
    PageFixture f;
    f.useRealResizer();
    WritePicture(f.photo(QStringLiteral("Tom.jpg")), QSize(40, 30), Qt::red);
    WritePicture(f.photo(QStringLiteral("Ann.jpg")), QSize(40, 30), Qt::green);
    // Thomas.jpg is a link to Tom.jpg, and Tom already has a row that names its source directly
    // and records nothing more.
    QVERIFY(QFile::link(f.photo(QStringLiteral("Tom.jpg")), f.photo(QStringLiteral("Thomas.jpg"))));
    f.addRow(QStringLiteral("Tom"), f.photo(QStringLiteral("Tom.jpg")));
    f.open();

    f.importFrom(f.photos.path());

    QCOMPARE(f.rows(), (QList<QPair<QString, QString>>{{QStringLiteral("Tom"), f.photo(QStringLiteral("Tom.jpg"))},
                                                       {QStringLiteral("Ann"), f.workingCopy(QStringLiteral("Ann.jpg"))}}));
    // Three files are seen: Tom and the link to it are skipped, Ann is added.
    QCOMPARE(f.main.messages.texts(),
             QStringList{QStringLiteral("Import completed!There are 2 photos. 1 added, 2 skipped as already imported.")});
}

void PhotoPageTest::importPostsTheRowBeingEdited()
{
    PageFixture f;
    WritePicture(f.photo(QStringLiteral("Tom.jpg")), QSize(40, 30), Qt::red);
    f.addRow(QStringLiteral("Old"), f.photo(QStringLiteral("old.jpg")));
    PhotoPage &page = f.open();
    page.bsSkinCheckRadioBoxAutoCompress->setChecked(false);
    const int name = page.ADOTablePhoto->fieldIndex(QStringLiteral("xm"));
    // An edit left unsaved in the model, so the navigator reports pending changes.
    QVERIFY(page.ADOTablePhoto->setData(page.ADOTablePhoto->index(0, name), QStringLiteral("Edited")));
    QVERIFY(page.bsSkinDBNavigator3->hasPendingChanges());

    f.importFrom(f.photos.path());

    // The edit is saved before the import adds rows, and nothing stays pending.
    QCOMPARE(f.rows(), (QList<QPair<QString, QString>>{{QStringLiteral("Edited"), f.photo(QStringLiteral("old.jpg"))},
                                                       {QStringLiteral("Tom"), f.photo(QStringLiteral("Tom.jpg"))}}));
    QVERIFY(!page.bsSkinDBNavigator3->hasPendingChanges());
}

void PhotoPageTest::importFailures_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << QStringLiteral("missing") << QStringLiteral("Photo folder does not exist!");
    QTest::newRow("no jpeg") << QStringLiteral("empty") << QStringLiteral("Did not find  jpg format photo files!");
}

void PhotoPageTest::importFailures()
{
    QFETCH(QString, folder);
    QFETCH(QString, message);
    PageFixture f;
    // The empty folder holds a folder named x.jpg, a GIF and a name ending in .jpg.txt, so none
    // counts as a JPEG file.
    QDir().mkpath(f.photo(QStringLiteral("empty/x.jpg")));
    WritePicture(f.photo(QStringLiteral("empty/a.gif")), QSize(4, 4), Qt::red);
    writeBytes(f.photo(QStringLiteral("empty/notes.jpg.txt")), "x");
    f.addRow(QStringLiteral("Old"), f.photo(QStringLiteral("old.jpg")));
    PhotoPage &page = f.open();
    f.importFrom(f.photo(folder));
    QCOMPARE(f.main.messages.texts(), QStringList{message});
    QCOMPARE(f.rows().size(), 1);
    // After the message, focus goes back to the path box.
    QCOMPARE(f.dialog->focusWidget(), page.bsSkinEditPhotoPath);
    QVERIFY(!QFile::exists(f.app(QStringLiteral("error.txt"))));
}

quint32 pngCrc(const QByteArray &bytes)
{
    // CRC-32 with the reflected polynomial 0xedb88320, starting from all ones and complemented at
    // the end; 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, selecting
    // the polynomial without a branch.
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG file of a few kilobytes that claims 20000 x 20000 pixels and decodes to them.
QByteArray pictureBomb()
{
    const int side = 20000;
    // At one bit per pixel each row is one filter byte plus 20000/8 = 2500 bytes, so 20000 rows
    // make about 50 MB of zeros that deflate to a few kilobytes.
    const QByteArray rows(qsizetype(side) * (1 + side / 8), '\0');
    // qCompress puts the length in front of the zlib stream.
    const QByteArray deflated = qCompress(rows, 9).mid(4);
    // A PNG chunk: big-endian length of the data (QDataStream's default order), type and data,
    // then the CRC over type and data.
    auto chunk = [](const char *type, const QByteArray &data) {
        QByteArray body = QByteArray(type) + data;
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        stream << quint32(data.size());
        out += body;
        QDataStream crc(&out, QIODevice::Append);
        crc << pngCrc(body);
        return out;
    };
    QByteArray header;
    QDataStream stream(&header, QIODevice::WriteOnly);
    // IHDR: width, height, bit depth 1, colour type 0 (greyscale), then compression, filter and
    // interlace methods 0.
    stream << quint32(side) << quint32(side) << quint8(1) << quint8(0) << quint8(0) << quint8(0) << quint8(0);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", deflated) + chunk("IEND", {});
}

void PhotoPageTest::filesThatAreNoPicturesAreListed_data()
{
    QTest::addColumn<bool>("compress");
    QTest::newRow("compressed") << true;
    QTest::newRow("kept as they are") << false;
}

// Files that are no pictures are not added; each is listed in error.txt with its reason, and
// the good pictures beside them are imported all the same.
void PhotoPageTest::filesThatAreNoPicturesAreListed()
{
    QFETCH(bool, compress);
    PageFixture f;
    f.useRealResizer();
    WritePicture(f.photo(QStringLiteral("Good.jpg")), QSize(40, 30), Qt::red);
    // Each file below fails in its own way: empty, text, a named pipe, a link to nothing, a link
    // to itself, and a picture too large.
    writeBytes(f.photo(QStringLiteral("empty.jpg")), QByteArray());
    writeBytes(f.photo(QStringLiteral("text.jpg")), "Dear HR, here are the names.\n");
    QVERIFY(::mkfifo(QFile::encodeName(f.photo(QStringLiteral("pipe.jpg"))).constData(), 0644) == 0);
    QVERIFY(QFile::link(f.photo(QStringLiteral("gone.jpg")), f.photo(QStringLiteral("broken.jpg"))));
    QVERIFY(QFile::link(f.photo(QStringLiteral("loop.jpg")), f.photo(QStringLiteral("loop.jpg"))));
    writeBytes(f.photo(QStringLiteral("bomb.jpg")), pictureBomb());
    PhotoPage &page = f.open();
    page.bsSkinCheckRadioBoxAutoCompress->setChecked(compress);

    f.importFrom(f.photos.path());

    QCOMPARE(f.rows().size(), 1);
    QCOMPARE(f.rows().constFirst().first, QStringLiteral("Good"));
    const QString line = QStringLiteral("The photo file %1 was not imported: %2");
    const QMap<QString, QString> reasons = {
        {QStringLiteral("empty.jpg"), QStringLiteral("the file is empty")},
        {QStringLiteral("text.jpg"), QStringLiteral("it is not a picture (Unsupported image format)")},
        {QStringLiteral("pipe.jpg"), QStringLiteral("it is not a plain file but a pipe, socket or device")},
        {QStringLiteral("broken.jpg"), QStringLiteral("it is a symbolic link to a file that does not exist")},
        {QStringLiteral("loop.jpg"), QStringLiteral("it is a symbolic link that leads back to itself")},
        {QStringLiteral("bomb.jpg"),
         QStringLiteral("the picture is 20000 x 20000 pixels, more than the 100 million a photo may have")},
    };
    QStringList expected;
    for (auto reason = reasons.cbegin(); reason != reasons.cend(); ++reason)
        expected.append(line.arg(f.photo(reason.key()), reason.value()));
    // Sorted on both sides, so the order entries are written in does not matter.
    QStringList listed = page.MemoError;
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
    QCOMPARE(f.main.messages.texts(), QStringList{QStringLiteral("An error occurred when importing photo files! 1 added, 0 skipped as already imported.")});
    // error.txt holds the entries joined by CRLF, with a final CRLF, in the local 8-bit encoding.
    QCOMPARE(readBytes(f.app(QStringLiteral("error.txt"))), page.MemoError.join(QStringLiteral("\r\n")).toLocal8Bit() + "\r\n");
    QCOMPARE(f.shell.opened, QList<QUrl>{QUrl::fromLocalFile(f.app(QStringLiteral("error.txt")))});
}

void PhotoPageTest::sizeWarningsWithoutResizer()
{
    PageFixture f;
    // No resizer is copied here, so the size check applies: 100000 bytes passes, 100001 is
    // reported.
    writeJpegOfSize(f.photo(QStringLiteral("exact.jpg")), 100000);
    writeJpegOfSize(f.photo(QStringLiteral("over.jpg")), 100001);
    PhotoPage &page = f.open();
    QVERIFY(page.bsSkinCheckRadioBoxAutoCompress->isChecked());

    f.importFrom(f.photos.path());

    // Every row is added with its source path; only the file over the limit is reported.
    QCOMPARE(f.rows().size(), 2);
    for (const auto &row : f.rows())
        QVERIFY(row.second.startsWith(f.photos.path()));
    const QString over = f.photo(QStringLiteral("over.jpg"));
    QCOMPARE(page.MemoError, QStringList{SizeWarning.arg(over)});
    QCOMPARE(f.main.messages.texts(), QStringList{QStringLiteral("An error occurred when importing photo files! 2 added, 0 skipped as already imported.")});
    QCOMPARE(readBytes(f.app(QStringLiteral("error.txt"))), SizeWarning.arg(over).toUtf8() + "\r\n");
    QCOMPARE(f.shell.opened, QList<QUrl>{QUrl::fromLocalFile(f.app(QStringLiteral("error.txt")))});
    // Without a resizer no working copy is made.
    QVERIFY(!QDir(f.app(QStringLiteral("TempPhoto"))).exists() || QDir(f.app(QStringLiteral("TempPhoto"))).isEmpty());
}

void PhotoPageTest::noSizeCheckWithoutCompression()
{
    PageFixture f;
    f.useRealResizer();
    // Over any limit, but compression is off, so the size is never checked and TempPhoto is never
    // made.
    writeJpegOfSize(f.photo(QStringLiteral("over.jpg")), 300000);
    PhotoPage &page = f.open();
    page.bsSkinCheckRadioBoxAutoCompress->setChecked(false);
    f.importFrom(f.photos.path());
    QCOMPARE(f.rows(), (QList<QPair<QString, QString>>{{QStringLiteral("over"), f.photo(QStringLiteral("over.jpg"))}}));
    QVERIFY(page.MemoError.isEmpty());
    QVERIFY(!QFile::exists(f.app(QStringLiteral("TempPhoto"))));
}

void PhotoPageTest::resizerMakesUprightWorkingCopies()
{
    PageFixture f;
    f.useRealResizer();
    QTemporaryDir scratchRoot;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // The resizer's scratch files are sent to a folder of the test's own, checked empty below;
    // TMPDIR is restored once the import ends.
    qputenv("TMPDIR", scratchRoot.path().toUtf8());
    // Stored landscape, tagged to stand upright as a portrait.
    WriteJpeg(f.photo(QStringLiteral("Tall.jpg")), twoColours(QSize(1600, 1200)), 6);
    WritePicture(f.photo(QStringLiteral("Wide.jpg")), QSize(2000, 1000), Qt::green);
    PhotoPage &page = f.open();

    f.importFrom(f.photos.path());
    qputenv("TMPDIR", oldTemp);

    QCOMPARE(f.main.messages.texts(), QStringList{QStringLiteral("Import completed!There are 2 photos. 2 added, 0 skipped as already imported.")});
    QMap<QString, QString> stored;
    for (const auto &row : f.rows())
        stored.insert(row.first, row.second);
    QCOMPARE(stored.value(QStringLiteral("Tall")), f.workingCopy(QStringLiteral("Tall.jpg")));
    QCOMPARE(stored.value(QStringLiteral("Wide")), f.workingCopy(QStringLiteral("Wide.jpg")));

    const QImage tall = readUpright(f.workingCopy(QStringLiteral("Tall.jpg")));
    // Upright 1200x1600 reduced to 480x640, long side 640; likewise 2000x1000 becomes 640x320.
    QCOMPARE(tall.size(), QSize(480, 640));
    // The stored left half stands on top once turned a quarter clockwise.
    QVERIFY(reddish(tall.pixel(240, 100)));
    QVERIFY(bluish(tall.pixel(240, 540)));
    QCOMPARE(readUpright(f.workingCopy(QStringLiteral("Wide.jpg"))).size(), QSize(640, 320));
    // The sources stay as they were, and no scratch file is left behind.
    QCOMPARE(QImageReader(f.photo(QStringLiteral("Tall.jpg"))).size(), QSize(1600, 1200));
    QVERIFY(QDir(scratchRoot.path()).isEmpty());

    // The preview of the tagged picture stands upright too.
    for (int row = 0; row < page.ADOTablePhoto->rowCount(); ++row) {
        // Selecting the Tall row makes it current, which is what drives the preview.
        if (page.ADOTablePhoto->record(row).value(QStringLiteral("xm")).toString() != QLatin1String("Tall"))
            continue;
        page.bsSkinDBGrid3->setCurrentIndex(page.ADOTablePhoto->index(row, 1));
    }
    QVERIFY(page.ImagePhoto->hasPicture());
    QVERIFY(page.ImagePhoto->picture().height() > page.ImagePhoto->picture().width());
}

void PhotoPageTest::sameNamedFilesGetCopiesOfTheirOwn()
{
    PageFixture f;
    f.useRealResizer();
    QDir().mkpath(f.photo(QStringLiteral("one")));
    QDir().mkpath(f.photo(QStringLiteral("two")));
    WritePicture(f.photo(QStringLiteral("one/Tom.jpg")), QSize(800, 600), Qt::red);
    WritePicture(f.photo(QStringLiteral("two/Tom.jpg")), QSize(800, 600), Qt::blue);
    f.open();

    // The same file name from two folders: the first copy takes the name, the second must get
    // another, and the colours show each copy holds its own source.
    f.importFrom(f.photo(QStringLiteral("one")));
    f.importFrom(f.photo(QStringLiteral("two")));

    const auto rows = f.rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).first, QStringLiteral("Tom"));
    QCOMPARE(rows.at(1).first, QStringLiteral("Tom"));
    QCOMPARE(rows.at(0).second, f.workingCopy(QStringLiteral("Tom.jpg")));
    QVERIFY(IsWorkingCopy(rows.at(1).second));
    QVERIFY(rows.at(1).second != rows.at(0).second);
    QVERIFY(reddish(readUpright(rows.at(0).second).pixel(320, 240)));
    QVERIFY(bluish(readUpright(rows.at(1).second).pixel(320, 240)));
}

void PhotoPageTest::hangingResizerIsEndedAndPictureKept()
{
    PageFixture f;
    // exec makes the shell become sleep, so the resizer runs a minute unless ended; the time limit
    // is set to 300 ms.
    writeScript(f.app(QStringLiteral("cresizer")), "exec sleep 60");
    writeJpegOfSize(f.photo(QStringLiteral("Big.jpg")), 150000);
    PhotoPage &page = f.open();
    page.setResizerTimeLimit(300);

    QElapsedTimer clock;
    clock.start();
    f.importFrom(f.photos.path());

    QVERIFY2(clock.elapsed() < 20000, "the import waited for the resizer past its time limit");
    // Once the resizer is ended, the source path is kept and the file, over the limit, is reported
    // with the size warning.
    QCOMPARE(f.rows(), (QList<QPair<QString, QString>>{{QStringLiteral("Big"), f.photo(QStringLiteral("Big.jpg"))}}));
    QCOMPARE(page.MemoError, QStringList{SizeWarning.arg(f.photo(QStringLiteral("Big.jpg")))});
    QCOMPARE(f.main.messages.texts(), QStringList{QStringLiteral("An error occurred when importing photo files! 1 added, 0 skipped as already imported.")});
    QVERIFY(QDir(f.app(QStringLiteral("TempPhoto"))).isEmpty());
}

void PhotoPageTest::refusedRowIsLoggedAndRunGoesOn()
{
    PageFixture f;
    f.useRealResizer();
    // Every insert of a row named Refused is aborted with this message.
    runSql(f.main.folder, QStringLiteral(
        "create trigger refuse before insert on photo when new.xm = 'Refused' "
        "begin select raise(abort, 'the store refused it'); end"));
    WritePicture(f.photo(QStringLiteral("Refused.jpg")), QSize(64, 48), Qt::red);
    WritePicture(f.photo(QStringLiteral("Kept.jpg")), QSize(64, 48), Qt::green);
    PhotoPage &page = f.open();

    f.importFrom(f.photos.path());

    QCOMPARE(f.rows(), (QList<QPair<QString, QString>>{{QStringLiteral("Kept"), f.workingCopy(QStringLiteral("Kept.jpg"))}}));
    QCOMPARE(page.MemoError.size(), 1);
    const QString prefix = QStringLiteral("An error occurred when importing the photo file")
                           + f.workingCopy(QStringLiteral("Refused.jpg")) + QStringLiteral("：");
    QVERIFY2(page.MemoError.first().startsWith(prefix), qPrintable(page.MemoError.first()));
    QVERIFY(page.MemoError.first().contains(QStringLiteral("the store refused it")));
    QCOMPARE(f.main.messages.texts(), QStringList{QStringLiteral("An error occurred when importing photo files! 1 added, 0 skipped as already imported.")});
    QCOMPARE(QString::fromUtf8(readBytes(f.app(QStringLiteral("error.txt")))), page.MemoError.first() + QStringLiteral("\r\n"));
    QCOMPARE(f.shell.opened.size(), 1);
    // The copy made for the refused row belongs to nobody and is gone.
    QCOMPARE(QDir(f.app(QStringLiteral("TempPhoto"))).entryList(QDir::Files), QStringList{QStringLiteral("Kept.jpg")});
}

void PhotoPageTest::previewFollowsTheCurrentRow()
{
    PageFixture f;
    // A 60x40 picture tagged orientation 6 shows as 40x60 once upright.
    WriteJpeg(f.photo(QStringLiteral("first.jpg")), twoColours(QSize(60, 40)), 6);
    f.addRow(QStringLiteral("First"), f.photo(QStringLiteral("first.jpg")));
    // A row whose file does not exist; moving to it empties the preview.
    f.addRow(QStringLiteral("Gone"), f.photo(QStringLiteral("missing.jpg")));
    PhotoPage &page = f.open();
    // Opening makes the first row current and previews it, upright.
    QCOMPARE(page.bsSkinDBNavigator3->currentRow(), 0);
    QVERIFY(page.ImagePhoto->hasPicture());
    QCOMPARE(page.ImagePhoto->picture().size(), QSize(40, 60));
    page.bsSkinDBNavigator3->next();
    QVERIFY(!page.ImagePhoto->hasPicture());
    page.bsSkinDBNavigator3->first();
    QVERIFY(page.ImagePhoto->hasPicture());
}

void PhotoPageTest::importShowsProgressAndBlocksCommands()
{
    PageFixture f;
    // A resizer slow enough for the commands to be tried while it works.
    writeScript(f.app(QStringLiteral("cresizer")), "sleep 0.3\ncp \"$2\" \"$3\"");
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        WritePicture(f.photo(QLatin1String(name)), QSize(40, 30), Qt::red);
    f.addRow(QStringLiteral("Old"), f.photo(QStringLiteral("old.jpg")));
    PhotoPage &page = f.open();
    QSignalSpy running(&page, &PhotoPage::importRunningChanged);

    bool tried = false;
    // A zero-delay timer runs once the event loop turns inside importFrom's wait, that is while
    // the run is under way.
    QTimer::singleShot(0, [&] {
        tried = true;
        QProgressDialog *progress = page.importProgress();
        QVERIFY(progress);
        QVERIFY(progress->isVisible());
        QVERIFY(progress->isModal());
        // The maximum is the number of files found, and the label starts with the file being
        // worked on.
        QCOMPARE(progress->maximum(), 4);
        QVERIFY(progress->labelText().startsWith(QStringLiteral("1 of 4\n")));
        QVERIFY(!page.bsSkinButton5->isEnabled());
        QVERIFY(!page.bsSkinButton7->isEnabled());
        QVERIFY(!page.bsSkinDBNavigator3->isEnabled());
        QVERIFY(!f.dialog->bsSkinXFormButton1->isEnabled());
        QVERIFY(!f.dialog->bsSkinXFormButton2->isEnabled());
        // Commands that reach the page or the dialog all the same do nothing.
        f.main.messages.scriptAnswers({Answer::Yes});
        page.bsSkinButton7Click();
        f.dialog->bsSkinXFormButton1Click();
        f.dialog->reject();
        QVERIFY(f.dialog->isVisible());
        QVERIFY(f.main.messages.texts().isEmpty());
        // The only push button of the progress dialog is its Cancel button.
        progress->findChild<QPushButton *>()->click();
    });
    f.importFrom(f.photos.path());

    QVERIFY(tried);
    // The file under way when Cancel came is finished; the rest are not started.
    QCOMPARE(f.rows().size(), 2);
    QCOMPARE(f.main.messages.texts(),
             QStringList{QStringLiteral("Import cancelled!1 of 4 photo files were imported. There are 2 photos. 0 skipped as already imported.")});
    // importRunningChanged fires exactly twice: true when the run starts, false when it ends.
    QCOMPARE(running.size(), 2);
    QCOMPARE(running.at(0).at(0).toBool(), true);
    QCOMPARE(running.at(1).at(0).toBool(), false);
    QVERIFY(!page.importProgress());
    QVERIFY(page.bsSkinButton5->isEnabled());
    QVERIFY(f.dialog->bsSkinXFormButton1->isEnabled());
    QVERIFY(f.dialog->isVisible());
    // One working copy, for the one file imported.
    QCOMPARE(QDir(f.app(QStringLiteral("TempPhoto"))).entryList(QDir::Files).size(), 1);
}

void PhotoPageTest::attemptsDuringImportAreRefused_data()
{
    QTest::addColumn<int>("attempt");
    QTest::newRow("Import pressed again") << 0;
    QTest::newRow("Alt+I") << 1;
    QTest::newRow("dialog closed") << 2;
    QTest::newRow("Escape") << 3;
    QTest::newRow("OK") << 4;
}

// Whatever the operator tries while the files are imported, the run goes on to its end once,
// every photo is listed once, and the dialog stays.
void PhotoPageTest::attemptsDuringImportAreRefused()
{
    QFETCH(int, attempt);
    PageFixture f;
    f.useSlowResizer();
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        WritePicture(f.photo(QLatin1String(name)), QSize(40, 30), Qt::red);
    PhotoPage &page = f.open();
    page.bsSkinEditPhotoPath->setText(f.photos.path());
    page.bsSkinButton5->click();
    QVERIFY(page.ImportRunning());

    switch (attempt) {
    case 0:
        page.bsSkinButton5->click();
        page.bsSkinButton5Click();
        break;
    case 1:
        QTest::keyClick(f.dialog.get(), Qt::Key_I, Qt::AltModifier);
        break;
    case 2:
        QVERIFY(!f.dialog->close());
        break;
    case 3:
        QTest::keyClick(f.dialog.get(), Qt::Key_Escape);
        break;
    case 4:
        f.dialog->bsSkinXFormButton1->click();
        break;
    }
    // None of the attempts ends the run or starts a second one.
    QVERIFY(page.ImportRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!page.ImportRunning(), 120000);

    QCOMPARE(f.rows().size(), 3);
    QCOMPARE(f.copiesOnDisk(), f.copiesOfRows());
    QCOMPARE(f.main.messages.texts(),
             QStringList{QStringLiteral("Import completed!There are 3 photos. 3 added, 0 skipped as already imported.")});
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(page.ADOTablePhoto->rowCount(), 3);
    QCOMPARE(page.bsSkinStdLabel6->text(), Tip + QStringLiteral("    There are 3 photos"));
    // The busy cursor set during the run is gone once it ends.
    QVERIFY(!QApplication::overrideCursor());
}

void PhotoPageTest::cancelThenImportAgainAddsTheRest()
{
    PageFixture f;
    f.useSlowResizer();
    const QStringList all = {"a", "b", "c", "d", "e", "f", "g", "h"};
    for (const QString &name : all)
        WritePicture(f.photo(name + QStringLiteral(".jpg")), QSize(40, 30), Qt::red);
    PhotoPage &page = f.open();
    page.bsSkinEditPhotoPath->setText(f.photos.path());
    page.bsSkinButton5->click();
    // Cancel once a file is reported: the files reported are kept, with at most the one the
    // worker had begun meanwhile; the others are not begun.
    QTRY_VERIFY_WITH_TIMEOUT(!page.bsSkinStdLabel6->text().endsWith(QStringLiteral("There are 0 photos")), 60000);
    page.importProgress()->findChild<QPushButton *>()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page.ImportRunning(), 60000);

    const int kept = f.rows().size();
    // At least one kept and not all eight, since Cancel came before the end.
    QVERIFY2(kept >= 1 && kept < all.size(), qPrintable(QString::number(kept)));
    QCOMPARE(f.copiesOnDisk(), f.copiesOfRows());
    QCOMPARE(f.main.messages.texts(),
             QStringList{QStringLiteral("Import cancelled!%1 of 8 photo files were imported. There are %1 photos. "
                                        "0 skipped as already imported.").arg(kept)});
    QCOMPARE(page.ADOTablePhoto->rowCount(), kept);

    f.importFrom(f.photos.path());

    const auto rows = f.rows();
    QStringList names;
    for (const auto &row : rows)
        names.append(row.first);
    names.sort();
    QCOMPARE(names, all);
    QCOMPARE(f.copiesOnDisk(), f.copiesOfRows());
    // The second run adds the 8 - kept files left and skips the kept ones.
    QCOMPARE(f.main.messages.texts().last(),
             QStringLiteral("Import completed!There are 8 photos. %1 added, %2 skipped as already imported.")
                 .arg(all.size() - kept)
                 .arg(kept));
    QCOMPARE(page.bsSkinStdLabel6->text(), Tip + QStringLiteral("    There are 8 photos"));
    QVERIFY(!QFile::exists(f.app(QStringLiteral("error.txt"))));
}

// The dialog taken down in the middle of a run (the program closing) ends the run after the
// file under way: every row has its whole copy, and no copy is left without its row.
void PhotoPageTest::dialogGoneMidImportLeavesWholeRows()
{
    PageFixture f;
    f.useSlowResizer();
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
        WritePicture(f.photo(QLatin1String(name)), QSize(40, 30), Qt::red);
    PhotoPage &page = f.open();
    page.bsSkinEditPhotoPath->setText(f.photos.path());
    page.bsSkinButton5->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page.bsSkinStdLabel6->text().endsWith(QStringLiteral("There are 0 photos")), 60000);

    // Destroying the dialog mid-run, as happens when the program closes.
    f.dialog.reset();

    const auto rows = f.rows();
    // At least the reported file and fewer than all five.
    QVERIFY2(rows.size() >= 1 && rows.size() < 5, qPrintable(QString::number(rows.size())));
    QCOMPARE(f.copiesOnDisk(), f.copiesOfRows());
    for (const auto &row : rows)
        QVERIFY2(!QImageReader(row.second).read().isNull(), qPrintable(row.second));
    // No message is shown once the dialog is gone.
    QVERIFY(f.main.messages.texts().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void PhotoPageTest::hostileFileAmongPhotos_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("listed");
    // A folder named like a photo is passed over without a report; each other kind is reported.
    QTest::newRow("folder") << QStringLiteral("folder") << false;
    QTest::newRow("pipe") << QStringLiteral("pipe") << true;
    QTest::newRow("broken link") << QStringLiteral("broken link") << true;
    QTest::newRow("empty") << QStringLiteral("empty") << true;
    QTest::newRow("text") << QStringLiteral("Dear HR") << true;
}

// A file in the folder that is no picture holds up nothing, twice in a row: the photos beside
// it are listed once, and the file is reported by each run.
void PhotoPageTest::hostileFileAmongPhotos()
{
    QFETCH(QString, kind);
    QFETCH(bool, listed);
    PageFixture f;
    f.useRealResizer();
    WritePicture(f.photo(QStringLiteral("a.jpg")), QSize(40, 30), Qt::red);
    // Named to sort between a.jpg and z.jpg, so each run meets it in the middle of the folder.
    QVERIFY(layHostile(f.photo(QStringLiteral("m.jpg")), kind));
    WritePicture(f.photo(QStringLiteral("z.jpg")), QSize(40, 30), Qt::green);
    PhotoPage &page = f.open();

    f.importFrom(f.photos.path());
    f.importFrom(f.photos.path());

    QCOMPARE(f.rows().size(), 2);
    QCOMPARE(f.copiesOnDisk(), f.copiesOfRows());
    QCOMPARE(page.ADOTablePhoto->rowCount(), 2);
    QCOMPARE(page.bsSkinStdLabel6->text(), Tip + QStringLiteral("    There are 2 photos"));
    const QString first = QStringLiteral(" 2 added, 0 skipped as already imported.");
    const QString again = QStringLiteral(" 0 added, 2 skipped as already imported.");
    if (listed) {
        QCOMPARE(f.main.messages.texts(),
                 QStringList({QStringLiteral("An error occurred when importing photo files!") + first,
                              QStringLiteral("An error occurred when importing photo files!") + again}));
        // After two runs MemoError holds one entry, so it lists only the latest run.
        QCOMPARE(page.MemoError.size(), 1);
        QVERIFY(page.MemoError.first().startsWith(
            QStringLiteral("The photo file %1 was not imported: ").arg(f.photo(QStringLiteral("m.jpg")))));
    } else {
        QCOMPARE(f.main.messages.texts(),
                 QStringList({QStringLiteral("Import completed!There are 2 photos.") + first,
                              QStringLiteral("Import completed!There are 2 photos.") + again}));
        QVERIFY(page.MemoError.isEmpty());
    }
}

void PhotoPageTest::deleteRemovesOnlyWorkingCopies()
{
    PageFixture f;
    QDir().mkpath(f.app(QStringLiteral("TempPhoto")));
    WritePicture(f.workingCopy(QStringLiteral("Copy.jpg")), QSize(40, 30), Qt::red);
    WritePicture(f.photo(QStringLiteral("Source.jpg")), QSize(40, 30), Qt::green);
    f.addRow(QStringLiteral("Copy"), f.workingCopy(QStringLiteral("Copy.jpg")));
    f.addRow(QStringLiteral("Source"), f.photo(QStringLiteral("Source.jpg")));
    PhotoPage &page = f.open();
    RecordNavigator &navigator = *page.bsSkinDBNavigator3;

    // Cancel keeps the row.
    f.main.messages.scriptAnswers({Answer::Cancel});
    navigator.button(RecordNavigator::Delete)->click();
    QCOMPARE(f.rows().size(), 2);
    QCOMPARE(f.main.messages.texts(), QStringList{QStringLiteral("Delete record?")});

    f.main.messages.scriptAnswers({Answer::Ok});
    navigator.button(RecordNavigator::Delete)->click();
    QCOMPARE(f.rows().size(), 1);
    // Deleting a row removes its working copy.
    QVERIFY(!QFile::exists(f.workingCopy(QStringLiteral("Copy.jpg"))));
    QCOMPARE(page.bsSkinStdLabel6->text(), Tip + QStringLiteral("    There are 1 photos"));

    f.main.messages.scriptAnswers({Answer::Ok});
    navigator.button(RecordNavigator::Delete)->click();
    QVERIFY(f.rows().isEmpty());
    // A row naming a source file is deleted without touching the file.
    QVERIFY(QFile::exists(f.photo(QStringLiteral("Source.jpg"))));
    QCOMPARE(page.bsSkinStdLabel6->text(), Tip + QStringLiteral("    There are 0 photos"));
    // The last picture stays in the preview once the list is empty.
    QVERIFY(page.ImagePhoto->hasPicture());
}

void PhotoPageTest::clearAnsweredNoChangesNothing()
{
    PageFixture f;
    QDir().mkpath(f.app(QStringLiteral("TempPhoto")));
    WritePicture(f.workingCopy(QStringLiteral("Copy.jpg")), QSize(40, 30), Qt::red);
    f.addRow(QStringLiteral("Copy"), f.workingCopy(QStringLiteral("Copy.jpg")));
    PhotoPage &page = f.open();
    // No on the warning leaves rows, copy and preview as they were.
    f.main.messages.scriptAnswers({Answer::No});
    page.bsSkinButton7->click();
    QCOMPARE(f.main.messages.requests().size(), 1);
    QCOMPARE(f.main.messages.requests().first().kind, MessageBoxes::Kind::Warning);
    QCOMPARE(f.main.messages.texts(), QStringList{QStringLiteral("Are you sure you want to empty draw pictures?")});
    QCOMPARE(f.rows().size(), 1);
    QVERIFY(QFile::exists(f.workingCopy(QStringLiteral("Copy.jpg"))));
    QVERIFY(page.ImagePhoto->hasPicture());
}

// Journal rows in seq order; the expected strings show the fields joined by "|".
QStringList journalOf(const ProgramFolder &folder)
{
    return rows(folder, QStringLiteral("select kind, mode, grade, pool, winners from journal order by seq"));
}

QString verifiedJournal(const ProgramFolder &folder)
{
    // Runs the journal command's verification over the program folder's database and returns what
    // it prints.
    return RunJournalCommand({QStringLiteral("--verify-journal"), folder.file(QStringLiteral("db.MDB"))}, QString()).output;
}

void PhotoPageTest::photoChangesAreJournaled_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("journalRefused");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("photos");
    // Old plus the two new photos makes 3; the entry records the count listed afterwards.
    QTest::newRow("import") << "import" << false << QStringList{"import|photo||3|[]"} << 3;
    QTest::newRow("clear") << "clear" << false << QStringList{"clear|photo||0|[]"} << 0;
    // Clear answered No writes no entry and keeps the one row.
    QTest::newRow("clear answered no") << "keep" << false << QStringList() << 1;
    // When the journal refuses, the import or Clear is undone and only the Old row remains.
    QTest::newRow("import, journal refused") << "import" << true << QStringList() << 1;
    QTest::newRow("clear, journal refused") << "clear" << true << QStringList() << 1;
}

// An import or a Clear that is kept appends one entry telling how many photos are listed now;
// when the journal refuses its entry the change is undone and the operator told why.
void PhotoPageTest::photoChangesAreJournaled()
{
    QFETCH(QString, action);
    QFETCH(bool, journalRefused);
    QFETCH(QStringList, journal);
    QFETCH(int, photos);
    PageFixture f;
    f.useRealResizer();
    WritePicture(f.photo(QStringLiteral("Old.jpg")), QSize(40, 30), Qt::red);
    f.addRow(QStringLiteral("Old"), f.photo(QStringLiteral("Old.jpg")));
    QDir().mkpath(f.photo(QStringLiteral("new")));
    WritePicture(f.photo(QStringLiteral("new/Ann.jpg")), QSize(40, 30), Qt::green);
    WritePicture(f.photo(QStringLiteral("new/Bob.jpg")), QSize(40, 30), Qt::blue);
    if (journalRefused)
        runSql(f.main.folder, QStringLiteral("create trigger refuse before insert on journal "
                                             "begin select raise(abort, 'no entry today'); end"));
    PhotoPage &page = f.open();
    if (action == QLatin1String("import")) {
        f.importFrom(f.photo(QStringLiteral("new")));
    } else {
        f.main.messages.scriptAnswers({action == QLatin1String("clear") ? Answer::Yes : Answer::No});
        page.bsSkinButton7->click();
    }

    QCOMPARE(f.rows().size(), photos);
    QCOMPARE(page.ADOTablePhoto->rowCount(), photos);
    // The working copies of photos undone go with them.
    QCOMPARE(f.copiesOnDisk(), f.copiesOfRows());
    QCOMPARE(journalOf(f.main.folder), journal);
    // The chain is expected intact, with zero entries when every entry was refused.
    QCOMPARE(verifiedJournal(f.main.folder), QStringLiteral("%1 entries, chain intact").arg(journal.size()));
    if (journalRefused) {
        const QString shown = f.main.messages.texts().join(u'\n');
        QVERIFY2(shown.contains(QStringLiteral("no entry today")), qPrintable(shown));
        if (action == QLatin1String("import"))
            QVERIFY2(shown.startsWith(QStringLiteral("Import failed: ")) && shown.endsWith(QStringLiteral("No photo was added.")),
                     qPrintable(shown));
    }
}

// Cancel keeps the photos done; they are a change of the list like any other and are told.
void PhotoPageTest::cancelledImportJournalsThePhotosKept()
{
    PageFixture f;
    f.useSlowResizer();
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"})
        WritePicture(f.photo(QLatin1String(name)), QSize(40, 30), Qt::red);
    PhotoPage &page = f.open();
    page.bsSkinEditPhotoPath->setText(f.photos.path());
    page.bsSkinButton5->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page.bsSkinStdLabel6->text().endsWith(QStringLiteral("There are 0 photos")), 60000);
    page.importProgress()->findChild<QPushButton *>()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page.ImportRunning(), 60000);

    const int kept = f.rows().size();
    QVERIFY2(kept >= 1 && kept < 6, qPrintable(QString::number(kept)));
    // One entry, counting the photos kept when Cancel came.
    QCOMPARE(journalOf(f.main.folder), QStringList{QStringLiteral("import|photo||%1|[]").arg(kept)});
    QCOMPARE(verifiedJournal(f.main.folder), QStringLiteral("1 entries, chain intact"));
}

void PhotoPageTest::clearRemovesRowsThenCopies()
{
    PageFixture f;
    QDir().mkpath(f.app(QStringLiteral("TempPhoto")));
    WritePicture(f.workingCopy(QStringLiteral("Copy.jpg")), QSize(40, 30), Qt::red);
    // A copy no row names; Clear removes only the copies its rows name, so this one stays.
    WritePicture(f.workingCopy(QStringLiteral("Stray.jpg")), QSize(40, 30), Qt::red);
    WritePicture(f.photo(QStringLiteral("Source.jpg")), QSize(40, 30), Qt::green);
    // error.txt from an earlier run is left by Clear.
    writeBytes(f.app(QStringLiteral("error.txt")), "old\r\n");
    f.addRow(QStringLiteral("Copy"), f.workingCopy(QStringLiteral("Copy.jpg")));
    f.addRow(QStringLiteral("Source"), f.photo(QStringLiteral("Source.jpg")));
    PhotoPage &page = f.open();
    f.main.messages.scriptAnswers({Answer::Yes});
    page.bsSkinButton7->click();

    QVERIFY(f.rows().isEmpty());
    QCOMPARE(f.main.messages.texts().size(), 1);
    QVERIFY(!QFile::exists(f.workingCopy(QStringLiteral("Copy.jpg"))));
    QVERIFY(QFile::exists(f.workingCopy(QStringLiteral("Stray.jpg"))));
    QVERIFY(QFile::exists(f.photo(QStringLiteral("Source.jpg"))));
    QVERIFY(QFile::exists(f.app(QStringLiteral("error.txt"))));
    // After Clear the count line is the tip alone.
    QCOMPARE(page.bsSkinStdLabel6->text(), Tip);
    QVERIFY(!page.ImagePhoto->hasPicture());
    QCOMPARE(page.ADOTablePhoto->rowCount(), 0);
}

void PhotoPageTest::clearRefusedKeepsRowsAndCopies()
{
    PageFixture f;
    QDir().mkpath(f.app(QStringLiteral("TempPhoto")));
    WritePicture(f.workingCopy(QStringLiteral("Copy.jpg")), QSize(40, 30), Qt::red);
    f.addRow(QStringLiteral("Copy"), f.workingCopy(QStringLiteral("Copy.jpg")));
    runSql(f.main.folder, QStringLiteral(
        "create trigger keep before delete on photo begin select raise(abort, 'rows are kept'); end"));
    PhotoPage &page = f.open();
    f.main.messages.scriptAnswers({Answer::Yes});
    page.bsSkinButton7->click();

    QCOMPARE(f.rows().size(), 1);
    QVERIFY(QFile::exists(f.workingCopy(QStringLiteral("Copy.jpg"))));
    // The question, then an error carrying the trigger's message.
    QCOMPARE(f.main.messages.texts().size(), 2);
    QVERIFY(f.main.messages.texts().at(1).contains(QStringLiteral("rows are kept")));
    // The count line and the preview are cleared even though the row stays in the model.
    QCOMPARE(page.bsSkinStdLabel6->text(), Tip);
    QVERIFY(!page.ImagePhoto->hasPicture());
    QCOMPARE(page.ADOTablePhoto->rowCount(), 1);
}

void PhotoPageTest::folderChooser()
{
    PageFixture f;
    QDir().mkpath(f.app(QStringLiteral("Photos")));
    PhotoPage &page = f.open();

    // A folder inside the program folder, written relative to it, is found there; the box keeps its text.
    page.bsSkinEditPhotoPath->setText(QStringLiteral("./Photos"));
    page.bsSkinSpeedButton2->click();
    // One folder chooser was asked for, with this title; the box keeps the relative text it had.
    QCOMPARE(f.dialogs.requests().size(), 1);
    QCOMPARE(f.dialogs.requests().first().kind, Dialogs::Kind::SelectFolder);
    QCOMPARE(f.dialogs.requests().first().title, QStringLiteral("Select folder"));
    QCOMPARE(page.bsSkinEditPhotoPath->text(), QStringLiteral("./Photos"));
    QVERIFY(f.main.messages.texts().isEmpty());

    page.bsSkinEditPhotoPath->setText(QStringLiteral("./Elsewhere"));
    page.bsSkinSpeedButton2->click();
    // A relative path that does not exist is reported and focus goes back to the box.
    QCOMPARE(f.main.messages.texts(), QStringList{QStringLiteral("The folder does not exist!")});
    QCOMPARE(f.dialog->focusWidget(), page.bsSkinEditPhotoPath);

    // The chooser's scripted answer is written to the box, with no further message.
    f.dialogs.answerPath(f.photos.path());
    page.bsSkinSpeedButton2->click();
    QCOMPARE(page.bsSkinEditPhotoPath->text(), f.photos.path());
    QCOMPARE(f.main.messages.texts().size(), 1);
}

void PhotoPageTest::displayNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("/p/Tom.jpg") << QStringLiteral("Tom");
    // The name is the file name up to its first dot: dots in folder names are ignored, upper-case
    // extensions are stripped, and non-ASCII names are kept.
    QTest::newRow("two dots") << QStringLiteral("/p/Anna.Lee.jpg") << QStringLiteral("Anna");
    QTest::newRow("upper case") << QStringLiteral("/p/B.JPG") << QStringLiteral("B");
    QTest::newRow("dotted folder") << QStringLiteral("/p.q/Li Na.jpg") << QStringLiteral("Li Na");
    QTest::newRow("chinese") << QStringLiteral("/p/张三.jpg") << QStringLiteral("张三");
}

void PhotoPageTest::displayNames()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(PhotoDisplayName(path), name);
}

QTEST_MAIN(PhotoPageTest)
#include "test_photopage.moc"
