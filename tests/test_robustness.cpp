// A damaged program folder must never bring the show down: junk in prize.ini, a db.MDB that
// is no database or lacks the tables, photo rows whose pictures are gone.
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FileBytes.h"
#include "support/FormFixture.h"
#include "support/PreparedForm.h"

#include "support/OwnConnection.h"

#include "common/Uglobal.h"
#include "main/ProgramFolderLock.h"
#include "platform/DrawLabel.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

namespace {

const QString Start = QStringLiteral("&Start");
const QString Draw = QStringLiteral("&Draw");
const QString Clear = QStringLiteral("&Clear Screen");

// Deterministic noise: the same seed always yields the same bytes, so a failing row can be rerun
// exactly. bounded(256) gives each byte a value from 0 to 255. Qt::Uninitialized skips the initial
// fill, because the loop overwrites every byte anyway.
QByteArray garbage(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// Two of each, so a draw that takes more than one at a time shows in the winner count.
void addCandidates(const ProgramFolder &folder)
{
    for (const QString &name : {QStringLiteral("Ann"), QStringLiteral("Cy")}) {
        // Each photo row points at a real 8x8 yellow PNG in the folder, so these candidates can be
        // decoded. A photo that cannot be written ends the whole run with qFatal instead of
        // failing a single check.
        const QString file = folder.file(name + QStringLiteral(".png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        if (!image.save(file))
            qFatal("cannot write a photo");
        folder.sql(QStringLiteral("insert into photo(xm,filename) values('%1','%2')").arg(name, file));
    }
    // The name-mode candidates go into wz with prize left null, so neither counts as a winner yet.
    folder.sql(QStringLiteral("insert into wz(wz) values('Bob'); insert into wz(wz) values('Dee')"));
}

// Paints the whole window now, so whatever the settings did to the look is really drawn.
void paint(TForm1 *form)
{
    // QVERIFY inside a helper only returns from the helper. The failure is still recorded, but the
    // calling test runs on.
    QVERIFY(!form->grab().isNull());
}

// Counts recorded winners in both modes: photo rows with a class plus wz rows with a prize. A draw
// that recorded nothing gives 0.
int winners(const ProgramFolder &folder)
{
    return folder.scalar(QStringLiteral("select count(*) from photo where class is not null")).toInt()
           + folder.scalar(QStringLiteral("select count(*) from wz where prize is not null")).toInt();
}

// Only Error boxes count here. Plain boxes and other kinds pass unnoticed.
bool anyErrorBox(const MessageRecorder &messages)
{
    for (const MessageBoxes::Request &request : messages.requests())
        if (request.kind == MessageBoxes::Kind::Error)
            return true;
    return false;
}

}

// Each private slot is a QtTest function. A slot ending in _data supplies the rows for the test of
// the same name, which reads them with QFETCH.
class RobustnessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void junkSettingsStillDraw_data();
    void junkSettingsStillDraw();
    void brokenDatabaseIsReportedAndNothingRolls_data();
    void brokenDatabaseIsReportedAndNothingRolls();
    void unloadablePhotoKeepsTheRollGoing_data();
    void unloadablePhotoKeepsTheRollGoing();
    void failedPickStopsTheRollWhileItsBoxIsUp();
    void unrecordableDrawSaysWhyAndWritesNothing_data();
    void unrecordableDrawSaysWhyAndWritesNothing();
    void unwritableFolderIsAnnouncedAtStart();
    void secondCopyOnTheFolderIsRefused();
};

void RobustnessTest::junkSettingsStillDraw_data()
{
    QTest::addColumn<QByteArray>("settings");

    // 8 KB of noise with no section or key structure at all.
    QTest::newRow("binary garbage") << garbage(8192, 1);
    // Real section and key names with noise as their values. Each value has its own seed, so no
    // two values are alike.
    QTest::newRow("garbage values") << QByteArray("[prize]\ncaption=" + garbage(300, 2) + "\nmode=" + garbage(40, 3)
                                                  + "\nPhotoNumber=" + garbage(40, 4) + "\nFontSize=" + garbage(40, 5)
                                                  + "\nSkin=" + garbage(40, 6) + "\n[ShowWinner]\nShow="
                                                  + garbage(40, 7) + "\nCongratution1=" + garbage(300, 8) + "\n");
    // The leading bytes are what the row name calls the UTF-16 mark. The embedded NUL bytes
    // survive because QByteArray is given an explicit length.
    static const char utf16[] = "\xFF\xFE[\0p\0r\0i\0z\0e\0]\0\n\0m\0o\0d\0e\0=\0\x31";
    // sizeof minus one drops only the terminator the string literal adds.
    QTest::newRow("UTF-16 mark, odd length") << QByteArray(utf16, sizeof utf16 - 1);
    // Twenty digits overflow even a 64-bit integer, and 2147483647 is the largest 32-bit int. The
    // Skin and mode values are just above 2^32.
    QTest::newRow("huge numbers") << QByteArray("[prize]\nPhotoNumber=99999999999999999999\nFontSize=2147483647\n"
                                                "FontColor=-99999999999999\nSkin=4294967298\nmode=4294967297\n");
    QTest::newRow("huge font in name mode") << QByteArray("[prize]\nmode=1\nFontSize=2147483647\nFontColor=2147483647\n");
    QTest::newRow("negative numbers") << QByteArray("[prize]\nPhotoNumber=-5\nFontSize=-10\nFontColor=-1\nSkin=-7\n");
    // -2147483648 is the lowest int, and negating it overflows.
    QTest::newRow("lowest font in name mode") << QByteArray("[prize]\nmode=1\nFontSize=-2147483648\n");
    // Each value is 100 KB long, far beyond the 2047-character cap checked below.
    QTest::newRow("100 KB lines") << QByteArray("[prize]\ncaption=" + QByteArray(100 * 1024, 'C') + "\nFontName="
                                                + QByteArray(100 * 1024, 'F') + "\nbackground="
                                                + QByteArray(100 * 1024, 'b') + "\n[ShowWinner]\nCongratution1="
                                                + QByteArray(100 * 1024, 'W') + "\n");
    // A header missing its bracket, an empty header, keys with no name, and a doubled closing
    // bracket.
    QTest::newRow("section never closed") << QByteArray("[prize\nmode=1\n[\n=\n==\n[]]\n");
}

void RobustnessTest::junkSettingsStillDraw()
{
    QFETCH(QByteArray, settings);
    ProgramFolder folder;
    MessageRecorder messages;
    addCandidates(folder);
    // prize.ini is replaced before the window is built, so the form reads the junk at startup.
    writeBytes(folder.file(QStringLiteral("prize.ini")), settings);

    PreparedForm window;
    TForm1 *form = window.form;
    window.show();
    paint(form);
    // Windows hand out at most 2047 characters of a value; a longer line is cut, not kept.
    QVERIFY(form->WindowSettings().WindowCaption.size() <= 2047);
    // The font name is held to the same cap as the caption.
    QVERIFY(form->WindowSettings().DrawFontName.size() <= 2047);

    // Clicking Start should turn the caption to Draw and start Timer1, whatever the settings said.
    Find(form).bsSkinButton1()->click();
    QCOMPARE(Find(form).bsSkinButton1()->text(), Draw);
    QVERIFY(Find(form).Timer1()->isActive());
    // The timer is not waited for: each tick is driven by calling Timer1Timer directly, after
    // waitForPictures.
    waitForPictures(form);
    form->Timer1Timer();
    paint(form);
    waitForPictures(form);
    form->Timer1Timer();
    paint(form);
    Find(form).bsSkinButton1()->click();
    QCOMPARE(Find(form).bsSkinButton1()->text(), Clear);
    paint(form);
    // Exactly one winner across both tables, even though junk values such as PhotoNumber were
    // offered.
    QCOMPARE(winners(folder), 1);
    Find(form).bsSkinButton1()->click();
    QCOMPARE(Find(form).bsSkinButton1()->text(), Start);
    paint(form);
    // Any error box fails the row, and all box texts are printed with the failure. Plain boxes are
    // allowed.
    QVERIFY2(!anyErrorBox(messages), qPrintable(messages.texts().join(QLatin1Char('\n'))));
}

void RobustnessTest::brokenDatabaseIsReportedAndNothingRolls_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("systemError");
    QTest::addColumn<QString>("countStatement");
    // The photo-mode text ends in a full-width exclamation mark and the name-mode text in an ASCII
    // one, so each row checks its own mode's wording.
    const QString photoError = QStringLiteral("System error！");
    const QString photoCount = QStringLiteral("select count(*) from photo where class is null");
    const QString nameError = QStringLiteral("System error!");
    const QString nameCount = QStringLiteral("select count(*) from wz where prize is null");

    // Mode 0 is photo mode and mode 1 is name mode, as the row names say.
    QTest::newRow("text, photo mode") << "text" << 0 << photoError << photoCount;
    QTest::newRow("text, name mode") << "text" << 1 << nameError << nameCount;
    QTest::newRow("empty file") << "empty" << 0 << photoError << photoCount;
    QTest::newRow("other tables, photo mode") << "other" << 0 << photoError << photoCount;
    QTest::newRow("other tables, name mode") << "other" << 1 << nameError << nameCount;
    QTest::newRow("cut short") << "cut" << 1 << nameError << nameCount;
}

void RobustnessTest::brokenDatabaseIsReportedAndNothingRolls()
{
    QFETCH(QString, damage);
    QFETCH(int, mode);
    QFETCH(QString, systemError);
    QFETCH(QString, countStatement);
    ProgramFolder folder(damage == QLatin1String("cut"));
    MessageRecorder messages;
    const QString database = folder.file(QStringLiteral("db.MDB"));
    // text overwrites the file with 200 copies of one sentence, and empty leaves zero bytes. other
    // keeps a working database but adds only a guests table. cut truncates the file to 4096 bytes.
    if (damage == QLatin1String("text"))
        writeBytes(database, QByteArray("This is the guest list, not a database.\n").repeated(200));
    else if (damage == QLatin1String("empty"))
        writeBytes(database, QByteArray());
    else if (damage == QLatin1String("other"))
        folder.sql(QStringLiteral("create table guests(name text); insert into guests values('Ann')"));
    else
        QVERIFY(QFile::resize(database, 4096));
    // Snapshot of the damaged file, compared at the end to show the window wrote nothing into it.
    const QByteArray before = readBytes(database);
    // The settings are written after the damage, so the chosen mode reaches prize.ini.
    folder.writeSettings(DrawSettings(mode));

    PreparedForm window;
    TForm1 *form = window.form;
    window.show();
    paint(form);
    // The grade list could not be read: reported once, and the window is up all the same.
    QCOMPARE(messages.requests().size(), 1);
    QCOMPARE(messages.requests()[0].kind, MessageBoxes::Kind::Error);
    // With no grades readable, the grade list stays empty.
    QCOMPARE(Find(form).bsSkinComboBox1()->count(), 0);
    // Cleared so that the counts below see only the boxes raised by Start.
    messages.clear();

    Find(form).bsSkinButton1()->click();
    QStringList texts = messages.texts();
    // Start raises three boxes in order: a text whose last line is the error word, the failing
    // count statement for this mode, and the mode's system error.
    QCOMPARE(texts.size(), 3);
    QVERIFY2(texts[0].endsWith(QStringLiteral("\r\n错误")), qPrintable(texts[0]));
    QCOMPARE(texts[1], countStatement);
    QCOMPARE(texts[2], systemError);
    // The caption stays Start and Timer1 never runs, so nothing rolls.
    QCOMPARE(Find(form).bsSkinButton1()->text(), Start);
    QVERIFY(!Find(form).Timer1()->isActive());

    messages.clear();
    // Return raises the same three boxes as clicking Start. Space afterwards starts nothing: no
    // timer, no open draw, and an empty name label.
    QTest::keyClick(form, Qt::Key_Return);
    QCOMPARE(messages.texts().size(), 3);
    QTest::keyClick(form, Qt::Key_Space);
    QVERIFY(!Find(form).Timer1()->isActive());
    QVERIFY(!form->session().drawOpen());
    QVERIFY(Find(form).LabelWZ()->caption().isEmpty());

    // The other database work of the window fails the same quiet way.
    messages.clear();
    // WinnerCountText gives an empty string and raises two boxes instead of throwing.
    QCOMPARE(form->WinnerCountText(), QString());
    QCOMPARE(messages.texts().size(), 2);
    messages.clear();
    // The first box of ActionInit is answered Yes so that it goes on to the database. The second
    // box is the error.
    messages.scriptAnswers({MessageBoxes::Answer::Yes});
    Find(form).ActionInit()->trigger();
    QCOMPARE(messages.requests().size(), 2);
    QCOMPARE(messages.requests()[1].kind, MessageBoxes::Kind::Error);
    paint(form);

    // Byte for byte unchanged after every failed step above.
    QCOMPARE(readBytes(database), before);
}

void RobustnessTest::unloadablePhotoKeepsTheRollGoing_data()
{
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QByteArray>("content");
    // A null content writes no file, so this row's path does not exist.
    QTest::newRow("file gone") << "gone.jpg" << QByteArray();
    QTest::newRow("text named jpg") << "notes.jpg" << QByteArray("a shopping list\n");
    // QByteArray("") is empty but not null, so unlike QByteArray() it writes a zero-byte file.
    QTest::newRow("empty file") << "empty.png" << QByteArray("");
    static const char cutPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
    QTest::newRow("cut picture") << "cut.png" << QByteArray(cutPng, sizeof cutPng - 1);
    // cleanPath turns the folder path with "/." into the folder itself, so the row names a
    // directory.
    QTest::newRow("folder") << "." << QByteArray();
    // An empty name leaves path as a null QString, and the photo row stores an empty filename.
    QTest::newRow("no name") << "" << QByteArray();
}

void RobustnessTest::unloadablePhotoKeepsTheRollGoing()
{
    QFETCH(QString, filename);
    QFETCH(QByteArray, content);
    FormFixture f(DrawSettings(0));
    const QString path = filename.isEmpty() ? QString() : QDir::cleanPath(f.folder.file(filename));
    if (!content.isNull())
        writeBytes(path, content);
    f.folder.sql(QStringLiteral("insert into photo(xm,filename) values('Ann','%1')").arg(path));
    f.show();

    Find(f.form).bsSkinButton1()->click();
    // Three ticks, and the timer must still be running after each one.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(Find(f.form).Timer1()->isActive());
        waitForPictures(f.form);
        f.form->Timer1Timer();
        paint(f.form);
    }
    QVERIFY(Find(f.form).Timer1()->isActive());
    // Slot 1 has no picture but shows the name as placeholder text. The caption shows Ann, and the
    // session still counts the slot as holding a photo.
    QVERIFY(!Find(f.form).Slot(1)->hasPicture());
    QCOMPARE(Find(f.form).Slot(1)->placeholderText(), QStringLiteral("Ann"));
    QCOMPARE(f.form->Caption(), QStringLiteral("Ann"));
    QVERIFY(f.form->session().shownPhotos()[0].has_value());

