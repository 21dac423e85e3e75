// The Options dialog: its pages, loading from prize.ini, previews, choosers, Apply with its
// questions and its one-step write, Cancel, F2, and the draw window taking the settings after.
#include "support/DrawWindowParts.h"
#include "support/HostileFile.h"
#include "support/AccessibleName.h"
#include "support/DrawData.h"
#include "support/FileBytes.h"
#include "support/ModalWindow.h"
#include "support/OptionsDialogFixture.h"

#include "common/Uglobal.h"
#include "entries/PhotoPage.h"
#include "platform/files/IniFile.h"
#include "platform/PictureBox.h"
#include "platform/files/TextEncoding.h"
#include "platform/skin/SkinLoader.h"
#include "settings/dialog/FontPage.h"
#include "settings/dialog/GeneralPage.h"
#include "settings/dialog/PhotoDisplaySettings.h"
#include "settings/dialog/RadioGroup.h"
#include "settings/dialog/TForm3.h"
#include "winners/TFormZB.h"
#include "winners/TFormZB1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using MessageBoxes::Answer;

namespace {

// Apply must show this exact warning when the custom background edit holds a path but a built-in
// background is selected. The test compares it character for character, spacing and punctuation
// included, so it has to match the dialog's text exactly.
const QString BackgroundQuestion = QStringLiteral(
    "You specify custom background picture,but not select custom,this will not take effect, continue?");
// Asked second, after the background question, when the roll music edit holds a path but the roll
// group is not on its Custom item.
const QString RollQuestion = QStringLiteral(
    "You specify custom roll background music,but not select custom,this will not take effect, continue?");
// Asked third and last, for the draw music edit and its group. A No to any earlier question means
// this one is never reached.
const QString DrawQuestion = QStringLiteral(
    "You specify custom draw background music,but not select custom,this will not take effect, continue?");

const char *const SoundFiles[] = {"drum1.wav", "roll.wav",   "music1.wav",  "bg5.wav",        "result.wav",
                                  "applause.wav", "konami.mp3", "gongxi.wav", "happy girl.mp3"};

// A draw window in its own program folder, some built-in sounds, and an Options dialog over it
// with a recording preview player.
struct OptionsFixture : OptionsDialogFixture
{
    // The settings text goes to the base fixture, and the sound folder is then filled. With the
    // default empty text there is no prize.ini afterwards, which
    // withoutFileControlsShowDesignValues checks before opening the dialog.
    explicit OptionsFixture(const QString &settings = QString()) : OptionsDialogFixture(settings)
    {
        // writeBytes into sound/ needs the folder to exist first, so it is made before the loop.
        QDir().mkpath(main.folder.file(QStringLiteral("sound")));
        for (const char *name : SoundFiles)
            writeBytes(main.folder.file(QStringLiteral("sound/") + QLatin1String(name)), "RIFF");
        // mine.mp3 sits at the top of the program folder. The custom-path tests point an edit at
        // it and expect a "play" call, while gone.mp3 is never written and so plays nothing.
        writeBytes(main.folder.file(QStringLiteral("mine.mp3")), "ID3");
    }

    // The dialog belongs to the fixture. Tests hold it by reference and never delete it
    // themselves.
    TForm3 &open() { return makeDialog(); }

    // This is the file the dialog reads when it opens and Apply writes, so tests use it both to
    // check that nothing was written and to read back the written keys.
    QString ini() const { return main.folder.file(QStringLiteral("prize.ini")); }
    // This builds the full path of a built-in sound, to compare with the "play <path>" strings the
    // preview player records.
    QString sound(const char *name) const { return main.folder.file(QStringLiteral("sound/") + QLatin1String(name)); }
};

QRadioButton *item(RadioGroup *group, int index)
{
    // The index counts the group's QRadioButton children in findChildren order. Tests rely on that
    // order being the item order, as the "Happy Girl" check at index 13 of the draw group shows.
    // The index must be below count().
    return group->findChildren<QRadioButton *>().at(index);
}

// What a control of the dialog shows, by its name.
QVariant controlValue(const TForm3 &d, const QString &name)
{
    // This maps a key used in the expectation tables to what its widget shows. Radio groups give
    // itemIndex() as an int, edits give their text, and check and group boxes give a bool, so one
    // loop can compare any row against the dialog.
    const GeneralPage &g = *d.General;
    const PhotoDisplaySettings &p = *d.PhotoSettings;
    if (name == QLatin1String("bsSkinEditTitle")) return g.bsSkinEditTitle->text();
    if (name == QLatin1String("bsSkinRadioGroup1")) return g.bsSkinRadioGroup1->itemIndex();
    if (name == QLatin1String("bsSkinRadioGroup2")) return g.bsSkinRadioGroup2->itemIndex();
    if (name == QLatin1String("bsSkinRadioGroup3")) return g.bsSkinRadioGroup3->itemIndex();
    if (name == QLatin1String("bsSkinRadioGroup4")) return g.bsSkinRadioGroup4->itemIndex();
    if (name == QLatin1String("bsSkinRadioGroup5")) return g.bsSkinRadioGroup5->itemIndex();
    if (name == QLatin1String("bsSkinEditBGP")) return g.bsSkinEditBGP->text();
    if (name == QLatin1String("bsSkinEdit1")) return g.bsSkinEdit1->text();
    if (name == QLatin1String("bsSkinEdit2")) return g.bsSkinEdit2->text();
    // The photo path edit lives on the Photos page itself, not on the PhotoSettings panel nested
    // inside it.
    if (name == QLatin1String("bsSkinEditPhotoPath")) return d.Photos->bsSkinEditPhotoPath->text();
    if (name == QLatin1String("bsSkinSpinEditPhotoNumber")) return p.bsSkinSpinEditPhotoNumber->value();
    if (name == QLatin1String("bsSkinCheckRadioBoxFullScreen")) return p.bsSkinCheckRadioBoxFullScreen->isChecked();
    if (name == QLatin1String("bsSkinGroupBoxShowWinner")) return p.bsSkinGroupBoxShowWinner->isChecked();
    if (name == QLatin1String("bsSkinEditCongratulation1")) return p.bsSkinEditCongratulation1->text();
    if (name == QLatin1String("bsSkinEditCongratution2")) return p.bsSkinEditCongratution2->text();
    if (name == QLatin1String("bsSkinCheckRadioBoxWinnerName")) return p.bsSkinCheckRadioBoxWinnerName->isChecked();
    if (name == QLatin1String("bsSkinCheckRadioBoxGrade")) return p.bsSkinCheckRadioBoxGrade->isChecked();
    // Font name and size are read from the sample label's QFont. The colour comes from
    // SampleFont().color as a plain int, so it compares with numbers such as 0x00ff00.
    if (name == QLatin1String("FontName")) return d.Fonts->bsSkinStdLabel12->font().family();
    if (name == QLatin1String("FontSize")) return d.Fonts->bsSkinStdLabel12->font().pointSize();
    if (name == QLatin1String("FontColor")) return d.Fonts->SampleFont().color;
    // qFatal does not return, so a misspelt key in a table aborts the run instead of silently
    // comparing an empty QVariant.
    qFatal("unknown control %s", qPrintable(name));
}

// These are the values shown when no prize.ini exists at all. They differ from the "absent keys"
// row, where a file holding only [prize] gives the caption "None", Arial, 60 and colour 0. The
// design values therefore survive only when there is no file.
QVariantMap designValues()
{
    return {{QStringLiteral("bsSkinEditTitle"), QString()},
            {QStringLiteral("bsSkinRadioGroup1"), 0},
            {QStringLiteral("bsSkinRadioGroup2"), 0},
            {QStringLiteral("bsSkinRadioGroup3"), 0},
            {QStringLiteral("bsSkinRadioGroup4"), 0},
            {QStringLiteral("bsSkinRadioGroup5"), 0},
            {QStringLiteral("bsSkinEditBGP"), QString()},
            {QStringLiteral("bsSkinEdit1"), QString()},
            {QStringLiteral("bsSkinEdit2"), QString()},
            {QStringLiteral("bsSkinEditPhotoPath"), QString()},
            {QStringLiteral("bsSkinSpinEditPhotoNumber"), 1},
            {QStringLiteral("bsSkinCheckRadioBoxFullScreen"), false},
            {QStringLiteral("bsSkinGroupBoxShowWinner"), true},
            {QStringLiteral("bsSkinEditCongratulation1"), QStringLiteral("Congratulations")},
            {QStringLiteral("bsSkinEditCongratution2"), QStringLiteral("Won")},
            {QStringLiteral("bsSkinCheckRadioBoxWinnerName"), true},
            {QStringLiteral("bsSkinCheckRadioBoxGrade"), true},
            {QStringLiteral("FontName"), QStringLiteral("黑体")},
            {QStringLiteral("FontSize"), 30},
            {QStringLiteral("FontColor"), 0x00ff00}};
}

// Files may grow no further than this for as long as it lives, so every write fails.
class FileSizeLimit
{
public:
    // Only the soft limit changes, so the destructor can lift it back to the saved value under the
    // unchanged hard limit. Every write that would take a file past the given size then fails.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default, writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process. Ignoring
        // it makes the write fail with an error the code under test can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The current limits are saved first so the destructor can restore them exactly.
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only rlim_cur is lowered; rlim_max keeps its old value.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restoring at scope end lets the same test click Apply again and see it succeed.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    // The limits in force before construction, zero-initialised until getrlimit fills them.
    rlimit m_old{};
};

}

