/*
 * Checks that WriteSettings lays every program setting out as ini text. A new file gets the
 * [prize] keys and then the [ShowWinner] keys in one fixed order. A file that already exists keeps
 * its sections, key spellings, comments, unknown keys, line ends and text encoding; only values
 * change and missing keys are added. Two fixed settings sets, one with every flag on and one with
 * every flag off, feed the tests, and init gives each test its own empty temporary folder.
 */
#include "platform/files/IniFile.h"
#include "settings/SettingsWriter.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets ProgramSettings travel as a column of test data through addColumn and QFETCH.
Q_DECLARE_METATYPE(ProgramSettings)

namespace {

// Every flag true, non-ASCII caption and congratulation texts, an empty second sound path and
// non-zero choices; captionBytesExact swaps in its own caption and first congratulation text and
// keeps the rest.
ProgramSettings flagsSet()
{
    ProgramSettings s;
    s.caption = QStringLiteral("新年抽奖");
    s.backgroundPath = QStringLiteral("C:\\Quellmark\\background\\stage.jpg");
    s.photoPath = QStringLiteral("D:\\Photos");
    s.skinIndex = 2;
    s.mode = 0;
    s.rollSoundPath = QStringLiteral("C:\\Quellmark\\sound\\roll.mp3");
    // An empty path is written as an empty value, "BackGroundSound2=", as the expected text shows.
    s.drawSoundPath = QString();
    s.rollSoundChoice = 11;
    s.drawSoundChoice = 15;
    s.backgroundChoice = 16;
    s.fontColor = 255;
    s.fontSize = 72;
    s.fontName = QStringLiteral("Arial");
    s.photoFullScreen = true;
    s.photoNumber = 6;
    s.captionBand = true;
    s.showCongratulation = true;
    s.congratulationText1 = QStringLiteral("Glückwunsch");
    s.congratulationText2 = QStringLiteral("gewinnt");
    s.showWinnerName = true;
    s.showPrizeClass = true;
    return s;
}

// The counterpart of flagsSet: every flag false, paths set to the literal text "None", and the
// lowest and smallest numbers the tests use.
ProgramSettings flagsClear()
{
    ProgramSettings s;
    s.caption = QStringLiteral("Lucky Draw");
    s.backgroundPath = QStringLiteral("C:\\Quellmark\\background\\1.jpg");
    s.photoPath = QStringLiteral("None");
    s.skinIndex = 5;
    s.mode = 1;
    s.rollSoundPath = QStringLiteral("None");
    s.drawSoundPath = QStringLiteral("None");
    s.rollSoundChoice = 12;
    s.drawSoundChoice = 0;
    s.backgroundChoice = 0;
    // The lowest int, written as a subtraction because the literal 2147483648 does not fit in int
    // and negating it would give a wider type; the file must show -2147483648.
    s.fontColor = -2147483647 - 1;
    s.fontSize = 9;
    s.fontName = QStringLiteral("Microsoft YaHei");
    s.photoFullScreen = false;
    s.photoNumber = 1;
    s.captionBand = false;
    s.showCongratulation = false;
    s.congratulationText1 = QStringLiteral("Congratulations");
    s.congratulationText2 = QStringLiteral("Won");
    s.showWinnerName = false;
    s.showPrizeClass = false;
    return s;
}

} // namespace

class TestSettingsWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void newFileHoldsKeysInOrder_data();
    void newFileHoldsKeysInOrder();
    void rewriteReplacesValuesInPlace();
    void handEditedFileKeepsItsOrder();
    void failedWriteIsReported();
    void captionBytesExact_data();
    void captionBytesExact();

private:
    // The same file name in a fresh folder each time, so no test sees a file left by another.
    QString iniPath() const { return m_dir->filePath(QStringLiteral("prize.ini")); }
    QString fileText() const;

    // Held by pointer so init can replace it with a new, empty folder before each test function
    // and each data row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsWriter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// A missing or unreadable file gives an empty string, which never equals an expected text, so a
