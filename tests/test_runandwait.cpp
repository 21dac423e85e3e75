// RunAndWait: a program started from a command line, its exit code, and the time limit that
// keeps a program that never ends from holding the window thread.
#include "common/Uglobal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes an executable shell script for one test and aborts the whole run if the file cannot be
// opened, since no later check would mean anything without it.
void writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The `#!/bin/sh` line lets the script start as a program of its own, so RunAndWait can launch
    // it by name.
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    // Permissions are set after close; without ExeOwner the script cannot start and every exit
    // code would read as -1.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Treats a process as ended when its /proc entry is gone or its state is 'Z'. A zombie is only
// waiting to be reaped.
bool processEnded(const QByteArray &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state follows the last ')' because the command name may itself hold one. In "42 (sleep)
    // Z 1", ')' sits at 9, so the state is read at 11: 'Z'.
    const int state = line.lastIndexOf(')') + 2;
    return state < line.size() && line.at(state) == 'Z';
}

}

class RunAndWaitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a fresh temporary folder as the program folder, so a helper script or an args
    // file never carries over between tests.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        SetExecutableFolder(dir->path());
    }
    // Clears the program folder so nothing run after the test still resolves names in the
    // temporary directory.
    void cleanup() { SetExecutableFolder(QString()); }

    void exitCodes_data();
    void exitCodes();
    void argumentsArriveAsWritten();
    void programNotStarted_data();
    void programNotStarted();
    void timeLimitEndsTheProgram();
    void timeLimitEndsWhatTheProgramStarted();

private:
    // Replaced in each init. The previous QTemporaryDir is removed with its contents when it goes.
    std::unique_ptr<QTemporaryDir> dir;
};

void RunAndWaitTest::exitCodes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::newRow("success") << QByteArray("exit 0") << 0;
    QTest::newRow("failure") << QByteArray("exit 3") << 3;
    // The script writes a million bytes that are never read and must still get through to exit 7,
    // so RunAndWait must not stall on unread output.
    QTest::newRow("output nobody reads") << QByteArray("yes | head -c 1000000; exit 7") << 7;
}

void RunAndWaitTest::exitCodes()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    // A program named without a folder is found in the program folder.
    writeScript(dir->filePath(QStringLiteral("helper")), body);
    QCOMPARE(RunAndWait(QStringLiteral("helper 640 a b"), 0), code);
}

void RunAndWaitTest::argumentsArriveAsWritten()
{
    // The script writes each argument followed by '|' into "args" beside itself, so the test can
    // check how the command line was split.
    writeScript(dir->filePath(QStringLiteral("helper")), "printf '%s|' \"$@\" > \"$(dirname \"$0\")/args\"");
    QCOMPARE(RunAndWait(QStringLiteral("helper 640 \"with space.jpg\" plain.jpg"), 0), 0);
    QFile args(dir->filePath(QStringLiteral("args")));
    QVERIFY(args.open(QIODevice::ReadOnly));
    // The quoted name arrives as one argument without its quotes: three arguments, three
    // separators.
    QCOMPARE(args.readAll(), QByteArray("640|with space.jpg|plain.jpg|"));
}

void RunAndWaitTest::programNotStarted_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("missing program") << QStringLiteral("no-such-program-here 640 a b");
    QTest::newRow("empty line") << QString();
    // The line is 7 + 520 = 527 characters long, past 512.
    QTest::newRow("longer than 512 characters") << QStringLiteral("helper ") + QString(520, QLatin1Char('x'));
}

void RunAndWaitTest::programNotStarted()
{
    QFETCH(QString, commandLine);
    // Because helper exists and exits 0, the -1 in the long-line row can only come from the
    // length.
    writeScript(dir->filePath(QStringLiteral("helper")), "exit 0");
    QCOMPARE(RunAndWait(commandLine, 0), -1);
}

void RunAndWaitTest::timeLimitEndsTheProgram()
{
    writeScript(dir->filePath(QStringLiteral("helper")), "sleep 60");
    QElapsedTimer clock;
    clock.start();
    // The script outlives the limit given as the third argument, so the call must give up and
    // return -1.
    QCOMPARE(RunAndWait(QStringLiteral("helper"), 0, 200), -1);
    // 10000 ms leaves room for a slow machine while staying far below the script's 60-second
    // sleep.
    QVERIFY2(clock.elapsed() < 10000, "the wait went on past the time limit");
}

void RunAndWaitTest::timeLimitEndsWhatTheProgramStarted()
{
    // The shell starts a background sleep, records its pid in "child" and waits on it. The limit
    // therefore has to end a grandchild as well as the script.
    writeScript(dir->filePath(QStringLiteral("helper")), "sleep 60 &\necho $! > \"$(dirname \"$0\")/child\"\nwait");
    QCOMPARE(RunAndWait(QStringLiteral("helper"), 0, 300), -1);
    QFile childFile(dir->filePath(QStringLiteral("child")));
    QVERIFY(childFile.open(QIODevice::ReadOnly));
    // trimmed drops the newline that echo adds, which would otherwise spoil the /proc path.
    const QByteArray child = childFile.readAll().trimmed();
    QVERIFY(!child.isEmpty());
    // Gone, or at most a zombie waiting for a parent that reaps it.
    QTRY_VERIFY(processEnded(child));
}

// No widgets are used, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(RunAndWaitTest)
#include "test_runandwait.moc"