// Each slot with a _data twin is driven by QtTest once per row that the twin adds.
class OptionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagesAndBarInTheirOrder();
    void withoutFileControlsShowDesignValues();
    void loadsControlsFromTheFile_data();
    void loadsControlsFromTheFile();
    void storedChoicesArePreviewedAsTheyAreSet_data();
    void storedChoicesArePreviewedAsTheyAreSet();
    void choosingMusicPreviewsIt_data();
    void choosingMusicPreviewsIt();
    void playSoundPreviewsTheCustomFile();
    void unusableCustomMusicPlaysNothing_data();
    void unusableCustomMusicPlaysNothing();
    void musicChoosersStartOnTheDesktop_data();
    void musicChoosersStartOnTheDesktop();
    void backgroundChooserFillsTheCustomEdit();
    void closingStopsThePreview_data();
    void closingStopsThePreview();
    void applyWritesEveryKeyInOrder();
    void applyAsksAboutUnusedCustomFiles_data();
    void applyAsksAboutUnusedCustomFiles();
    void cancelWritesNothing();
    void unwritableFileStaysAsItWasAndTheDialogOpen();
    void chineseFileStaysInItsEncodingThroughApply();
    void applyReskinsTheDialog();
    void fontDialogStartsFromTheSampleAndSetsIt();
    void f2OpensThePresetWindowOfTheModeInForce_data();
    void f2OpensThePresetWindowOfTheModeInForce();
    void importRunKeepsTheDialogOpen();
    void everyControlHasAnAccessibleName();
    void optionsCommandAppliesTheFileAfterApply_data();
    void optionsCommandAppliesTheFileAfterApply();
    void optionsCommandRereadsTheFileAfterCancel();
    void applyKeepsTheSelectedGradeWhileTheListHoldsIt_data();
    void applyKeepsTheSelectedGradeWhileTheListHoldsIt();
};

// This fixes the page order, the button texts and tooltips, the item counts and the minimum size
// of a freshly opened dialog.
void OptionsTest::pagesAndBarInTheirOrder()
{
    OptionsFixture f;
    TForm3 &d = f.open();
    QCOMPARE(d.windowTitle(), QStringLiteral("Options"));
    QStringList tabs;
    for (int i = 0; i < d.bsSkinPageControl1->count(); ++i)
        tabs.append(d.bsSkinPageControl1->tabText(i));
    QCOMPARE(tabs, QStringList({QStringLiteral("General Options"), QStringLiteral("Photo Options"),
                                QStringLiteral("Name or Number Options"), QStringLiteral("Font"),
                                QStringLiteral("Grade of Prizes")}));
    // The dialog opens on its first page, General Options.
    QCOMPARE(d.bsSkinPageControl1->currentIndex(), 0);
    // Tab 1 is the Photos page, and PhotoSettings sits inside it. This is why the tests reach the
    // photo options through d.PhotoSettings but the photo path through d.Photos.
    QCOMPARE(d.bsSkinPageControl1->widget(1), static_cast<QWidget *>(d.Photos));
    QVERIFY(d.Photos->isAncestorOf(d.PhotoSettings));
    QCOMPARE(d.bsSkinXFormButton1->text(), QStringLiteral("&Apply"));
    QCOMPARE(d.bsSkinXFormButton1->toolTip(), QStringLiteral("The settings you made will take effect."));
    QCOMPARE(d.bsSkinXFormButton2->text(), QStringLiteral("&Cancel"));
    QCOMPARE(d.bsSkinXFormButton2->toolTip(), QStringLiteral("The settings you make will not take effect."));
    // Each count includes its Custom item, and for music a None item after it. Background has 17
    // items with Custom at 16. Roll has 13, with Custom at 11 and None at 12. Draw has 16, with
    // Custom at 14 and None at 15. These are the indices the other tests click.
    QCOMPARE(d.General->bsSkinRadioGroup4->count(), 17);
    QCOMPARE(d.General->bsSkinRadioGroup3->count(), 13);
    QCOMPARE(d.General->bsSkinRadioGroup5->count(), 16);
    QCOMPARE(item(d.General->bsSkinRadioGroup2, 2)->text(), QStringLiteral("Blue Sky"));
    QCOMPARE(item(d.General->bsSkinRadioGroup5, 13)->text(), QStringLiteral("Happy Girl"));
    // The three long groups show no caption band.
    QCOMPARE(d.General->bsSkinRadioGroup4->title(), QString());
    // Unlike the three long groups, the mode group keeps its caption.
    QCOMPARE(d.General->bsSkinRadioGroup1->title(), QStringLiteral("Raffle Mode"));
    // Width and height are each checked as a lower bound, not an exact value.
    QVERIFY(d.width() >= 799 && d.height() >= 507);
}

// With no settings file the dialog must still open, show the design values, play no preview and
// raise no message.
void OptionsTest::withoutFileControlsShowDesignValues()
{
    OptionsFixture f;
    // This guards the precondition: the default fixture must not have created prize.ini.
    QVERIFY(!QFile::exists(f.ini()));
    TForm3 &d = f.open();
    const QVariantMap expected = designValues();
    // The key is passed as the failure message so a mismatch names the control at fault.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(controlValue(d, it.key()) == it.value(), qPrintable(it.key()));
    // Setting the design values at load time must not go through the preview path.
    QVERIFY(f.preview->calls.isEmpty());
    QVERIFY(f.main.messages.texts().isEmpty());
}