// failed write shows as a mismatch. The bytes are read as UTF-8, which fits the files these
// comparisons use.
QString TestSettingsWriter::fileText() const
{
    QFile file(iniPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TestSettingsWriter::newFileHoldsKeysInOrder_data()
{
    QTest::addColumn<ProgramSettings>("settings");
    QTest::addColumn<QString>("expected");

    // Booleans differ by section: [prize] writes them as 1 and 0, [ShowWinner] as true and false.
    QTest::newRow("flags set") << flagsSet()
        << QStringLiteral("[prize]\n"
                          "caption=新年抽奖\n"
                          "background=C:\\Quellmark\\background\\stage.jpg\n"
                          "PhotoPath=D:\\Photos\n"
                          "Skin=2\n"
                          "Mode=0\n"
                          "BackGroundSound1=C:\\Quellmark\\sound\\roll.mp3\n"
                          "BackGroundSound2=\n"
                          "bgs1=11\n"
                          "bgs2=15\n"
                          "bg=16\n"
                          "FontColor=255\n"
                          "FontSize=72\n"
                          "FontName=Arial\n"
                          "PhotoFullScreen=1\n"
                          "PhotoNumber=6\n"
                          "ShowCaptionBand=1\n"
                          "[ShowWinner]\n"
                          "Show=true\n"
                          "Congratution1=Glückwunsch\n"
                          "Congratution2=gewinnt\n"
                          "ShowWinnerName=true\n"
                          "ShowPrizeClass=true\n");
    QTest::newRow("flags clear") << flagsClear()
        << QStringLiteral("[prize]\n"
                          "caption=Lucky Draw\n"
                          "background=C:\\Quellmark\\background\\1.jpg\n"
                          "PhotoPath=None\n"
                          "Skin=5\n"
                          "Mode=1\n"
                          "BackGroundSound1=None\n"
                          "BackGroundSound2=None\n"
                          "bgs1=12\n"
                          "bgs2=0\n"
                          "bg=0\n"
                          "FontColor=-2147483648\n"
                          "FontSize=9\n"
                          "FontName=Microsoft YaHei\n"
                          "PhotoFullScreen=0\n"
                          "PhotoNumber=1\n"
                          "ShowCaptionBand=0\n"
                          "[ShowWinner]\n"
                          "Show=false\n"
                          "Congratution1=Congratulations\n"
                          "Congratution2=Won\n"
                          "ShowWinnerName=false\n"
                          "ShowPrizeClass=false\n");
}

// With no file present, WriteSettings must give exactly the expected text: LF line ends, no blank
// lines, nothing after the last key.
void TestSettingsWriter::newFileHoldsKeysInOrder()
{
    QFETCH(ProgramSettings, settings);
    QFETCH(QString, expected);

    WriteSettings(iniPath(), settings);
    QCOMPARE(fileText(), expected);
}

// A file written fresh is the reference. Writing flagsSet over it and then flagsClear must give
// that text again, so each value is replaced where its key stands and no key is added twice.
void TestSettingsWriter::rewriteReplacesValuesInPlace()
{
    WriteSettings(iniPath(), flagsClear());
    const QString fresh = fileText();
    QVERIFY(QFile::remove(iniPath()));

    WriteSettings(iniPath(), flagsSet());
    WriteSettings(iniPath(), flagsClear());
    QCOMPARE(fileText(), fresh);
}

void TestSettingsWriter::handEditedFileKeepsItsOrder()
{
    {
        // The inner block closes the file before WriteSettings opens it.
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // [ShowWinner] comes first, lines end in CRLF, a blank line parts the sections, names use
        // other letter cases, and there is a comment and a key the writer does not know.
        file.write("[ShowWinner]\r\nshow=true\r\n\r\n[Prize]\r\nPhotoNumber=3\r\nCAPTION=Old\r\n; mine\r\nOwnKey=kept\r\n");
    }

    WriteSettings(iniPath(), flagsClear());
    // Section and key names match whatever their case and keep the file's spelling. The comment
    // and OwnKey stay. Keys the file lacked follow its last key in their section, before the blank
    // line, in the fixed order, with CRLF ends; PhotoNumber and CAPTION are not added a second
    // time.
    QCOMPARE(fileText(),
             QStringLiteral("[ShowWinner]\r\n"
                            "show=false\r\n"
                            "Congratution1=Congratulations\r\n"
                            "Congratution2=Won\r\n"
                            "ShowWinnerName=false\r\n"
                            "ShowPrizeClass=false\r\n"
                            "\r\n"
                            "[Prize]\r\n"
                            "PhotoNumber=1\r\n"
                            "CAPTION=Lucky Draw\r\n"
                            "; mine\r\n"
                            "OwnKey=kept\r\n"
                            "background=C:\\Quellmark\\background\\1.jpg\r\n"
                            "PhotoPath=None\r\n"
                            "Skin=5\r\n"
                            "Mode=1\r\n"
                            "BackGroundSound1=None\r\n"
                            "BackGroundSound2=None\r\n"
                            "bgs1=12\r\n"
                            "bgs2=0\r\n"
                            "bg=0\r\n"
                            "FontColor=-2147483648\r\n"
                            "FontSize=9\r\n"
                            "FontName=Microsoft YaHei\r\n"
                            "PhotoFullScreen=0\r\n"
                            "ShowCaptionBand=0\r\n"));
}

void TestSettingsWriter::failedWriteIsReported()
{
    // The folder "missing" is never made, so the file cannot be opened.
    const QString path = m_dir->filePath(QStringLiteral("missing/prize.ini"));
    const std::optional<QString> failure = WriteSettings(path, flagsSet());
    QVERIFY(failure);
    // The returned message names the full path as given.
    QCOMPARE(*failure, "Unable to write to " + path);
}

void TestSettingsWriter::captionBytesExact_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("encoding");

    // Six captions crossed with five starting files give thirty rows.
    const QList<std::pair<const char *, QString>> captions = {
        {"ASCII", QStringLiteral("Lucky Draw")},
        {"em dash", QStringLiteral("Gala \u2014 2026")},
        {"Chinese", QStringLiteral("新年抽奖晚会")},
        {"emoji", QStringLiteral("Prize \U0001F389\U0001F381")},
        {"quotes", QStringLiteral("\"Big\" 'Night' \u201Cquoted\u201D")},
        {"em dash at the end", QStringLiteral("\u2014")},
    };
    // Each starting file comes with the encoding the written file must keep; a new file gives
    // UTF-8. The UTF-16 bytes need their explicit length of 18 because they hold NULs that would
    // end a C string early. The third file's old caption is longer than any new one.
    const QList<std::tuple<const char *, QByteArray, QString>> files = {
        {"new file", QByteArray(), QStringLiteral("UTF-8")},
        {"shipped file", QByteArray("[prize]\ncaption=Quellmark\nMode=0\n"), QStringLiteral("UTF-8")},
        {"longer caption before", QByteArray("[prize]\r\ncaption=\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94 long old caption \xE2\x80\x94\r\n"),
         QStringLiteral("UTF-8")},
        {"UTF-16 LE with mark", QByteArray("\xFF\xFE[\0p\0r\0i\0z\0e\0]\0\n\0", 18), QStringLiteral("UTF-16LE")},
        {"GB18030", QByteArray("[prize]\ncaption=\xD0\xC2\xC4\xEA\n"), QStringLiteral("GB18030")},
    };
    for (const auto &[captionName, caption] : captions) {
        for (const auto &[fileName, before, encoding] : files)
            QTest::addRow("%s, %s", captionName, fileName) << caption << before << encoding;
    }
}

// Every caption is written as exactly its own bytes in the file's encoding, nothing after it,
// and reads back as it was typed.
void TestSettingsWriter::captionBytesExact()
{
    QFETCH(QString, caption);
    QFETCH(QByteArray, before);
    QFETCH(QString, encoding);
    // An empty starting file stands for the new-file rows, so nothing is laid down.
    if (!before.isEmpty()) {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    ProgramSettings settings = flagsSet();
    settings.caption = caption;
    // The same text also goes through the [ShowWinner] section.
    settings.congratulationText1 = caption;
    WriteSettings(iniPath(), settings);

    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QStringEncoder encoder(encoding.toLatin1().constData());
    // Written lines take the starting file's line end: CRLF only when it already held one, LF
    // otherwise, new files included.
    const QString lineEnd = before.contains("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // The expected bytes are the whole line encoded as the file should be; contains only finds
    // them if the line end follows the caption directly, so nothing may trail it.
    const QByteArray captionLine = encoder(QStringLiteral("caption=") + caption + lineEnd);
    QVERIFY2(bytes.contains(captionLine), bytes.toHex(' ').constData());
    const QByteArray congratulationLine = encoder(QStringLiteral("Congratution1=") + caption + lineEnd);
    QVERIFY2(bytes.contains(congratulationLine), bytes.toHex(' ').constData());
    // Only UTF-16LE may hold a NUL byte; in the byte encodings any NUL fails the row.
    if (encoding != QLatin1String("UTF-16LE"))
        QVERIFY2(!bytes.contains('\0'), bytes.toHex(' ').constData());
    // The last [ShowWinner] key must close the file, so no bytes of a longer old file are left
    // behind.
    QVERIFY(bytes.endsWith(QByteArray(encoder.encode(QStringLiteral("ShowPrizeClass=true") + lineEnd))));

    const IniFile ini(iniPath());
    QCOMPARE(ini.readString(QStringLiteral("prize"), QStringLiteral("caption"), QString()), caption);
    QCOMPARE(ini.readString(QStringLiteral("ShowWinner"), QStringLiteral("Congratution1"), QString()), caption);
    // A [prize] key placed after the caption still reads back unchanged, 6 from flagsSet.
    QCOMPARE(ini.readString(QStringLiteral("prize"), QStringLiteral("PhotoNumber"), QString()), QStringLiteral("6"));
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSettingsWriter)
#include "test_settingswriter.moc"
