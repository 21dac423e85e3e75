/*
 * Checks IniFile against files laid down byte for byte: readString matches section and key in any
 * case, trims blanks, strips one pair of matching quotes, caps a value at 2047 characters and
 * takes the first duplicate, while writeString and writeStrings replace a value in place or add a
 * key or section and keep every other byte, the line ending and the encoding. A write that cannot
 * finish throws IniWriteError and leaves the old file and no extra file behind. A path that is a
 * pipe, folder or broken link reads as the default, reports a problem and refuses writes. Each
 * test works in its own fresh temporary folder made by init.
 */
#include "support/HostileFile.h"
#include "platform/files/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function, so each gets an empty folder; replacing the
    // pointer destroys the previous QTemporaryDir, which removes its folder.
    void init();

    void readsValue_data();
    void readsValue();
    void missingFileGivesDefault();
    void readsChangesMadeBetweenCalls();

    void writesInPlaceOrAppends_data();
    void writesInPlaceOrAppends();
    void createsMissingFile();
    void writtenValueReadsBack();

    void keepsEncodingAndByteOrderMark_data();
    void keepsEncodingAndByteOrderMark();

    void failedWriteThrows_data();
    void failedWriteThrows();
    void readOnlyFileKeepsItsContent();
    void writeCutShortKeepsTheOldFile();
    void severalValuesInOneWrite();
    void fileThatIsNoPlainFile_data();
    void fileThatIsNoPlainFile();