// Each row pairs a prize.ini text with the values some controls must then show. Only the keys
// listed in a row are checked.
void OptionsTest::loadsControlsFromTheFile_data()
{
    // The settings column holds the whole file text handed to the fixture.
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QVariantMap>("expected");

    // bgs1=11, bgs2=14 and bg=16 are the Custom items, so the stored paths appear in their edits.
    // The caption "  Annual Draw  " is shown trimmed. Skin feeds group 2, mode group 1, bgs1 the
    // roll group 3, bgs2 the draw group 5, and bg the background group 4.
    QTest::newRow("custom choices fill their edits")
        << QStringLiteral("[prize]\ncaption=  Annual Draw  \nbackground=/pics/stage.jpg\nPhotoPath=/photos\nSkin=4\n"
                          "mode=1\nBackGroundSound1=@DIR@mine.mp3\nBackGroundSound2=/music/win.mp3\nbgs1=11\n"
                          "bgs2=14\nbg=16\nFontColor=255\nFontSize=72\nFontName=DejaVu Serif\n"
                          "PhotoFullScreen=1\nPhotoNumber=5\n[ShowWinner]\nShow=false\nCongratution1=Bravo\n"
                          "Congratution2=wins\nShowWinnerName=false\nShowPrizeClass=true\n")
        << QVariantMap{{QStringLiteral("bsSkinEditTitle"), QStringLiteral("Annual Draw")},
                       {QStringLiteral("bsSkinRadioGroup1"), 1},
                       {QStringLiteral("bsSkinRadioGroup2"), 4},
                       {QStringLiteral("bsSkinRadioGroup3"), 11},
                       {QStringLiteral("bsSkinRadioGroup5"), 14},
                       {QStringLiteral("bsSkinRadioGroup4"), 16},
                       {QStringLiteral("bsSkinEditBGP"), QStringLiteral("/pics/stage.jpg")},
                       {QStringLiteral("bsSkinEdit1"), QStringLiteral("@DIR@mine.mp3")},
                       {QStringLiteral("bsSkinEdit2"), QStringLiteral("/music/win.mp3")},
                       {QStringLiteral("bsSkinEditPhotoPath"), QStringLiteral("/photos")},
                       {QStringLiteral("bsSkinSpinEditPhotoNumber"), 5},
                       {QStringLiteral("bsSkinCheckRadioBoxFullScreen"), true},
                       {QStringLiteral("bsSkinGroupBoxShowWinner"), false},
                       {QStringLiteral("bsSkinEditCongratulation1"), QStringLiteral("Bravo")},
                       {QStringLiteral("bsSkinEditCongratution2"), QStringLiteral("wins")},
                       {QStringLiteral("bsSkinCheckRadioBoxWinnerName"), false},
                       {QStringLiteral("bsSkinCheckRadioBoxGrade"), true},
                       {QStringLiteral("FontName"), QStringLiteral("DejaVu Serif")},
                       {QStringLiteral("FontSize"), 72},
                       {QStringLiteral("FontColor"), 255}};
    // The file holds all three paths, but with built-in indices (3, 5, 4) the edits stay empty. A
    // path is shown only when its Custom item is the stored choice.
    QTest::newRow("built-in choices leave the custom edits empty")
        << QStringLiteral("[prize]\nbackground=/pics/stage.jpg\nBackGroundSound1=/a.wav\nBackGroundSound2=/b.wav\n"
                          "bgs1=3\nbgs2=5\nbg=4\n")
        << QVariantMap{{QStringLiteral("bsSkinRadioGroup3"), 3},
                       {QStringLiteral("bsSkinRadioGroup5"), 5},
                       {QStringLiteral("bsSkinRadioGroup4"), 4},
                       {QStringLiteral("bsSkinEditBGP"), QString()},
                       {QStringLiteral("bsSkinEdit1"), QString()},
                       {QStringLiteral("bsSkinEdit2"), QString()}};
    // A file with only the section header gives these defaults, which are not the design values
    // used when the file is missing.
    QTest::newRow("absent keys give their defaults")
        << QStringLiteral("[prize]\n")
        << QVariantMap{{QStringLiteral("bsSkinEditTitle"), QStringLiteral("None")},
                       {QStringLiteral("bsSkinEditPhotoPath"), QStringLiteral("None")},
                       {QStringLiteral("bsSkinRadioGroup2"), 0},
                       {QStringLiteral("bsSkinSpinEditPhotoNumber"), 1},
                       {QStringLiteral("bsSkinGroupBoxShowWinner"), true},
                       {QStringLiteral("bsSkinEditCongratulation1"), QStringLiteral("Congratulations")},
                       {QStringLiteral("FontName"), QStringLiteral("Arial")},
                       {QStringLiteral("FontSize"), 60},
                       {QStringLiteral("FontColor"), 0}};
    // The section names differ in case from [prize] and [ShowWinner], yet the ShowWinner boxes
    // turn false, so the keys are still read. Non-numbers and the out-of-range indices 99 and -3
    // all select item 0. Unreadable font values give 0x00ff00 and 30. True, TRUE and yes all read
    // as false, while PhotoFullScreen=false still checks the box.
    QTest::newRow("hand-edited values")
        << QStringLiteral("[Prize]\nSkin=blue\nMODE=photo\nbgs1=loud\nbgs2=99\nbg=-3\nFontColor=red\n"
                          "FontSize=big\nPhotoFullScreen=false\nPhotoNumber=many\n[showwinner]\nShow=True\n"
                          "ShowWinnerName=TRUE\nShowPrizeClass=yes\n")
        << QVariantMap{{QStringLiteral("bsSkinRadioGroup2"), 0},
                       {QStringLiteral("bsSkinRadioGroup1"), 0},
                       {QStringLiteral("bsSkinRadioGroup3"), 0},
                       {QStringLiteral("bsSkinRadioGroup5"), 0},
                       {QStringLiteral("bsSkinRadioGroup4"), 0},
                       {QStringLiteral("FontColor"), 0x00ff00},
                       {QStringLiteral("FontSize"), 30},
                       {QStringLiteral("bsSkinCheckRadioBoxFullScreen"), true},
                       {QStringLiteral("bsSkinSpinEditPhotoNumber"), 1},
                       {QStringLiteral("bsSkinGroupBoxShowWinner"), false},
                       {QStringLiteral("bsSkinCheckRadioBoxWinnerName"), false},
                       {QStringLiteral("bsSkinCheckRadioBoxGrade"), false}};
}

// Only the keys present in the row are compared, so a row can check as few controls as it needs.
void OptionsTest::loadsControlsFromTheFile()
{
    QFETCH(QString, settings);
    QFETCH(QVariantMap, expected);
    // The fixture writes the row's settings before the dialog is opened.
    OptionsFixture f(settings);
    TForm3 &d = f.open();
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QVariant value = it.value();
        // Only string values go through substitution. @DIR@ becomes the per-test folder path,
        // which is joined straight onto file names. Ints and bools compare as they are.
        if (value.typeId() == QMetaType::QString)
            value = value.toString().replace(QStringLiteral("@DIR@"), f.main.folder.path());
        QCOMPARE(controlValue(d, it.key()), value);
    }
}

// Each row appends choices to a [prize] header and lists every call the recording preview player
// must have seen by the time the dialog has opened.
void OptionsTest::storedChoicesArePreviewedAsTheyAreSet_data()
{
    QTest::addColumn<QString>("choices");
    QTest::addColumn<QStringList>("calls");

    // The stored choices are previewed just as clicks would be, roll first. The roll sound plays,
    // then is stopped before the draw sound plays.
    QTest::newRow("roll first, then draw")
        << QStringLiteral("bgs1=3\nbgs2=5\n")
        << QStringList({QStringLiteral("play @DIR@sound/roll.wav"), QStringLiteral("stop"),
                        QStringLiteral("play @DIR@sound/konami.mp3")});
    // Item 0 of either group produces no call at all, not even a stop.
    QTest::newRow("first entries play nothing") << QStringLiteral("bgs1=0\nbgs2=0\n") << QStringList();
    // Roll index 12 is None and plays nothing. Only the draw sound, item 1, is recorded, with no
    // stop before it.
    QTest::newRow("None, then a draw sound")
        << QStringLiteral("bgs1=12\nbgs2=1\n") << QStringList({QStringLiteral("play @DIR@sound/applause.wav")});
    // Both Custom items are stored and mine.mp3 exists, yet nothing plays. When each group takes
    // its Custom item, its edit does not yet hold the path.
    QTest::newRow("custom paths come in only afterwards")
        << QStringLiteral("bgs1=11\nBackGroundSound1=@DIR@mine.mp3\nbgs2=14\nBackGroundSound2=@DIR@mine.mp3\n")
        << QStringList();
}

// The opening of the dialog is the only action, so every recorded call comes from loading.
void OptionsTest::storedChoicesArePreviewedAsTheyAreSet()
{
    QFETCH(QString, choices);
    QFETCH(QStringList, calls);
    OptionsFixture f(QStringLiteral("[prize]\n") + choices);
    f.open();
    // replaceInStrings changes the fetched list in place and returns it, so the expected list is
    // compared with @DIR@ already filled in.
    QCOMPARE(f.preview->calls, calls.replaceInStrings(QStringLiteral("@DIR@"), f.main.folder.path()));
}

// roll selects the roll group and edit 1, false the draw group and edit 2. custom, when set, names
// a file in the program folder to put in the edit first. An empty played means no call at all is
// expected.
void OptionsTest::choosingMusicPreviewsIt_data()
{
    QTest::addColumn<bool>("roll");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("played");

    // Roll item 4 maps to sound/music1.wav.
    QTest::newRow("roll music") << true << 4 << QString() << QStringLiteral("sound/music1.wav");
    QTest::newRow("roll custom") << true << 11 << QStringLiteral("mine.mp3") << QStringLiteral("mine.mp3");
    // gone.mp3 is never written, so choosing Custom with a missing file plays nothing.
    QTest::newRow("roll custom missing") << true << 11 << QStringLiteral("gone.mp3") << QString();
    // None plays nothing even while the custom edit names a playable file.
    QTest::newRow("roll none") << true << 12 << QStringLiteral("mine.mp3") << QString();
    QTest::newRow("draw music") << false << 13 << QString() << QStringLiteral("sound/happy girl.mp3");
    QTest::newRow("draw custom") << false << 14 << QStringLiteral("mine.mp3") << QStringLiteral("mine.mp3");
    QTest::newRow("draw none") << false << 15 << QStringLiteral("mine.mp3") << QString();
}

// The path goes into the edit before the click, so choosing Custom previews whatever the edit then
// holds.
void OptionsTest::choosingMusicPreviewsIt()
{
    QFETCH(bool, roll);
    QFETCH(int, index);
    QFETCH(QString, custom);
    QFETCH(QString, played);
    OptionsFixture f;
    TForm3 &d = f.open();
    QLineEdit *edit = roll ? d.General->bsSkinEdit1 : d.General->bsSkinEdit2;
    if (!custom.isEmpty())
        edit->setText(f.main.folder.file(custom));

    // The click on the chosen item triggers the preview.
    item(roll ? d.General->bsSkinRadioGroup3 : d.General->bsSkinRadioGroup5, index)->click();
    // The expected list is either empty or a single play of the full path.
    const QStringList expected = played.isEmpty() ? QStringList()
                                                  : QStringList{QStringLiteral("play ") + f.main.folder.file(played)};
    QCOMPARE(f.preview->calls, expected);
    // Clicking the choice already shown plays nothing again.
    item(roll ? d.General->bsSkinRadioGroup3 : d.General->bsSkinRadioGroup5, index)->click();
    // The list is unchanged, so the repeated click added no stop and no play.
    QCOMPARE(f.preview->calls, expected);
}

