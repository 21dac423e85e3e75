// Where the program finds its files: portable in a program folder of its own, installed under
// a prefix (found from the executable's folder), and the user's data made from the shipped
// defaults on first start without ever overwriting the user's own.
#include "common/ProgramFolders.h"
#include "common/Uglobal.h"
#include "settings/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes bytes to path, making any missing parent folders first; a failed open or a short write
// stops the whole run with qFatal, because every later check would then test a half-built layout.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // QFileInfo(path).path() is the parent folder, and mkpath makes every missing level, so
    // "share/quellmark/db.MDB" gets both share and share/quellmark.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Reads the whole file; a file that cannot be opened reads as an empty array, so a comparison with
// the expected content fails instead of aborting the run.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

class ProgramFoldersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void foldersFollowTheLayout_data();
    void foldersFollowTheLayout();
    void firstStartCopiesTheDefaultsOnce();
};

void ProgramFoldersTest::initTestCase()
{
    // The user's data folder of this run, not the real one.
    QStandardPaths::setTestModeEnabled(true);
}

// Runs after every test function and after each data row. It resets the executable folder and
// deletes the test-mode data folder, so that files copied by PrepareUserFiles in one test never
// look like the user's own files in the next.
void ProgramFoldersTest::cleanup()
{
    SetExecutableFolder(QString());
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

// Each row lists the files to make and the folders expected. Paths are relative to the temporary
// root with a trailing slash, and "home" stands for the writable AppDataLocation.
void ProgramFoldersTest::foldersFollowTheLayout_data()
{
    QTest::addColumn<QStringList>("files");  // made under the temporary root
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("shipped");    // relative to the root; "home" for the user's data
    QTest::addColumn<QString>("helpers");
    QTest::addColumn<QString>("data");
    QTest::newRow("a program folder of its own")
        << QStringList{QStringLiteral("bin/db.MDB")} << false << QStringLiteral("bin/") << QStringLiteral("bin/")
        << QStringLiteral("bin/");
    // Only share/quellmark/db.MDB exists and bin has no database, so the layout counts as
    // installed: shipped files come from share, helpers from libexec, and data goes to the user's
    // folder.
    QTest::newRow("installed under a prefix")
        << QStringList{QStringLiteral("share/quellmark/db.MDB")} << true << QStringLiteral("share/quellmark/")
        << QStringLiteral("libexec/quellmark/") << QStringLiteral("home");
    // A program folder whose database went missing stays portable: its failure shows as such.
    QTest::newRow("a program folder without its database")
        << QStringList() << false << QStringLiteral("bin/") << QStringLiteral("bin/") << QStringLiteral("bin/");
    // When both databases exist, the one beside the executable decides, and the layout stays
    // portable.
    QTest::newRow("a program folder beside an install")
        << QStringList{QStringLiteral("bin/db.MDB"), QStringLiteral("share/quellmark/db.MDB")} << false
        << QStringLiteral("bin/") << QStringLiteral("bin/") << QStringLiteral("bin/");
}

void ProgramFoldersTest::foldersFollowTheLayout()
{
    QFETCH(QStringList, files);
    QFETCH(bool, installed);
    QFETCH(QString, shipped);
    QFETCH(QString, helpers);
    QFETCH(QString, data);
    QTemporaryDir root;
    // bin is made even when a row lists no files, so the executable folder exists in the row
    // without a database.
    QDir().mkpath(root.filePath(QStringLiteral("bin")));
    for (const QString &file : files)
        writeFile(root.filePath(file), "x");
    // This must come before Folders(), so the layout is worked out from this temporary tree.
    SetExecutableFolder(root.filePath(QStringLiteral("bin")));

    const ProgramFolders folders = Folders();
    // Expected folders end in a slash, for example "<root>/bin/", because file names are appended
    // to them directly.
    const QString rootPath = root.path() + QLatin1Char('/');
    QCOMPARE(folders.installed, installed);
    QCOMPARE(folders.shipped, rootPath + shipped);
    QCOMPARE(folders.helpers, rootPath + helpers);
    QCOMPARE(folders.data, data == QLatin1String("home")
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/')
                               : rootPath + data);
}

// The three stages run in order in one test, because each stage needs the files left by the one
// before: first start, a later start, then a missing default.
void ProgramFoldersTest::firstStartCopiesTheDefaultsOnce()
{
    QTemporaryDir root;
    QDir().mkpath(root.filePath(QStringLiteral("bin")));
    const QString share = root.filePath(QStringLiteral("share/quellmark/"));
    writeFile(share + QStringLiteral("db.MDB"), "shipped database");
    // One sound path is relative and one is absolute, so the test can tell a rewritten path from
    // one left as written.
    writeFile(share + QStringLiteral("prize.ini"),
              "[prize]\r\nBackGroundSound1=./sound/drum1.wav\r\nBackGroundSound2=/elsewhere/applause.wav\r\n");
    // The shipped database is made read-only, yet the copy made for the user must still be
    // writable by its owner.
    QFile::setPermissions(share + QStringLiteral("db.MDB"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    SetExecutableFolder(root.filePath(QStringLiteral("bin")));
    const ProgramFolders folders = Folders();
    // Only share holds a database, so the layout is installed and folders.data is the user's
    // folder, not share.
    QVERIFY(folders.installed);

    const Outcome<> first = PrepareUserFiles(folders);
    QVERIFY2(first.ok(), qPrintable(first.why()));
    QCOMPARE(readFile(folders.data + QStringLiteral("db.MDB")), QByteArray("shipped database"));
    QVERIFY(QFileInfo(folders.data + QStringLiteral("db.MDB")).permissions() & QFile::WriteOwner);
    const QByteArray settings = readFile(folders.data + QStringLiteral("prize.ini"));
    // "./sound/drum1.wav" is expected to be resolved against the shipped folder and cleaned,
    // giving "<root>/share/quellmark/sound/drum1.wav"; the absolute path checked next must stay as
    // it was.
    QVERIFY2(settings.contains("BackGroundSound1=" + QDir::cleanPath(share + QStringLiteral("sound/drum1.wav")).toUtf8()),
             settings.constData());
    QVERIFY2(settings.contains("BackGroundSound2=/elsewhere/applause.wav"), settings.constData());

    // The user's own files are never replaced, nor their settings touched again.
    writeFile(folders.data + QStringLiteral("db.MDB"), "the user's draws");
    // The user's files now differ from the shipped ones, so the next run can be seen to leave them
    // byte for byte.
    writeFile(folders.data + QStringLiteral("prize.ini"), "[prize]\r\nBackGroundSound1=mine.wav\r\n");
    const Outcome<> again = PrepareUserFiles(folders);
    QVERIFY2(again.ok(), qPrintable(again.why()));
    QCOMPARE(readFile(folders.data + QStringLiteral("db.MDB")), QByteArray("the user's draws"));
    QCOMPARE(readFile(folders.data + QStringLiteral("prize.ini")), QByteArray("[prize]\r\nBackGroundSound1=mine.wav\r\n"));

    // A shipped default that is missing is named.
    QVERIFY(QFile::remove(folders.data + QStringLiteral("db.MDB")));
    // Write permission is given back before removal, because removing a read-only file fails on
    // some platforms.
    QFile::setPermissions(share + QStringLiteral("db.MDB"), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(QFile::remove(share + QStringLiteral("db.MDB")));
    // The user's db.MDB is gone, so it would have to be copied again, but the source is gone too.
    // The reason given must carry the full shipped path.
    const Outcome<> missing = PrepareUserFiles(folders);
    QVERIFY(!missing.ok());
    QVERIFY2(missing.why().contains(share + QStringLiteral("db.MDB")), qPrintable(missing.why()));
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(ProgramFoldersTest)
#include "test_programfolders.moc"