private:
    QString iniPath() const { return m_dir->filePath(QStringLiteral("prize.ini")); }
    // Opens with WriteOnly, which truncates, so the file holds exactly the given bytes.
    void writeBytes(const QByteArray &bytes) const;
    // Returns an empty array when the file cannot be opened, so a missing file compares equal to
    // an empty one.
    QByteArray fileBytes() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestIniFile::writeBytes(const QByteArray &bytes) const
{
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray TestIniFile::fileBytes() const
{
    QFile file(iniPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void TestIniFile::readsValue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString caption = QStringLiteral("caption");
    const QString fallback = QStringLiteral("None");
    const QByteArray longValue(3000, 'x');
    // Values longer than 2047 characters are cut to 2047, so the 3000 x's below read back as 2047.
    const QString capped(2047, u'x');

    QTest::newRow("section and key ignore case")
        << QByteArray("[Prize]\nMode=1\n") << "PRIZE" << "mode" << "1";
    QTest::newRow("blanks around section name")
        << QByteArray("  [ \tprize  ]  \ncaption=x\n") << "prize" << caption << "x";
    QTest::newRow("blanks around key and value trimmed")
        << QByteArray("[prize]\n \t caption \t= \t Lucky Draw \t \n") << "prize" << caption << "Lucky Draw";
    QTest::newRow("double quotes stripped, inner blanks kept")
        << QByteArray("[prize]\ncaption= \"  Lucky  \" \n") << "prize" << caption << "  Lucky  ";
    QTest::newRow("single quotes stripped")
        << QByteArray("[prize]\ncaption='Lucky'\n") << "prize" << caption << "Lucky";
    QTest::newRow("lone opening quote stays")
        << QByteArray("[prize]\ncaption=\"Lucky\n") << "prize" << caption << "\"Lucky";
    QTest::newRow("lone closing quote stays")
        << QByteArray("[prize]\ncaption=Lucky'\n") << "prize" << caption << "Lucky'";
    QTest::newRow("unlike quotes stay")
        << QByteArray("[prize]\ncaption=\"Lucky'\n") << "prize" << caption << "\"Lucky'";
    QTest::newRow("single quote character stays")
        << QByteArray("[prize]\ncaption=\"\n") << "prize" << caption << "\"";
    QTest::newRow("pair of quotes gives empty text")
        << QByteArray("[prize]\ncaption=\"\"\n") << "prize" << caption << "";
    QTest::newRow("empty value is not the default")
        << QByteArray("[prize]\ncaption=\n") << "prize" << caption << "";
    QTest::newRow("equals sign inside value")
        << QByteArray("[prize]\ncaption=a=b\n") << "prize" << caption << "a=b";
    QTest::newRow("value capped at 2047 characters")
        << "[prize]\ncaption=" + longValue + "\n" << "prize" << caption << capped;
    // Exactly 2047 characters with no line break after them read back whole.
    QTest::newRow("value of 2047 characters whole")
        << "[prize]\ncaption=" + QByteArray(2047, 'x') << "prize" << caption << capped;
    // The quoted value is 3002 characters; stripping the quotes leaves 3000 and the cap then
    // leaves 2047, so quotes never count toward the cap.
    QTest::newRow("cap applies after quotes are stripped")
        << "[prize]\ncaption=\"" + longValue + "\"" << "prize" << caption << capped;
    QTest::newRow("first duplicate key wins")
        << QByteArray("[prize]\ncaption=first\nCAPTION=second\n") << "prize" << caption << "first";
    QTest::newRow("first duplicate section wins")
        << QByteArray("[prize]\nMode=1\n[prize]\nMode=2\n") << "prize" << "mode" << "1";
    // Only the first [prize] section is searched, so a key that appears only in the second one
    // reads as the default.
    QTest::newRow("later duplicate section not searched")
        << QByteArray("[prize]\nMode=1\n[prize]\ncaption=x\n") << "prize" << caption << fallback;
    QTest::newRow("commented key skipped")
        << QByteArray("[prize]\n;caption=hidden\n  ; caption=hidden\ncaption=shown\n") << "prize" << caption << "shown";
    QTest::newRow("only a commented key")
        << QByteArray("[prize]\n;caption=hidden\n") << "prize" << caption << fallback;
    QTest::newRow("blank lines between keys")
        << QByteArray("[prize]\n\n\ncaption=x\n") << "prize" << caption << "x";
    QTest::newRow("CRLF line ends")
        << QByteArray("[prize]\r\ncaption=x\r\nMode=1\r\n") << "prize" << caption << "x";
    QTest::newRow("missing key")
        << QByteArray("[prize]\nMode=1\n") << "prize" << caption << fallback;
    QTest::newRow("missing section")
        << QByteArray("[ShowWinner]\ncaption=x\n") << "prize" << caption << fallback;
    QTest::newRow("key of the next section")
        << QByteArray("[prize]\n[ShowWinner]\ncaption=x\n") << "prize" << caption << fallback;
    // A key above every section header belongs to no section and is not found.
    QTest::newRow("key before any section")
        << QByteArray("caption=x\n[prize]\n") << "prize" << caption << fallback;
    QTest::newRow("empty file")
        << QByteArray() << "prize" << caption << fallback;
    QTest::newRow("UTF-8 text")
        << QByteArray("[prize]\ncaption=\xE6\x8A\xBD\xE5\xA5\x96\n") << "prize" << caption << "抽奖";
    QTest::newRow("lone CR line ends")
        << QByteArray("[prize]\rMode=1\rcaption=x\r") << "prize" << caption << "x";
    QTest::newRow("GBK text without a byte order mark")
        << QByteArray("[prize]\r\ncaption=\xB3\xE9\xBD\xB1\r\n") << "prize" << caption << "抽奖";
    QTest::newRow("UTF-8 byte order mark before first section")
        << QByteArray("\xEF\xBB\xBF[prize]\ncaption=\xE6\x8A\xBD\xE5\xA5\x96\n") << "prize" << caption << "抽奖";
}

void TestIniFile::readsValue()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    writeBytes(content);
    // The default "None" differs from an empty value, so the rows can tell a missing key from an
    // empty one.
    QCOMPARE(IniFile(iniPath()).readString(section, key, QStringLiteral("None")), expected);
}

void TestIniFile::missingFileGivesDefault()
{
    const IniFile ini(iniPath());
    QCOMPARE(ini.readString(QStringLiteral("prize"), QStringLiteral("FontSize"), QStringLiteral("60")),
             QStringLiteral("60"));
    // Reading a missing file must not create it.
    QVERIFY(!QFile::exists(iniPath()));
}

// The same IniFile sees the second write, so readString reads the file on each call rather than
// keeping what it read once.
void TestIniFile::readsChangesMadeBetweenCalls()
{
    const IniFile ini(iniPath());
    writeBytes("[prize]\nMode=0\n");
    QCOMPARE(ini.readString(QStringLiteral("prize"), QStringLiteral("Mode"), QString()), QStringLiteral("0"));
    writeBytes("[prize]\nMode=1\n");
    QCOMPARE(ini.readString(QStringLiteral("prize"), QStringLiteral("Mode"), QString()), QStringLiteral("1"));
}

void TestIniFile::writesInPlaceOrAppends_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // Shared starting text with a comment line, blank lines, blanks around the equals sign and a
    // second section, so the expected output shows which bytes a replace may touch.
    const QByteArray other("; hand-written note\n\n[prize]\nCaption = old \n\n[ShowWinner]\nShow=true\n");

    // The key keeps its spelling and the blanks before the value; only the old value and its
    // trailing blank are replaced, giving "Caption = new".
    QTest::newRow("replace keeps every other byte")
        << other << "prize" << "caption" << "new"
        << QByteArray("; hand-written note\n\n[prize]\nCaption = new\n\n[ShowWinner]\nShow=true\n");
    QTest::newRow("replace matches section and key in any case")
        << QByteArray("[PRIZE]\nmode=0\nbg=3\n") << "prize" << "Mode" << "1"
        << QByteArray("[PRIZE]\nmode=1\nbg=3\n");
    QTest::newRow("replace drops the old quotes")
        << QByteArray("[prize]\ncaption=\"old\"\n") << "prize" << "caption" << "new"
        << QByteArray("[prize]\ncaption=new\n");
    QTest::newRow("replace only the first duplicate")
        << QByteArray("[prize]\nMode=0\nMode=2\n") << "prize" << "Mode" << "1"
        << QByteArray("[prize]\nMode=1\nMode=2\n");
    // A commented key is no match, so the new key is added after the last live key of the section,
    // ahead of the comment line.
    QTest::newRow("commented key left alone")
        << QByteArray("[prize]\ncaption=x\n;Mode=0\n") << "prize" << "Mode" << "1"
        << QByteArray("[prize]\ncaption=x\nMode=1\n;Mode=0\n");
    QTest::newRow("new key before the next section")
        << QByteArray("[prize]\ncaption=x\n[ShowWinner]\nShow=true\n") << "prize" << "Mode" << "1"
        << QByteArray("[prize]\ncaption=x\nMode=1\n[ShowWinner]\nShow=true\n");
    // The new key goes right after the last key, so the blank lines keep separating it from the
    // next section.
    QTest::newRow("new key before trailing blank lines")
        << QByteArray("[prize]\ncaption=x\n\n\n[ShowWinner]\nShow=true\n") << "prize" << "Mode" << "1"
        << QByteArray("[prize]\ncaption=x\nMode=1\n\n\n[ShowWinner]\nShow=true\n");
    QTest::newRow("new key in an empty section")
        << QByteArray("[prize]\n\n[ShowWinner]\n") << "prize" << "Mode" << "1"
        << QByteArray("[prize]\nMode=1\n\n[ShowWinner]\n");
    // The missing line break is supplied before the new key, and the new line ends with one too.
    QTest::newRow("new key after a last line without line break")
        << QByteArray("[prize]\ncaption=x") << "prize" << "Mode" << "1"
        << QByteArray("[prize]\ncaption=x\nMode=1\n");
    QTest::newRow("new key goes to the first of duplicate sections")
        << QByteArray("[prize]\ncaption=x\n[prize]\n") << "prize" << "Mode" << "1"
        << QByteArray("[prize]\ncaption=x\nMode=1\n[prize]\n");
    QTest::newRow("new section at the end")
        << QByteArray("[prize]\ncaption=x\n\n") << "ShowWinner" << "Show" << "true"
        << QByteArray("[prize]\ncaption=x\n\n[ShowWinner]\nShow=true\n");
    QTest::newRow("new section after a last line without line break")
        << QByteArray("[prize]\ncaption=x") << "ShowWinner" << "Show" << "true"
        << QByteArray("[prize]\ncaption=x\n[ShowWinner]\nShow=true\n");
    // The line ending is taken from the file, so CRLF files stay CRLF on a replace, a new key and
    // a new section.
    QTest::newRow("CRLF kept on replace")
        << QByteArray("[prize]\r\ncaption=old\r\nMode=0\r\n") << "prize" << "caption" << "new"
        << QByteArray("[prize]\r\ncaption=new\r\nMode=0\r\n");
    QTest::newRow("CRLF for a new key")
        << QByteArray("[prize]\r\ncaption=x\r\n[ShowWinner]\r\n") << "prize" << "Mode" << "1"
        << QByteArray("[prize]\r\ncaption=x\r\nMode=1\r\n[ShowWinner]\r\n");
    QTest::newRow("CRLF for a new section")
        << QByteArray("[prize]\r\ncaption=x") << "ShowWinner" << "Show" << "true"
        << QByteArray("[prize]\r\ncaption=x\r\n[ShowWinner]\r\nShow=true\r\n");
    // Each of CR and LF becomes a space, so "two\r\nlines" is written as "two  lines" and cannot
    // start a new line.
    QTest::newRow("line break in a value cannot split the entry")
        << QByteArray("[prize]\ncaption=old\n") << "prize" << "caption" << "two\r\nlines"
        << QByteArray("[prize]\ncaption=two  lines\n");
}