// Speed button 7 previews the draw custom edit and speed button 5 the roll custom edit, each
// playing its edit's path directly, whatever the group shows.
void OptionsTest::playSoundPreviewsTheCustomFile()
{
    OptionsFixture f;
    TForm3 &d = f.open();
    const QString mine = f.main.folder.file(QStringLiteral("mine.mp3"));
    d.General->bsSkinEdit2->setText(mine);
    d.General->bsSkinSpeedButton7->click();
    // The draw preview of mine.mp3 is recorded as a single play.
    QCOMPARE(f.preview->calls, QStringList{QStringLiteral("play ") + mine});

    // An empty custom path plays nothing and leaves the running preview alone.
    d.General->bsSkinSpeedButton5->click();
    // The empty roll edit leaves the list exactly as it was.
    QCOMPARE(f.preview->calls, QStringList{QStringLiteral("play ") + mine});
    QVERIFY(f.preview->isPlaying());

    // The roll edit now holds the same file the draw preview is already playing.
    d.General->bsSkinEdit1->setText(mine);
    d.General->bsSkinSpeedButton5->click();
    // A real preview first stops the running one, even when both name the same file, giving play,
    // stop, play.
    QCOMPARE(f.preview->calls,
             QStringList({QStringLiteral("play ") + mine, QStringLiteral("stop"), QStringLiteral("play ") + mine}));
}

void OptionsTest::unusableCustomMusicPlaysNothing_data()
{
    QTest::addColumn<QString>("kind");
    // Each kind is a path at custom.mp3 that exists or is named but cannot be played as a file.
    QTest::newRow("folder") << "folder";
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("broken link") << "broken link";
}

// Nothing playable at the custom path: the preview stays silent, says nothing, never waits on a
// pipe, and the running preview goes on.
void OptionsTest::unusableCustomMusicPlaysNothing()
{
    // kind selects which unusable entry layHostile lays at the path.
    QFETCH(QString, kind);
    OptionsFixture f;
    TForm3 &d = f.open();
    const QString path = f.main.folder.file(QStringLiteral("custom.mp3"));
    // The helper returns false when it could not lay the entry, and the test fails there.
    QVERIFY(layHostile(path, kind));
    // Draw item 1 starts a real preview so the test can see that it keeps running.
    item(d.General->bsSkinRadioGroup5, 1)->click();
    QVERIFY(f.preview->isPlaying());
    // This snapshot is what later steps must leave untouched. The message log is cleared so only
    // messages from the custom attempts count.
    const QStringList before = f.preview->calls;
    f.main.messages.clear();

    d.General->bsSkinEdit2->setText(path);
    // The play button and then the Custom item both try the unusable path, and neither may add a
    // call.
    d.General->bsSkinSpeedButton7->click();
    item(d.General->bsSkinRadioGroup5, 14)->click();
    QCOMPARE(f.preview->calls, before);
    QVERIFY(f.preview->isPlaying());
    QVERIFY(f.main.messages.texts().isEmpty());
}

// One row per music chooser: roll, then draw.
void OptionsTest::musicChoosersStartOnTheDesktop_data()
{
    QTest::addColumn<bool>("roll");
    QTest::newRow("roll") << true;
    QTest::newRow("draw") << false;
}

// Speed button 4 chooses the roll file and speed button 6 the draw file. Each opens an OpenFile
// request titled "Open file" on the desktop folder and writes the answer into its own edit.
void OptionsTest::musicChoosersStartOnTheDesktop()
{
    QFETCH(bool, roll);
    OptionsFixture f;
    TForm3 &d = f.open();
    QToolButton *chooser = roll ? d.General->bsSkinSpeedButton4 : d.General->bsSkinSpeedButton6;
    QLineEdit *edit = roll ? d.General->bsSkinEdit1 : d.General->bsSkinEdit2;
    QCOMPARE(chooser->toolTip(), QStringLiteral("Choose background music file"));

    // The scripted path is what the next file request returns.
    f.dialogs.answerPath(QStringLiteral("/music/mine.ogg"));
    chooser->click();
    // Exactly one request must have been made.
    QCOMPARE(f.dialogs.requests().size(), 1);
    const Dialogs::Request &request = f.dialogs.requests().first();
    QCOMPARE(request.kind, Dialogs::Kind::OpenFile);
    QCOMPARE(request.title, QStringLiteral("Open file"));
    QCOMPARE(request.folder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // The answered path goes into the edit exactly as returned.
    QCOMPARE(edit->text(), QStringLiteral("/music/mine.ogg"));
    // Choosing a file neither changes the choice nor plays it.
    QCOMPARE((roll ? d.General->bsSkinRadioGroup3 : d.General->bsSkinRadioGroup5)->itemIndex(), 0);
    // No call was recorded, so choosing a file played nothing.
    QVERIFY(f.preview->calls.isEmpty());

    // A second click must leave the edit holding the path already chosen.
    chooser->click();
    QCOMPARE(edit->text(), QStringLiteral("/music/mine.ogg"));
}

// The background chooser opens a picture request with five filters. The first is an "All" filter
// whose label uses ';' and whose pattern part uses spaces. The answer only fills the custom edit,
// and the group stays on item 0.
void OptionsTest::backgroundChooserFillsTheCustomEdit()
{
    OptionsFixture f;
    TForm3 &d = f.open();
    QCOMPARE(d.General->bsSkinSpeedButton1->toolTip(), QStringLiteral("Choose background"));
    f.dialogs.answerPath(QStringLiteral("/pics/stage.jpg"));
    d.General->bsSkinSpeedButton1->click();
    const Dialogs::Request &request = f.dialogs.requests().first();
    QCOMPARE(request.title, QStringLiteral("Open picture"));
    // Only the first and last of the five filters are checked in detail.
    QCOMPARE(request.filters.size(), 5);
    QVERIFY(request.filters.first().startsWith(QStringLiteral("All (*.jpg;*.bmp;*.emf;*.wmf)")));
    QVERIFY(request.filters.first().endsWith(QStringLiteral("(*.jpg *.bmp *.emf *.wmf)")));
    QVERIFY(request.filters.last().startsWith(QStringLiteral("Metafiles (*.jpg,*.wmf)")));
    // The chosen path fills the custom background edit.
    QCOMPARE(d.General->bsSkinEditBGP->text(), QStringLiteral("/pics/stage.jpg"));
    QCOMPARE(d.General->bsSkinRadioGroup4->itemIndex(), 0);
}

// These are the three ways the dialog can close without Apply.
void OptionsTest::closingStopsThePreview_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << QStringLiteral("cancel");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("window frame") << QStringLiteral("close");
}

// Every way of closing must reject the dialog, stop the preview with a final "stop" call and leave
// prize.ini unwritten.
void OptionsTest::closingStopsThePreview()
{
    QFETCH(QString, how);
    OptionsFixture f;
    TForm3 &d = f.open();
    // The dialog must be shown for Escape and close() to have a visible window to act on.
    d.show();
    // Roll item 3 starts a real preview of roll.wav, so stopping it can be observed.
    item(d.General->bsSkinRadioGroup3, 3)->click();
    QVERIFY(f.preview->isPlaying());

    if (how == QLatin1String("cancel"))
        d.bsSkinXFormButton2->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(d.General->bsSkinEditTitle, Qt::Key_Escape);
    else
        d.close();
    // The chosen close path has run by this point.
    QVERIFY(!d.isVisible());
    // Cancel, Escape and the window frame all end in Rejected.
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!f.preview->isPlaying());
    // The last recorded call must be the stop.
    QCOMPARE(f.preview->calls.last(), QStringLiteral("stop"));
    QVERIFY(!QFile::exists(f.ini()));
}

