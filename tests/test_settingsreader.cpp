// The one reader of prize.ini: what it says about the file, and which values it keeps.
#include "support/HostileFile.h"

#include "settings/SettingsReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(SettingsReading::Outcome)

namespace {

// Starting values that no key default and no design value matches.
ProgramSettings startingValues()
{
    ProgramSettings start;
    start.caption = QStringLiteral("Before");
    start.fontColor = 7;
    start.fontSize = 9;
    start.fontName = QStringLiteral("Before Sans");
    start.skinIndex = 4;
    start.mode = 1;
    start.photoNumber = 5;
    start.backgroundChoice = 3;
    start.showCongratulation = false;
    return start;
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
}

}

class SettingsReaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void outcomeOfTheFile_data();
    void outcomeOfTheFile();
    void valuesThatAreNoNumbers();
};

void SettingsReaderTest::outcomeOfTheFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<SettingsReading::Outcome>("outcome");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("no file") << QString() << SettingsReading::Outcome::NoFile << "Before" << 9;
    QTest::newRow("folder") << "folder" << SettingsReading::Outcome::Unreadable << "Before" << 9;
    QTest::newRow("pipe") << "pipe" << SettingsReading::Outcome::Unreadable << "Before" << 9;
    QTest::newRow("empty") << "empty" << SettingsReading::Outcome::Read << "None" << 60;
    QTest::newRow("keys") << "[prize]\ncaption=Gala\nFontSize=24\n" << SettingsReading::Outcome::Read << "Gala" << 24;
}

// Only a file that could be read changes anything; one that cannot says why.
void SettingsReaderTest::outcomeOfTheFile()
{
    QFETCH(QString, kind);
    QFETCH(SettingsReading::Outcome, outcome);
    QFETCH(QString, caption);
    QFETCH(int, fontSize);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prize.ini"));
    if (!kind.isEmpty())
        QVERIFY(layHostile(path, kind));

    const SettingsReading reading = ReadSettings(path, startingValues());
    QCOMPARE(reading.outcome, outcome);
    QCOMPARE(reading.problem.isEmpty(), outcome != SettingsReading::Outcome::Unreadable);
    QCOMPARE(reading.settings.caption, caption);
    QCOMPARE(reading.settings.fontSize, fontSize);
}

// The colour and the size keep what they held; the indexes fall back to their first item and
// the photo count to 1, whatever they held.
void SettingsReaderTest::valuesThatAreNoNumbers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prize.ini"));
    writeText(path, "[prize]\nFontColor=red\nFontSize=big\nSkin=x\nmode=x\nbg=x\nbgs1=x\nbgs2=\nPhotoNumber=six\n");

    const SettingsReading reading = ReadSettings(path, startingValues());
    QCOMPARE(reading.outcome, SettingsReading::Outcome::Read);
    const ProgramSettings &read = reading.settings;
    QCOMPARE(read.fontColor, 7);
    QCOMPARE(read.fontSize, 9);
    QCOMPARE(read.skinIndex, 0);
    QCOMPARE(read.mode, 0);
    QCOMPARE(read.backgroundChoice, 0);
    QCOMPARE(read.rollSoundChoice, 0);
    QCOMPARE(read.drawSoundChoice, 0);
    QCOMPARE(read.photoNumber, 1);
    // Keys the file lacks give their own defaults, not the starting values.
    QCOMPARE(read.fontName, QStringLiteral("Arial"));
    QVERIFY(read.showCongratulation);
}

QTEST_MAIN(SettingsReaderTest)
#include "test_settingsreader.moc"