void TestIniFile::writesInPlaceOrAppends()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    writeBytes(before);
    IniFile(iniPath()).writeString(section, key, value);
    QCOMPARE(fileBytes(), after);
}

void TestIniFile::createsMissingFile()
{
    const IniFile ini(iniPath());
    ini.writeString(QStringLiteral("prize"), QStringLiteral("caption"), QStringLiteral("Lucky"));
    ini.writeString(QStringLiteral("prize"), QStringLiteral("Mode"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("ShowWinner"), QStringLiteral("Show"), QStringLiteral("true"));
    // Into a new file the first write puts the section, later writes add keys to it, and each line
    // ends with a bare LF.
    QCOMPARE(fileBytes(), QByteArray("[prize]\ncaption=Lucky\nMode=1\n[ShowWinner]\nShow=true\n"));
}

void TestIniFile::writtenValueReadsBack()
{
    const IniFile ini(iniPath());
    const QString caption = QStringLiteral("  抽奖 Glückwunsch  ");
    ini.writeString(QStringLiteral("prize"), QStringLiteral("caption"), caption);
    QCOMPARE(ini.readString(QStringLiteral("PRIZE"), QStringLiteral("Caption"), QString()), caption.trimmed());
    // The value is written with its blanks but read back trimmed, and a new file is written as
    // UTF-8.
    QCOMPARE(fileBytes(), QStringLiteral("[prize]\ncaption=%1\n").arg(caption).toUtf8());
}

void TestIniFile::keepsEncodingAndByteOrderMark_data()
{
    QTest::addColumn<QByteArray>("bom");
    QTest::addColumn<QByteArray>("encoding");

    QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE") << QByteArray("UTF-16LE");
    QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF") << QByteArray("UTF-16BE");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") << QByteArray("UTF-8");
    QTest::newRow("UTF-8 without BOM") << QByteArray() << QByteArray("UTF-8");
    // No byte order mark here, so the file's encoding must be recognised from its bytes and kept
    // on write.
    QTest::newRow("GB18030 from Chinese Windows") << QByteArray() << QByteArray("GB18030");
}