    // Draw records the only candidate with the grade First Prize and raises no box.
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(f.folder.scalar(QStringLiteral("select class from photo")).toString(), QStringLiteral("First Prize"));
    QVERIFY(f.messages.texts().isEmpty());
}

// A box opens a nested event loop: were the roll timer running under it, every tick would
// open another box on top.
void RobustnessTest::failedPickStopsTheRollWhileItsBoxIsUp()
{
    FormFixture f(DrawSettings(0));
    f.folder.sql(QStringLiteral("insert into photo(xm,filename) values('Ann','ann.jpg')"));
    f.show();
    Find(f.form).bsSkinButton1()->click();
    QVERIFY(Find(f.form).Timer1()->isActive());
    // The table is dropped after the roll has started, so the next pick fails.
    f.folder.sql(QStringLiteral("drop table photo"));

    QList<bool> rollingUnderBox;
    // Records, at the moment each box appears, whether Timer1 is running.
    MessageBoxes::setHandler([&](const MessageBoxes::Request &) {
        rollingUnderBox.append(Find(f.form).Timer1()->isActive());
        return MessageBoxes::Answer::Ok;
    });
    // At most five ticks, stopping at the first box.
    for (int i = 0; i < 5 && rollingUnderBox.isEmpty(); ++i) {
        waitForPictures(f.form);
        f.form->Timer1Timer();
    }
    MessageBoxes::setHandler({});
    QVERIFY(!rollingUnderBox.isEmpty());
    // Timer1 was off under every box and is running again once the boxes are answered.
    QVERIFY(!rollingUnderBox.contains(true));
    QVERIFY(Find(f.form).Timer1()->isActive());
}