// Apply must write every key in a fixed order, starting from a fresh folder. It must also signal
// once that photos are stretched when full screen is on.
void OptionsTest::applyWritesEveryKeyInOrder()
{
    OptionsFixture f;
    TForm3 &d = f.open();
    // The spy counts photoStretchApplied from here on.
    QSignalSpy stretch(&d, &TForm3::photoStretchApplied);
    d.General->bsSkinEditTitle->setText(QStringLiteral("New Year's Draw"));
    d.General->bsSkinCheckRadioBoxCaptionBand->setChecked(true);
    item(d.General->bsSkinRadioGroup1, 1)->click();
    // Group 2 item 5 gives Skin=5.
    item(d.General->bsSkinRadioGroup2, 5)->click();
    // Background item 4 is written as the full path to background/red.jpg in the program folder.
    item(d.General->bsSkinRadioGroup4, 4)->click();
    // Roll item 12 is None, so bgs1=12 is written with an empty BackGroundSound1.
    item(d.General->bsSkinRadioGroup3, 12)->click();
    // The leading space is deliberate: the draw path is written as typed, space included.
    d.General->bsSkinEdit2->setText(QStringLiteral(" /music/win.mp3"));
    // Draw item 14 is Custom, so the edit's path is written to BackGroundSound2.
    item(d.General->bsSkinRadioGroup5, 14)->click();
    d.Photos->bsSkinEditPhotoPath->setText(QStringLiteral("/photos"));
    d.PhotoSettings->bsSkinSpinEditPhotoNumber->setValue(3);
    d.PhotoSettings->bsSkinCheckRadioBoxFullScreen->setChecked(true);
    d.PhotoSettings->bsSkinCheckRadioBoxWinnerName->setChecked(false);
    d.PhotoSettings->bsSkinEditCongratution2->setText(QStringLiteral("wins it"));

    // Apply's click handler runs here.
    d.bsSkinXFormButton1->click();
    // A successful Apply accepts the dialog.
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // No question is raised, since the only custom path belongs to a group that is on Custom.
    QVERIFY(f.main.messages.texts().isEmpty());
    // The folder path is spliced into the expected text at %1.
    const QString dir = f.main.folder.path();
    // The key is written as "Mode", while the reader in the hand-edited row also accepted "MODE".
    // FontColor=65280 is 0x00ff00 in decimal. The font keys keep the design values 30 and 黑体, and
    // ShowCaptionBand comes last in [prize].
    QCOMPARE(QString::fromUtf8(readBytes(f.ini())),
             QStringLiteral("[prize]\n"
                            "caption=New Year's Draw\n"
                            "background=%1background/red.jpg\n"
                            "PhotoPath=/photos\n"
                            "Skin=5\n"
                            "Mode=1\n"
                            "BackGroundSound1=\n"
                            "BackGroundSound2= /music/win.mp3\n"
                            "bgs1=12\n"
                            "bgs2=14\n"
                            "bg=4\n"
                            "FontColor=65280\n"
                            "FontSize=30\n"
                            "FontName=黑体\n"
                            "PhotoFullScreen=1\n"
                            "PhotoNumber=3\n"
                            "ShowCaptionBand=1\n"
                            "[ShowWinner]\n"
                            "Show=true\n"
                            "Congratution1=Congratulations\n"
                            "Congratution2=wins it\n"
                            "ShowWinnerName=false\n"
                            "ShowPrizeClass=true\n")
                 .arg(dir));
    // The signal must be emitted exactly once.
    QCOMPARE(stretch.count(), 1);
    // Full screen was checked, so the single emission carries true.
    QCOMPARE(stretch.first().first().toBool(), true);
}

// The three lists run in the order background, roll, draw. Answers are fed in order to the message
// boxes, and questions lists the boxes expected. Asking stops at the first No, which writes
// nothing and leaves the dialog open.
void OptionsTest::applyAsksAboutUnusedCustomFiles_data()
{
    // Custom paths, one per list slot.
    QTest::addColumn<QStringList>("customTexts");     // background, roll, draw
    // Item index for each group.
    QTest::addColumn<QList<int>>("choices");          // background, roll, draw
    // Scripted answers, fed in order.
    QTest::addColumn<QList<Answer>>("answers");
    // Texts of the boxes expected, in order.
    QTest::addColumn<QStringList>("questions");
    // Whether prize.ini must exist afterwards.
    QTest::addColumn<bool>("written");

    // Each of the three edits holds a path in these rows.
    const QStringList allThree = {QStringLiteral("/pics/a.jpg"), QStringLiteral("/a.wav"), QStringLiteral("/b.wav")};
    // Background item 4 is built in, and item 0 of each music group is built in, so every filled
    // edit is unused.
    const QList<int> builtIn = {4, 0, 0};
    // Three unused custom paths with three Yes answers raise all three questions and then write
    // the file.
    QTest::newRow("all three, all Yes") << allThree << builtIn << QList<Answer>{Answer::Yes, Answer::Yes, Answer::Yes}
                                        << QStringList({BackgroundQuestion, RollQuestion, DrawQuestion}) << true;
    // A No to the roll question stops before the draw question and writes nothing.
    QTest::newRow("No to the second") << allThree << builtIn << QList<Answer>{Answer::Yes, Answer::No}
                                      << QStringList({BackgroundQuestion, RollQuestion}) << false;
    // A No to the background question ends the asking at once.
    QTest::newRow("No to the first") << allThree << builtIn << QList<Answer>{Answer::No}
                                     << QStringList({BackgroundQuestion}) << false;
    // A No to the last question still blocks the write after two Yes answers.
    QTest::newRow("No to the third") << allThree << builtIn << QList<Answer>{Answer::Yes, Answer::Yes, Answer::No}
                                     << QStringList({BackgroundQuestion, RollQuestion, DrawQuestion}) << false;
    // Only the draw path is filled, so only its question appears. A box closed without Yes or No
    // counts as going on.
    QTest::newRow("a dismissed box goes on") << QStringList({QString(), QString(), QStringLiteral("/b.wav")})
                                             << builtIn << QList<Answer>{Answer::Dismissed}
                                             << QStringList({DrawQuestion}) << true;
    // With all three groups on Custom, the paths are used and nothing is asked.
    QTest::newRow("Custom chosen asks nothing") << allThree << QList<int>{16, 11, 14} << QList<Answer>()
                                                << QStringList() << true;
    // Empty paths under Custom are also accepted without a question.
    QTest::newRow("Custom with empty paths") << QStringList({QString(), QString(), QString()})
                                             << QList<int>{16, 11, 14} << QList<Answer>() << QStringList() << true;
    // Paths of only spaces or tabs count as empty, so nothing is asked.
    QTest::newRow("blanks are no path") << QStringList({QStringLiteral("  "), QStringLiteral("\t"), QString()})
                                        << builtIn << QList<Answer>() << QStringList() << true;
}

// The dialog is set up through setItemIndex rather than clicks, then Apply is clicked once with
// the scripted answers in place.
void OptionsTest::applyAsksAboutUnusedCustomFiles()
{
    QFETCH(QStringList, customTexts);
    QFETCH(QList<int>, choices);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, written);
    OptionsFixture f;
    TForm3 &d = f.open();
    // The dialog is shown so that d.isVisible() can tell "stayed open" from "closed by Apply".
    d.show();
    const QList<QLineEdit *> edits = {d.General->bsSkinEditBGP, d.General->bsSkinEdit1, d.General->bsSkinEdit2};
    const QList<RadioGroup *> groups = {d.General->bsSkinRadioGroup4, d.General->bsSkinRadioGroup3,
                                        d.General->bsSkinRadioGroup5};
    // Edit i and group i belong to the same choice, following the background, roll, draw order of
    // the row.
    for (int i = 0; i < 3; ++i) {
        edits[i]->setText(customTexts[i]);
        groups[i]->setItemIndex(choices[i]);
    }
    // The answers are scripted before the click so each box takes the next one.
    f.main.messages.scriptAnswers(answers);

    d.bsSkinXFormButton1->click();
    // Asking stops at the first No, so the recorded texts are exactly the questions reached.
    QCOMPARE(f.main.messages.texts(), questions);
    // Every box must be a Yes/No warning.
    for (const MessageBoxes::Request &request : f.main.messages.requests()) {
        QCOMPARE(request.kind, MessageBoxes::Kind::Warning);
        QCOMPARE(request.buttons, MessageBoxes::Buttons::YesNo);
    }
    // The file is written exactly when the dialog closes.
    QCOMPARE(QFile::exists(f.ini()), written);
    QCOMPARE(d.isVisible(), !written);
    // Rows that end in a No have nothing further to read back.
    if (!written)
        return;
    const IniFile ini(f.ini());
    // The written background is read back for comparison.
    const QString background = ini.readString(QStringLiteral("prize"), QStringLiteral("background"), QString());
    // With Custom (16) the trimmed edit text is written, so the empty paths row writes an empty
    // background. With built-in item 4 the red.jpg path is written instead.
    QCOMPARE(background, choices[0] == 16 ? customTexts[0].trimmed()
                                          : f.main.folder.file(QStringLiteral("background/red.jpg")));
}

// Cancel after edits must leave the file byte for byte as it was and emit no stretch signal.
void OptionsTest::cancelWritesNothing()
{
    OptionsFixture f(DrawSettings(0));
    // The raw bytes are kept so that even formatting or encoding changes would be caught.
    const QByteArray before = readBytes(f.ini());
    TForm3 &d = f.open();
    QSignalSpy stretch(&d, &TForm3::photoStretchApplied);
    d.General->bsSkinEditTitle->setText(QStringLiteral("Changed"));
    d.PhotoSettings->bsSkinCheckRadioBoxFullScreen->setChecked(true);
    d.bsSkinXFormButton2->click();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(readBytes(f.ini()), before);
    // Cancel emits no stretch signal.
    QCOMPARE(stretch.count(), 0);
}

