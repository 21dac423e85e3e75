// A names import, a generation, a Clear and an Apply killed outright in the middle: after the
// restart the database passes its integrity check and the table is as it was before or after
// the run, never in between, and prize.ini is one whole file. The work runs in a child process,
// this program started again.
#include "support/FileBytes.h"
#include "support/ProgramFolder.h"

#include "common/Uglobal.h"
#include "data/EntryInserts.h"
#include "data/TDataModule2.h"
#include "entries/EntryImport.h"
#include "entries/NamesImport.h"
#include "settings/SettingsWriter.h"

#include <QApplication>
#include <QProcess>
#include <QProgressDialog>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace {

const int RowsBefore = 100000;
const int LinesInFile = 300000;

void say(const char *word)
{
    std::printf("%s\n", word);
    std::fflush(stdout);
}

// The child: one run on the program folder, telling the parent once it is under way.
int runChild(const QString &mode, const QString &folder)
{
    SetExecutableFolder(folder.endsWith(u'/') ? folder : folder + u'/');
    // The draw window fixes the program folder when it is made; there is none here.
    AppFolder = ExecutableFolder();
    TDataModule2 dataModule;
    QSqlDatabase db = TDataModule2::programConnection();
    if (mode == QLatin1String("import")) {
        NamesImport import(AppFolder + QStringLiteral("names.txt"), nullptr);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (import.progress()->value() > 0)
                say("working");
        });
        poll.start(1);
        QObject::connect(&import, &NamesImport::finished, qApp, &QCoreApplication::quit);
        return qApp->exec();
    }
    if (mode == QLatin1String("generate")) {
        InsertEntryRows(db, GeneratedEntries(QStringLiteral("T"), 1, 10001), RepeatedEntries::Add, [](int done) {
            if (done > 0)
                say("working");
            return true;
        });
        return 0;
    }
    if (mode == QLatin1String("apply")) {
        // Apply after Apply, the caption flipping between two values, until the kill.
        for (int i = 0;; ++i) {
            ProgramSettings settings;
            settings.caption = i % 2 ? QStringLiteral("Gala \u2014 Night") : QStringLiteral("新年抽奖");
            WriteSettings(AppFolder + QStringLiteral("prize.ini"), settings);
            if (i == 20)
                say("working");
        }
    }
    say("working");
    QSqlQuery(db).exec(QStringLiteral("delete from wz"));
    return 0;
}

QByteArray settingsBytes(const QString &caption)
{
    QTemporaryDir dir;
    ProgramSettings settings;
    settings.caption = caption;
    WriteSettings(dir.filePath(QStringLiteral("prize.ini")), settings);
    QFile file(dir.filePath(QStringLiteral("prize.ini")));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}

class ImportKillTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedRunLeavesBeforeOrAfter_data();
    void killedRunLeavesBeforeOrAfter();
    void killedApplyLeavesOneWholeSettingsFile();
};

void ImportKillTest::killedRunLeavesBeforeOrAfter_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("names import") << QStringLiteral("import") << RowsBefore + LinesInFile;
    QTest::newRow("generation") << QStringLiteral("generate") << RowsBefore + 10001;
    QTest::newRow("clear") << QStringLiteral("clear") << 0;
}

void ImportKillTest::killedRunLeavesBeforeOrAfter()
{
    QFETCH(QString, mode);
    QFETCH(int, rowsAfter);
    auto folder = std::make_unique<ProgramFolder>();
    folder->sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                               "insert into wz(wz) select 'Old ' || i from n")
                    .arg(RowsBefore));
    QByteArray names;
    for (int i = 0; i < LinesInFile; ++i)
        names += "New " + QByteArray::number(i) + "\n";
    writeBytes(folder->file(QStringLiteral("names.txt")), names);
    const QString path = folder->path();
    // The child has the file to itself.
    folder->dataModule().connection().close();

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, path});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    while (!said.contains("working") && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        said += child.readAllStandardOutput();
    }
    QVERIFY2(said.contains("working"), "the child ended before its run was under way");
    child.kill();
    child.waitForFinished();
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // The program starts again on the folder.
    const int rows = folder->scalar(QStringLiteral("select count(*) from wz")).toInt();
    QVERIFY2(rows == RowsBefore || rows == rowsAfter, qPrintable(QString::number(rows)));
    QCOMPARE(folder->scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(folder->scalar(QStringLiteral("select count(*) from roll_pool where entry is not null")).toInt(), rows);
}

void ImportKillTest::killedApplyLeavesOneWholeSettingsFile()
{
    ProgramFolder folder;
    for (int round = 0; round < 3; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("apply"), folder.path()});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        while (!said.contains("working") && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            said += child.readAllStandardOutput();
        }
        QVERIFY(said.contains("working"));
        child.kill();
        child.waitForFinished();

        const QByteArray bytes = readBytes(folder.file(QStringLiteral("prize.ini")));
        QVERIFY2(bytes == settingsBytes(QStringLiteral("Gala \u2014 Night")) || bytes == settingsBytes(QStringLiteral("新年抽奖")),
                 bytes.toHex(' ').constData());
        // No half-written copy is left beside it.
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("prize.ini*")}, QDir::Files),
                 QStringList{QStringLiteral("prize.ini")});
    }
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    ImportKillTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_importkill.moc"