void TestIniFile::keepsEncodingAndByteOrderMark()
{
    QFETCH(QByteArray, bom);
    QFETCH(QByteArray, encoding);
    // Encodes text in the row's encoding and puts the row's byte order mark in front, giving both
    // the file to lay down and the bytes expected after writing.
    const auto encoded = [&](const QString &text) {
        QStringEncoder encoder(encoding.constData());
        return bom + QByteArray(encoder.encode(text));
    };

    writeBytes(encoded(QStringLiteral("[prize]\r\ncaption=抽奖\r\nMode=0\r\n")));
    const IniFile ini(iniPath());
    QCOMPARE(ini.readString(QStringLiteral("prize"), QStringLiteral("caption"), QString()), QStringLiteral("抽奖"));

    ini.writeString(QStringLiteral("prize"), QStringLiteral("caption"), QStringLiteral("新年抽奖"));
    ini.writeString(QStringLiteral("ShowWinner"), QStringLiteral("Congratution1"), QStringLiteral("Glückwunsch"));
    // The whole file is compared, so the appended section must also use CRLF, the same encoding
    // and the same byte order mark.
    QCOMPARE(fileBytes(),
             encoded(QStringLiteral("[prize]\r\ncaption=新年抽奖\r\nMode=0\r\n[ShowWinner]\r\nCongratution1=Glückwunsch\r\n")));
    QCOMPARE(ini.readString(QStringLiteral("ShowWinner"), QStringLiteral("Congratution1"), QString()),
             QStringLiteral("Glückwunsch"));
}

void TestIniFile::failedWriteThrows_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("folder does not exist") << QStringLiteral("missing/prize.ini");
    QTest::newRow("path is a folder") << QStringLiteral("folder");
}