// Apply under a 64-byte file size limit must fail with an error box, leave prize.ini's bytes
// unchanged, leave no other prize.ini* file behind and keep the dialog open. Once the limit is
// lifted, Apply succeeds.
void OptionsTest::unwritableFileStaysAsItWasAndTheDialogOpen()
{
    OptionsFixture f(DrawSettings(0));
    const QByteArray before = readBytes(f.ini());
    TForm3 &d = f.open();
    d.show();
    QSignalSpy stretch(&d, &TForm3::photoStretchApplied);
    // The long caption makes the new file content larger than the limit allows.
    d.General->bsSkinEditTitle->setText(QStringLiteral("A caption long enough to need more room than is left"));
    d.PhotoSettings->bsSkinCheckRadioBoxFullScreen->setChecked(true);
    {
        // The limit lives only inside this block, so it is lifted again before the checks and the
        // second Apply.
        FileSizeLimit limit(64);
        d.bsSkinXFormButton1->click();
    }
    // The error text names the full path of the file.
    QCOMPARE(f.main.messages.texts(), QStringList{QStringLiteral("Unable to write to ") + f.ini()});
    // The message box is an error box.
    QCOMPARE(f.main.messages.requests().first().kind, MessageBoxes::Kind::Error);
    // The existing file is unchanged.
    QCOMPARE(readBytes(f.ini()), before);
    // Matching prize.ini* finds only the original file, so the failed write left no extra copy
    // beside it.
    QCOMPARE(QDir(f.main.folder.path()).entryList({QStringLiteral("prize.ini*")}, QDir::Files),
             QStringList{QStringLiteral("prize.ini")});
    // The dialog stays open after the failed write.
    QVERIFY(d.isVisible());
    // A failed Apply emits no stretch signal.
    QCOMPARE(stretch.count(), 0);

    // Once the file can be written again, Apply goes through.
    d.bsSkinXFormButton1->click();
    QVERIFY(!d.isVisible());
    // The caption typed before the failed Apply is still in the edit and is now written.
    QCOMPARE(IniFile(f.ini()).readString(QStringLiteral("prize"), QStringLiteral("caption"), QString()),
             QStringLiteral("A caption long enough to need more room than is left"));
}

void OptionsTest::chineseFileStaysInItsEncodingThroughApply()
{
    OptionsFixture f;
    // Only the caption is Chinese: once it is replaced by plain letters, nothing else in the
    // file would tell how it was encoded.
    writeBytes(f.ini(), QStringEncoder("GB18030").encode(QStringLiteral("[prize]\r\ncaption=抽奖晚会\r\nMode=0\r\n")));
    // Opening the dialog decodes the GB18030 file, so the caption appears as Chinese text.
    TForm3 &d = f.open();
    QCOMPARE(d.General->bsSkinEditTitle->text(), QStringLiteral("抽奖晚会"));

    d.General->bsSkinEditTitle->setText(QStringLiteral("Lucky Draw"));
    // New Chinese text is written in the same pass as the plain caption, so it too must come out
    // in GB18030.
    d.PhotoSettings->bsSkinEditCongratulation1->setText(QStringLiteral("恭喜"));
    d.PhotoSettings->bsSkinEditCongratution2->setText(QStringLiteral("中奖"));
    d.bsSkinXFormButton1->click();

    // The raw bytes are read back after Apply.
    const QByteArray bytes = readBytes(f.ini());
    const DecodedText decoded = DecodeText(bytes);
    // The encoding is detected again from the written bytes.
    QCOMPARE(decoded.encoding, TextEncoding::Gb18030);
    // Existing keys stay in place with CRLF line ends, and keys the file lacked, such as
    // background, follow after them.
    QVERIFY(decoded.text.startsWith(QStringLiteral("[prize]\r\ncaption=Lucky Draw\r\nMode=0\r\nbackground=")));
    // The new [ShowWinner] section keeps the CRLF line ends.
    QVERIFY(decoded.text.contains(QStringLiteral("\r\n[ShowWinner]\r\nShow=true\r\nCongratution1=恭喜\r\n"
                                                 "Congratution2=中奖\r\n")));
    // Re-encoding the decoded text gives back the exact bytes, so every part of the file, old and
    // new, is GB18030.
    QCOMPARE(bytes, QStringEncoder("GB18030").encode(decoded.text));

    // A second fixture in its own folder reopens the written bytes, checking that they load as
    // well as decode.
    OptionsFixture again;
    writeBytes(again.ini(), bytes);
    TForm3 &reopened = again.open();
    QCOMPARE(reopened.PhotoSettings->bsSkinEditCongratulation1->text(), QStringLiteral("恭喜"));
    QCOMPARE(reopened.General->bsSkinEditTitle->text(), QStringLiteral("Lucky Draw"));
}

// Applying a new skin must restyle the dialog at once and record the index under Skin.
void OptionsTest::applyReskinsTheDialog()
{
    OptionsFixture f(DrawSettings(0));
    // The skins folder is copied into the program folder so the chosen skin file exists.
    f.main.folder.copyShipped(QStringLiteral("skins"));
    TForm3 &d = f.open();
    // Item 2 of the skin group resolves to skins/Clouds/skin.ini, as the next checks require.
    item(d.General->bsSkinRadioGroup2, 2)->click();
    d.bsSkinXFormButton1->click();
    // SkinFile is the shared setting Apply updates.
    QCOMPARE(SkinFile, f.main.folder.file(QStringLiteral("skins/Clouds/skin.ini")));
    // The dialog's style sheet must be non-empty.
    QVERIFY(!d.styleSheet().isEmpty());
    // The dialog's style sheet must equal what the loader builds for that file.
    QCOMPARE(d.styleSheet(), SkinLoader::styleSheetFor(SkinFile));
    QCOMPARE(IniFile(f.ini()).readString(QStringLiteral("prize"), QStringLiteral("Skin"), QString()),
             QStringLiteral("2"));
}

// The Font button opens a ChooseFont request seeded from the sample label, and a chosen font
// replaces the sample. A cancelled request changes nothing, and Apply writes the sample's name,
// size and colour.
void OptionsTest::fontDialogStartsFromTheSampleAndSetsIt()
{
    // The file sets the font the sample starts from.
    OptionsFixture f(QStringLiteral("[prize]\nFontName=DejaVu Sans\nFontSize=20\nFontColor=255\n"));
    TForm3 &d = f.open();
    QCOMPARE(d.Fonts->bsSkinStdLabel12->text(), QStringLiteral("Draw text"));
    QCOMPARE(d.Fonts->bsSkinButton6->text(), QStringLiteral("&Font"));

    // The font list names a face with its foundry where two foundries share it.
    QFont chosen(QStringLiteral("DejaVu Serif [PfEd]"));
    // The size and weight are set so the sample's later values can be checked against the chosen
    // font.
    chosen.setPointSize(33);
    chosen.setBold(true);
    // The first reply picks the font with colour 0x123456. The second, std::nullopt, stands for
    // the user cancelling.
    f.dialogs.scriptReplies({Dialogs::Reply{{}, {chosen, 0x123456}}, std::nullopt});
    d.Fonts->bsSkinButton6->click();
    // The request is copied before the second click adds another.
    const Dialogs::Request first = f.dialogs.requests().at(0);
    QCOMPARE(first.kind, Dialogs::Kind::ChooseFont);
    QCOMPARE(first.title, QStringLiteral("Font"));
    // The first request starts from the sample as loaded from the file.
    QCOMPARE(first.font.font.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(first.font.font.pointSize(), 20);
    QCOMPARE(first.font.color, 255);

    const QFont sample = d.Fonts->bsSkinStdLabel12->font();
    // The family keeps no foundry suffix: "DejaVu Serif [PfEd]" ends up as "DejaVu Serif".
    QCOMPARE(sample.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(sample.pointSize(), 33);
    QVERIFY(sample.bold());
    QCOMPARE(d.Fonts->SampleFont().color, 0x123456);
    // The colour's low byte is read as red. 0x123456 gives red 0x56, green 0x34 and blue 0x12, so
    // the style sheet shows #563412, and FontColor=255 would be pure red.
    QVERIFY(d.Fonts->bsSkinStdLabel12->styleSheet().contains(QStringLiteral("#563412")));

    // Cancelled, the dialog changes nothing; it started from the font it gave last.
    d.Fonts->bsSkinButton6->click();
    // The second request starts from the font the first reply gave, not from the file.
    QCOMPARE(f.dialogs.requests().at(1).font.font.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(d.Fonts->bsSkinStdLabel12->font().pointSize(), 33);

    // Apply writes the sample's values.
    d.bsSkinXFormButton1->click();
    const IniFile ini(f.ini());
    // The colour is stored as a decimal number: 0x123456 is written as 1193046.
    QCOMPARE(ini.readString(QStringLiteral("prize"), QStringLiteral("FontColor"), QString()),
             QString::number(0x123456));
    QCOMPARE(ini.readString(QStringLiteral("prize"), QStringLiteral("FontSize"), QString()), QStringLiteral("33"));
    QCOMPARE(ini.readString(QStringLiteral("prize"), QStringLiteral("FontName"), QString()),
             QStringLiteral("DejaVu Serif"));
}

// Mode 0 opens TFormZB and mode 1 opens TFormZB1. Modifier keys must not change which window F2
// opens.
void OptionsTest::f2OpensThePresetWindowOfTheModeInForce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QByteArray>("window");
    QTest::newRow("photo mode") << 0 << Qt::KeyboardModifiers() << QByteArray("TFormZB");
    QTest::newRow("name mode") << 1 << Qt::KeyboardModifiers() << QByteArray("TFormZB1");
    QTest::newRow("with Shift and Ctrl") << 1 << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)
                                         << QByteArray("TFormZB1");
}

// F2 on a focused control must open the preset window for the mode in the applied settings, owned
// by this dialog, while other keys still type into that control.
void OptionsTest::f2OpensThePresetWindowOfTheModeInForce()
{
    QFETCH(int, mode);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QByteArray, window);
    OptionsFixture f(DrawSettings(mode));
    TForm3 &d = f.open();
    d.show();
    // The mode chosen on the page but not applied does not count.
    item(d.General->bsSkinRadioGroup1, 1 - mode)->click();

    QByteArray opened;
    QWidget *owner = nullptr;
    // The handler runs when the modal window appears. It records the window's class and parent,
    // then rejects it so the F2 handling returns to the test.
    onModal([&](QWidget *modal) {
        opened = modal->metaObject()->className();
        owner = modal->parentWidget();
        static_cast<QDialog *>(modal)->reject();
    });
    // F2 is sent to the title edit, so it reaches the dialog even while a control has focus.
    QTest::keyClick(d.General->bsSkinEditTitle, Qt::Key_F2, modifiers);
    QCOMPARE(opened, window);
    // The preset window must be parented to this dialog.
    QCOMPARE(owner, static_cast<QWidget *>(&d));
    // The dialog stays open after the preset window is closed.
    QVERIFY(d.isVisible());

    // Other keys still reach the focused control.
    QTest::keyClicks(d.General->bsSkinEditTitle, QStringLiteral("ab"));
    // The typed letters reach the title edit.
    QVERIFY(d.General->bsSkinEditTitle->text().endsWith(QStringLiteral("ab")));
}