void RobustnessTest::unrecordableDrawSaysWhyAndWritesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("reason");
    const QString readOnly = QStringLiteral("The database is read-only: the winners were not recorded.");
    const QString full = QStringLiteral("The disk is full: the winners were not recorded.");
    const QString locked = QStringLiteral("Another program holds the database: the winners were not recorded.");
    // Each kind of trouble is tried in both modes, six rows in all.
    for (int mode : {0, 1}) {
        const char *name = mode == 0 ? "photo mode" : "name mode";
        QTest::addRow("read-only, %s", name) << mode << "read-only" << readOnly;
        QTest::addRow("disk full, %s", name) << mode << "full" << full;
        QTest::addRow("locked, %s", name) << mode << "locked" << locked;
    }
}

// Tests run as root, where file modes stop no write: the program's own connection is made
// read-only instead (query_only), which the engine refuses with the same error as a file on a
// read-only mount. A full disk is a page limit on the same connection; a lock is another
// connection's open exclusive transaction, as another program's would be.
void RobustnessTest::unrecordableDrawSaysWhyAndWritesNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, trouble);
    QFETCH(QString, reason);
    FormFixture f(DrawSettings(mode, 2));
    addCandidates(f.folder);
    // A grade longer than a page: recording it needs room the page limit does not give.
    f.folder.sql(QStringLiteral("insert into jxmc(name) values('%1')").arg(QString(6000, QLatin1Char('G'))));
    f.show();
    if (trouble == QLatin1String("full"))
        Find(f.form).bsSkinComboBox1()->setCurrentIndex(3);
    // Two candidates per draw, matching the two-line check on the stage below.
    Find(f.form).RxSpinEdit1()->setValue(2);
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    // What is on stage: the window caption in photo mode, the name label in name mode.
    const auto onStage = [&] { return mode == 0 ? f.form->Caption() : Find(f.form).LabelWZ()->caption(); };
    const QString shown = onStage();
    // Two candidates are joined by a carriage return, so splitting on it gives 2 parts, for
    // example Ann and Cy.
    QCOMPARE(shown.split(QLatin1Char('\r')).size(), 2);

    std::unique_ptr<OwnConnection> other;
    if (trouble == QLatin1String("read-only")) {
        runWhole(QStringLiteral("pragma query_only=1"));
    } else if (trouble == QLatin1String("full")) {
        // Capping the page count at its current value means the file cannot grow by even one page.
        runWhole(QStringLiteral("pragma max_page_count=%1").arg(f.folder.scalar(QStringLiteral("pragma page_count")).toInt()));
    } else {
        // A second connection with an open exclusive transaction holds the database until the
        // rollback below.
        other = std::make_unique<OwnConnection>(f.folder.file(QStringLiteral("db.MDB")));
        QVERIFY(other->run(QStringLiteral("begin exclusive")));
        // Meanwhile every tick is skipped: the candidates on screen stay, nothing is said, and
        // the lock's message never takes their place.
        for (int i = 0; i < 3; ++i) {
            tick(f.form);
            QCOMPARE(onStage(), shown);
        }
        // Timer1 keeps running through the skipped ticks, and no box has been raised.
        QVERIFY(Find(f.form).Timer1()->isActive());
        QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
    }

    Find(f.form).bsSkinButton1()->click();
    const QStringList texts = f.messages.texts();
    QVERIFY(texts.size() >= 2);
    // The first box differs by mode: a fixed text in photo mode, and a text with the error word on
    // its own line in name mode.
    if (mode == 0)
        QCOMPARE(texts.first(), QStringLiteral("failed to write winning information, Redo lucky draw please!"));
    else
        QVERIFY2(texts.first().contains(QStringLiteral("\r\n错误\r\n")), qPrintable(texts.first()));
    // The last box gives the reason, and the reason appears exactly once among all the boxes.
    QVERIFY2(texts.last().startsWith(reason), qPrintable(texts.last()));
    QCOMPARE(texts.filter(reason).size(), 1);
    // The candidates stay on stage and the caption moves on to Clear, though nothing was written.
    QCOMPARE(onStage(), shown);
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Clear);

    if (trouble == QLatin1String("locked")) {
        // Clear Screen under the lock: the count's boxes, then what to do about it.
        f.messages.clear();
        Find(f.form).bsSkinButton1()->click();
        const QStringList counted = f.messages.texts();
        // Four boxes. The last one says nothing was started, and the caption returns to Start.
        QCOMPARE(counted.size(), 4);
        QVERIFY2(counted.last().startsWith(QStringLiteral("Another program holds the database: nothing was started.")),
                 qPrintable(counted.last()));
        QCOMPARE(Find(f.form).bsSkinButton1()->text(), Start);
        QCOMPARE(onStage(), shown);
    }

    // Once the trouble is gone the next draw is recorded.
    if (trouble == QLatin1String("read-only"))
        runWhole(QStringLiteral("pragma query_only=0"));
    else if (trouble == QLatin1String("full"))
        runWhole(QStringLiteral("pragma max_page_count=1073741823"));
    else
        QVERIFY(other->run(QStringLiteral("rollback")));
    // The failed draw left no winners in either table.
    QCOMPARE(winners(f.folder), 0);
    f.messages.clear();
    // Only the locked row has already returned to Start. The other rows still read Clear and need
    // one more click.
    if (Find(f.form).bsSkinButton1()->text() == Clear)
        Find(f.form).bsSkinButton1()->click();
    // Start, one tick and Draw. With two per draw, exactly two winners are recorded and no box
    // appears.
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(winners(f.folder), 2);
    QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
}