void TestIniFile::failedWriteThrows()
{
    QFETCH(QString, path);
    // The folder is made for both rows; only the "folder" row writes to it, and its path is then a
    // directory.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    const QString fullPath = m_dir->filePath(path);

    try {
        IniFile(fullPath).writeString(QStringLiteral("prize"), QStringLiteral("caption"), QStringLiteral("x"));
        QFAIL("no IniWriteError thrown");
    } catch (const IniWriteError &error) {
        // The message names the full path that could not be written.
        QCOMPARE(QString::fromStdString(error.what()), "Unable to write to " + fullPath);
    }
    // After a failed write no plain file exists at the path, so nothing half-made is left.
    QCOMPARE(QFileInfo(fullPath).isFile(), false);
}

void TestIniFile::readOnlyFileKeepsItsContent()
{
    // Root ignores file permissions, so the write would succeed and the test would prove nothing.
    if (geteuid() == 0)
        QSKIP("root may write to read-only files");
    const QByteArray content("[prize]\nMode=0\n");
    writeBytes(content);
    QVERIFY(QFile::setPermissions(iniPath(), QFileDevice::ReadOwner));

    QVERIFY_THROWS_EXCEPTION(IniWriteError,
        IniFile(iniPath()).writeString(QStringLiteral("prize"), QStringLiteral("Mode"), QStringLiteral("1")));
    QCOMPARE(fileBytes(), content);
}


void TestIniFile::writeCutShortKeepsTheOldFile()
{
    const QByteArray content("[prize]\nMode=0\n");
    writeBytes(content);
    const QString longValue(200, u'x');
    // A full disk, as far as this process is concerned: nothing beyond 32 bytes gets written.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = 32;
    setrlimit(RLIMIT_FSIZE, &limit);
    bool thrown = false;
    try {
        IniFile(iniPath()).writeString(QStringLiteral("prize"), QStringLiteral("caption"), longValue);
    } catch (const IniWriteError &) {
        thrown = true;
    }
    // The old limit is restored before any check, so a failing check does not leave later tests
    // unable to write.
    setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(thrown);
    QCOMPARE(fileBytes(), content);
    // Besides the old content, no second file may be left in the folder after the failed write.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("prize.ini")});
}

void TestIniFile::severalValuesInOneWrite()
{
    writeBytes("[ShowWinner]\r\nshow=false\r\n");
    IniFile(iniPath()).writeStrings({{QStringLiteral("prize"), QStringLiteral("caption"), QStringLiteral("A")},
                                     {QStringLiteral("ShowWinner"), QStringLiteral("Show"), QStringLiteral("true")},
                                     {QStringLiteral("prize"), QStringLiteral("Mode"), QStringLiteral("1")},
                                     {QStringLiteral("prize"), QStringLiteral("caption"), QStringLiteral("B")}});
    // One call applies all four entries: the later caption B replaces A, the existing key keeps
    // its spelling "show", the new [prize] section lists its keys in first-seen order, and
    // everything uses the file's CRLF.
    QCOMPARE(fileBytes(), QByteArray("[ShowWinner]\r\nshow=true\r\n[prize]\r\ncaption=B\r\nMode=1\r\n"));
}

void TestIniFile::fileThatIsNoPlainFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    QTest::newRow("pipe") << QStringLiteral("pipe") << QStringLiteral("it is not a plain file but a pipe, socket or device");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("it is a folder");
    QTest::newRow("broken link") << QStringLiteral("link")
                                 << QStringLiteral("it is a symbolic link to a file that does not exist");
}

// Nothing waits on a pipe in the file's place: reading gives the default and says why, and a
// write is refused, leaving the thing as it was.
void TestIniFile::fileThatIsNoPlainFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    // The "link" row asks layHostile for a "broken link"; the other kinds are passed on as they
    // are.
    QVERIFY(layHostile(iniPath(), kind == QLatin1String("link") ? QStringLiteral("broken link") : kind));
    const IniFile ini(iniPath());
    QCOMPARE(ini.problem(), problem);
    QCOMPARE(ini.readString(QStringLiteral("prize"), QStringLiteral("caption"), QStringLiteral("None")),
             QStringLiteral("None"));
    QVERIFY_THROWS_EXCEPTION(IniWriteError, ini.writeString(QStringLiteral("prize"), QStringLiteral("Mode"), QStringLiteral("1")));
    // The path is still a symbolic link only in the link row, so the refused write neither
    // replaced the link nor turned the other kinds into one.
    QVERIFY(QFileInfo(iniPath()).isSymLink() == (kind == QLatin1String("link")));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