// While an import runs, both buttons are disabled, and calling their click handlers directly,
// pressing Escape or calling close() must all leave the dialog open and the file unwritten.
void OptionsTest::importRunKeepsTheDialogOpen()
{
    OptionsFixture f;
    TForm3 &d = f.open();
    d.show();
    // The signal is emitted by hand to enter the running state without a real import.
    Q_EMIT d.Photos->importRunningChanged(true);
    QVERIFY(!d.bsSkinXFormButton1->isEnabled());
    QVERIFY(!d.bsSkinXFormButton2->isEnabled());
    // The handlers are called directly to prove they refuse even when the disabled buttons are
    // bypassed.
    d.bsSkinXFormButton1Click();
    d.bsSkinXFormButton2Click();
    QTest::keyClick(d.General->bsSkinEditTitle, Qt::Key_Escape);
    d.close();
    // The dialog is still visible after all four attempts.
    QVERIFY(d.isVisible());
    QVERIFY(!QFile::exists(f.ini()));

    // When the run ends, the buttons work again and Cancel closes the dialog.
    Q_EMIT d.Photos->importRunningChanged(false);
    QVERIFY(d.bsSkinXFormButton1->isEnabled());
    d.bsSkinXFormButton2->click();
    QVERIFY(!d.isVisible());
}

// Every button, edit, spin box and group box on three of the pages, plus Apply and Cancel, must
// have a non-empty accessible name. Some names are checked exactly, and the tab names must match
// the tab texts.
void OptionsTest::everyControlHasAnAccessibleName()
{
    OptionsFixture f;
    TForm3 &d = f.open();
    d.show();

    QList<QWidget *> controls;
    // Only these three pages are scanned.
    for (QWidget *page : {static_cast<QWidget *>(d.General), static_cast<QWidget *>(d.Fonts),
                          static_cast<QWidget *>(d.PhotoSettings)}) {
        // findChildren reaches nested widgets too, not only direct children.
        for (QWidget *child : page->findChildren<QWidget *>()) {
            // A spin box's own editor is named through its spin box.
            if (qobject_cast<QAbstractSpinBox *>(child->parentWidget()))
                continue;
            // Only these kinds of control count.
            if (qobject_cast<QAbstractButton *>(child) || qobject_cast<QLineEdit *>(child)
                || qobject_cast<QAbstractSpinBox *>(child) || qobject_cast<QGroupBox *>(child))
                controls.append(child);
        }
    }
    // Apply and Cancel sit outside the pages, so they are added by hand.
    controls << d.bsSkinXFormButton1 << d.bsSkinXFormButton2;
    for (QWidget *control : controls)
        QVERIFY2(!accessibleName(control).isEmpty(), control->metaObject()->className());

    // Exact names, including the double space in "Raffle  Caption" and the plus signs around
    // "Winner's name".
    const QList<std::pair<QWidget *, QString>> spotChecks = {
        {d.General->bsSkinEditTitle, QStringLiteral("Raffle  Caption")},
        {d.General->bsSkinEditBGP, QStringLiteral("Custom background image")},
        {d.General->bsSkinEdit1, QStringLiteral("Custom Background Music")},
        {d.General->bsSkinRadioGroup3, QStringLiteral("Roll Background Music")},
        {d.General->bsSkinSpeedButton5, QStringLiteral("Play sound")},
        {d.Fonts->bsSkinButton6, QStringLiteral("Font")},
        {d.bsSkinXFormButton1, QStringLiteral("Apply")},
        {d.PhotoSettings->bsSkinCheckRadioBoxWinnerName, QStringLiteral("+Winner's name+")},
        {d.PhotoSettings->bsSkinGroupBoxShowWinner, QStringLiteral("To display the names of the winner")},
    };
    for (const auto &[control, name] : spotChecks)
        QCOMPARE(accessibleName(control), name);

    // The tab bar's accessible interface must exist.
    QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(d.bsSkinPageControl1->tabBar());
    QVERIFY(tabs);
    QStringList tabNames;
    // Keeping only PageTab children leaves out any other children the tab bar exposes, such as
    // scroll buttons.
    for (int i = 0; i < tabs->childCount(); ++i) {
        if (tabs->child(i)->role() == QAccessible::PageTab)
            tabNames.append(tabs->child(i)->text(QAccessible::Name));
    }
    QCOMPARE(tabNames, QStringList({QStringLiteral("General Options"), QStringLiteral("Photo Options"),
                                    QStringLiteral("Name or Number Options"), QStringLiteral("Font"),
                                    QStringLiteral("Grade of Prizes")}));
}

// photoNumber is the count applied in the dialog. rangeTop is the maximum of the draw window's
// spin box afterwards, and visibleSlots is how many of its six photo slots are shown.
void OptionsTest::optionsCommandAppliesTheFileAfterApply_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("photoNumber");
    QTest::addColumn<int>("rangeTop");
    QTest::addColumn<int>("visibleSlots");

    // In photo mode with two photos, the range tops out at 6 and two slots are shown.
    QTest::newRow("photo mode, two photos") << 0 << 2 << 6 << 2;
    // In photo mode with five photos, the range still tops out at 6, and all six slots are shown.
    QTest::newRow("photo mode, five photos") << 0 << 5 << 6 << 6;
    // In name mode, the range tops out at 100 and two slots are shown.
    QTest::newRow("name mode") << 1 << 2 << 100 << 2;
}