void RobustnessTest::unwritableFolderIsAnnouncedAtStart()
{
    FormFixture f(DrawSettings(0));
    // As on a read-only mount; see unrecordableDrawSaysWhyAndWritesNothing.
    runWhole(QStringLiteral("pragma query_only=1"));
    f.show();
    // Showing the window raises exactly one box, of the Plain kind rather than Error.
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("The program folder is read-only: winners cannot be recorded. Quit, copy the "
                                        "program folder to a place that can be written and start Quellmark from there.")});
    QCOMPARE(f.messages.requests().first().kind, MessageBoxes::Kind::Plain);
}

void RobustnessTest::secondCopyOnTheFolderIsRefused()
{
    ProgramFolder folder;
    MessageRecorder messages;
    // The claim returns the held QLockFile, whose file lies in the program folder.
    std::unique_ptr<QLockFile> first = ClaimProgramFolder(folder.path());
    QVERIFY(first);
    QVERIFY(first->isLocked());
    QVERIFY(QFile::exists(folder.file(QStringLiteral("quellmark.lock"))));
    QVERIFY(messages.texts().isEmpty());

    // A second claim by the same process fails. The box carries this process's id, since it holds
    // the first lock.
    QVERIFY(!ClaimProgramFolder(folder.path()));
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Quellmark is already running on this program folder (process %1). Only one "
                                        "copy may draw from it at a time: use the window that is open.")
                             .arg(QCoreApplication::applicationPid())});

    // Once the first copy has ended, the next one starts.
    first.reset();
    messages.clear();
    const std::unique_ptr<QLockFile> next = ClaimProgramFolder(folder.path());
    QVERIFY(next && next->isLocked());
    QVERIFY(messages.texts().isEmpty());
}

// QTEST_MAIN provides main, which runs every private slot in declaration order.
QTEST_MAIN(RobustnessTest)
#include "test_robustness.moc"