// The Options command on the draw window opens the dialog without a parent. After Apply the window
// takes the caption, mode, photo count, skin, the new grade list and photo stretching, with the
// stretching already in place before the dialog returns.
void OptionsTest::optionsCommandAppliesTheFileAfterApply()
{
    QFETCH(int, mode);
    QFETCH(int, photoNumber);
    QFETCH(int, rangeTop);
    QFETCH(int, visibleSlots);
    // The file starts in the other mode, so the row's mode is a real change when applied.
    OptionsFixture f(DrawSettings(1 - mode, 1));
    // The skins are copied so the chosen skin file exists.
    f.main.folder.copyShipped(QStringLiteral("skins"));
    // The factory gives the dialog a recording preview player instead of a real one.
    f.main.form->SetPreviewPlayerFactory([] { return new FakePlayer; });
    f.main.show();
    // The baseline: slot 1 starts proportional, not stretched.
    QVERIFY(Find(f.main.form).Slot(1)->proportional());
    // The grade count is noted to check for exactly one new grade afterwards.
    const int gradesBefore = Find(f.main.form).bsSkinComboBox1()->count();

    bool stretchedWhileOpen = false;
    // This handler runs inside the command while the dialog is modal.
    onModal([&](QWidget *modal) {
        auto *d = qobject_cast<TForm3 *>(modal);
        QVERIFY(d);
        // The dialog opened by the command has no parent.
        QVERIFY(!d->parentWidget());
        d->General->bsSkinEditTitle->setText(QStringLiteral("Grand Draw"));
        item(d->General->bsSkinRadioGroup1, mode)->click();
        item(d->General->bsSkinRadioGroup2, 4)->click();
        d->PhotoSettings->bsSkinSpinEditPhotoNumber->setValue(photoNumber);
        d->PhotoSettings->bsSkinCheckRadioBoxFullScreen->setChecked(true);
        // The grade is inserted into the database while the dialog is open, so Apply has to reload
        // the list.
        f.main.folder.sql(QStringLiteral("insert into jxmc(name) values('Door Prize')"));
        d->bsSkinXFormButton1->click();
        // This is read before the handler returns, proving the stretch reached the draw window
        // while the dialog was still open.
        stretchedWhileOpen = f.main.form->WindowSettings().StretchPhotos && !Find(f.main.form).Slot(1)->proportional();
    });
    // Triggering the action runs the handler above and returns once the dialog has closed.
    Find(f.main.form).ActionOption()->trigger();

    TForm1 &form = *f.main.form;
    QVERIFY(stretchedWhileOpen);
    QCOMPARE(form.Caption(), QStringLiteral("Grand Draw"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Grand Draw"));
    // DrawMode and PhotoCount are the shared settings Apply updates.
    QCOMPARE(DrawMode, mode);
    QCOMPARE(PhotoCount, photoNumber);
    // The draw takes the mode and the photo count applied.
    QCOMPARE(form.session().mode(), mode == 1 ? DrawSession::Mode::Names : DrawSession::Mode::Photos);
    QCOMPARE(form.session().photoCount(), photoNumber);
    // Skin item 4 resolves to skins/Futura.
    QCOMPARE(SkinFile, f.main.folder.file(QStringLiteral("skins/Futura/skin.ini")));
    QCOMPARE(form.styleSheet(), SkinLoader::styleSheetFor(SkinFile));
    // The new grade is appended at the end of the list.
    QCOMPARE(Find(form).bsSkinComboBox1()->count(), gradesBefore + 1);
    QCOMPARE(Find(form).bsSkinComboBox1()->itemText(gradesBefore), QStringLiteral("Door Prize"));
    // The selection stays on index 0.
    QCOMPARE(Find(form).bsSkinComboBox1()->currentIndex(), 0);
    QCOMPARE(int(Find(form).RxSpinEdit1()->maximum()), rangeTop);
    QCOMPARE(int(Find(form).RxSpinEdit1()->minimum()), 1);
    QVERIFY(Find(form).RxSpinEdit1()->isEnabled());
    // Only photo mode checks the spin box's value.
    if (mode == 0)
        QCOMPARE(int(Find(form).RxSpinEdit1()->value()), photoNumber);
    // Unhidden slots among the six are counted.
    int shown = 0;
    for (int slot = 1; slot <= 6; ++slot)
        shown += Find(form).Slot(slot)->isHidden() ? 0 : 1;
    QCOMPARE(shown, visibleSlots);
    // The window settings keep the stretch after the dialog is gone.
    QVERIFY(form.WindowSettings().StretchPhotos);
    QVERIFY(!Find(form).Slot(1)->proportional());
    QVERIFY(f.main.messages.texts().isEmpty());
}

// Cancel through the Options command must leave the file as it was and reload the window from it.
// The caption returns to the file's "Test Show", the grade selection to index 0, and looping
// stops.
void OptionsTest::optionsCommandRereadsTheFileAfterCancel()
{
    OptionsFixture f(DrawSettings(0));
    FakePlayer *preview = nullptr;
    // The factory hands the player it creates to the test, so the dialog's preview can be
    // inspected.
    f.main.form->SetPreviewPlayerFactory([&preview] { return preview = new FakePlayer; });
    f.main.show();
    // The caption, grade and looping sound are changed so their reset can be seen.
    f.main.form->SetCaption(QStringLiteral("Ann\rBob"));
    Find(f.main.form).bsSkinComboBox1()->setCurrentIndex(1);
    // A roll started by the Space key plays on the streaming output; the command stops it.
    f.main.form->PlaySound(f.main.folder.file(QStringLiteral("roll.wav")), true);
    // The streaming output is playing before the command.
    QVERIFY(f.main.stream->isPlaying());

    // The file's bytes are kept for comparison after the command.
    const QByteArray before = readBytes(f.ini());
    onModal([&](QWidget *modal) {
        // The command has already stopped the streaming sound when the dialog appears.
        QVERIFY(!f.main.stream->isPlaying());
        auto *d = qobject_cast<TForm3 *>(modal);
        QVERIFY(d);
        // The dialog's preview player is the one the factory made.
        QCOMPARE(d->MediaPlayer3, static_cast<AudioPlayer *>(preview));
        // Snapshots of the window's two outputs, to check that the previews leave them alone.
        const QStringList mediaCalls = f.main.media->calls;
        const QStringList streamCalls = f.main.stream->calls;
        // Previews sound on the dialog's own player only.
        item(d->General->bsSkinRadioGroup5, 12)->click();
        // Draw item 12 plays gongxi.wav.
        QCOMPARE(preview->calls, QStringList{QStringLiteral("play ") + f.sound("gongxi.wav")});
        QCOMPARE(f.main.media->calls, mediaCalls);
        QCOMPARE(f.main.stream->calls, streamCalls);
        d->General->bsSkinEditTitle->setText(QStringLiteral("Not kept"));
        d->bsSkinXFormButton2->click();
        // Cancel stops the preview.
        QVERIFY(!preview->isPlaying());
    });
    // Triggering the action runs the handler above, which cancels the dialog.
    Find(f.main.form).ActionOption()->trigger();

    QCOMPARE(readBytes(f.ini()), before);
    // The caption comes back from the file.
    QCOMPARE(f.main.form->Caption(), QStringLiteral("Test Show"));
    QCOMPARE(Find(f.main.form).bsSkinComboBox1()->currentIndex(), 0);
    // Looping is off again after the command.
    QVERIFY(!f.main.form->LoopSound());
}

// Each row changes the grade table while the dialog is open. kept is the grade the window's box
// must show after Apply. Adding or deleting another grade keeps Second Prize, while deleting it
// falls back to First Prize.
void OptionsTest::applyKeepsTheSelectedGradeWhileTheListHoldsIt_data()
{
    // change is an SQL statement, and empty means no change.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("kept");
    QTest::newRow("nothing changed") << QString() << QStringLiteral("Second Prize");
    QTest::newRow("a grade added before it") << QStringLiteral("insert into jxmc(name) values('Door Prize')")
                                             << QStringLiteral("Second Prize");
    QTest::newRow("another grade deleted") << QStringLiteral("delete from jxmc where name='First Prize'")
                                           << QStringLiteral("Second Prize");
    QTest::newRow("the grade deleted") << QStringLiteral("delete from jxmc where name='Second Prize'")
                                       << QStringLiteral("First Prize");
}

// Apply keeps the window's selected grade while it is still in the reloaded list. A following draw
// then records the grade shown.
void OptionsTest::applyKeepsTheSelectedGradeWhileTheListHoldsIt()
{
    QFETCH(QString, change);
    QFETCH(QString, kept);
    OptionsFixture f(DrawSettings(0));
    f.main.form->SetPreviewPlayerFactory([] { return new FakePlayer; });
    f.main.show();
    QComboBox *grades = Find(f.main.form).bsSkinComboBox1();
    // Second Prize is selected by its text, wherever it sits in the list.
    grades->setCurrentIndex(grades->findText(QStringLiteral("Second Prize")));
    onModal([&](QWidget *modal) {
        auto *d = qobject_cast<TForm3 *>(modal);
        QVERIFY(d);
        // The change runs while the dialog is open, before Apply reloads the list.
        if (!change.isEmpty())
            f.main.folder.sql(change);
        d->bsSkinXFormButton1->click();
    });
    Find(f.main.form).ActionOption()->trigger();

    // After the command the box shows the kept grade.
    QCOMPARE(grades->currentText(), kept);
    // The next draw records the grade the box shows.
    addPhotos(f.main, 1);
    // Two clicks of bsSkinButton1 around one tick run a draw of the one photo added.
    Find(f.main.form).bsSkinButton1()->click();
    tick(f.main.form);
    Find(f.main.form).bsSkinButton1()->click();
    // The class stored for the drawn photo must equal the grade the box showed.
    QCOMPARE(f.main.folder.scalar(QStringLiteral("select class from photo")).toString(), kept);
}

// QTEST_MAIN creates the application and runs every private slot of OptionsTest in the order
// declared.
QTEST_MAIN(OptionsTest)
#include "test_options.moc"
