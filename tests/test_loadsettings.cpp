// How the main window reads prize.ini: values, defaults, the forgiving conversions of a
// hand-edited file, and the background picture with its bg.jpg fallback.
#include "support/DrawWindowParts.h"
#include "support/HostileFile.h"
#include "support/FileBytes.h"
#include "support/FormFixture.h"

#include "support/PreparedForm.h"

#include "common/Uglobal.h"
#include "platform/PictureBox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

namespace {

// The prefix of every background failure message; the failure's own text follows it.
const QString LoadFailed = QStringLiteral("Load background image failed! ");
// The size of the bg.jpg that every test folder holds.
const QSize FallbackSize(64, 36);

// The value a test names, read from the window or the shared settings.
QVariant settingValue(const TForm1 &form, const QString &name)
{
    // Program-wide values are read from globals. Per-window values come from the form's
    // WindowSettings or its widgets.
    if (name == QLatin1String("DrawMode")) return DrawMode;
    if (name == QLatin1String("PhotoCount")) return PhotoCount;
    // SkinFile is stored as a full path. Cutting off the executable folder's length leaves the
    // relative form, such as "skins/Orange/skin.ini".
    if (name == QLatin1String("SkinFile")) return SkinFile.mid(ExecutableFolder().size());
    if (name == QLatin1String("ShowCongratulation")) return ShowCongratulation;
    if (name == QLatin1String("CongratulationShowsNames")) return CongratulationShowsNames;
    if (name == QLatin1String("CongratulationShowsGrade")) return CongratulationShowsGrade;
    if (name == QLatin1String("CongratulationText1")) return CongratulationText1;
    if (name == QLatin1String("CongratulationText2")) return CongratulationText2;
    if (name == QLatin1String("WindowCaption")) return form.WindowSettings().WindowCaption;
    if (name == QLatin1String("Caption")) return form.Caption();
    if (name == QLatin1String("RollSoundFile")) return form.WindowSettings().RollSoundFile;
    if (name == QLatin1String("DrawSoundFile")) return form.WindowSettings().DrawSoundFile;
    if (name == QLatin1String("DrawFontName")) return form.WindowSettings().DrawFontName;
    if (name == QLatin1String("DrawFontSize")) return form.WindowSettings().DrawFontSize;
    if (name == QLatin1String("DrawFontColor")) return form.WindowSettings().DrawFontColor;
    if (name == QLatin1String("StretchPhotos")) return form.WindowSettings().StretchPhotos;
    if (name == QLatin1String("ShowCaptionBand")) return form.WindowSettings().ShowCaptionBand;
    // The first photo slot stands for the slots' proportional setting.
    if (name == QLatin1String("SlotsProportional")) return Find(form).Slot(1)->proportional();
    // An unknown name aborts the run, so a mistyped data row cannot pass.
    qFatal("unknown setting %s", qPrintable(name));
}

}

class LoadSettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void withoutFileEveryValueKeepsItsInitialValue();
    void absentKeysGiveTheirDefaults_data();
    void absentKeysGiveTheirDefaults();
    void keyValueTakesEffect_data();
    void keyValueTakesEffect();
    void unreadableNumberOnReload_data();
    void unreadableNumberOnReload();
    void background_data();
    void background();
    void missingBackgroundIsReportedOnEveryLoad();
    void settingsFileThatCannotBeReadIsNamed();
    void unusableBackgroundIsNamed_data();
    void unusableBackgroundIsNamed();
};

void LoadSettingsTest::withoutFileEveryValueKeepsItsInitialValue()
{
    // A fixture built without settings writes no prize.ini, so nothing is loaded.
    FormFixture f;
    QVERIFY(!QFile::exists(f.folder.file(QStringLiteral("prize.ini"))));
    // With no file, the globals keep their zero and empty initial values and none of the defaults
    // used for absent keys.
    QCOMPARE(DrawMode, 0);
    QCOMPARE(PhotoCount, 0);
    QCOMPARE(SkinFile, QString());
    QVERIFY(!ShowCongratulation);
    QVERIFY(!CongratulationShowsNames);
    QVERIFY(!CongratulationShowsGrade);
    QCOMPARE(CongratulationText1, QString());
    QCOMPARE(CongratulationText2, QString());
    QCOMPARE(f.form->WindowSettings().WindowCaption, QString());
    QCOMPARE(f.form->Caption(), QString());
    QCOMPARE(f.form->WindowSettings().RollSoundFile, QString());
    QCOMPARE(f.form->WindowSettings().DrawSoundFile, QString());
    QCOMPARE(f.form->WindowSettings().DrawFontName, QString());
    QCOMPARE(f.form->WindowSettings().DrawFontSize, 0);
    QCOMPARE(f.form->WindowSettings().DrawFontColor, 0);
    QVERIFY(!f.form->WindowSettings().StretchPhotos);
    // The first slot is proportional even though nothing was read.
    QVERIFY(Find(f.form).Slot(1)->proportional());
    // Nothing was read, the background name included.
    QVERIFY(!Find(f.form).Image1()->hasPicture());
    // AppFolder is set to the program folder even when there is no settings file.
    QCOMPARE(AppFolder, f.folder.path());
    QVERIFY(f.messages.texts().isEmpty());
}

void LoadSettingsTest::absentKeysGiveTheirDefaults_data()
{
    QTest::addColumn<QString>("settings");
    // Sections that are present but empty, and a file holding only a foreign section, both leave
    // every key absent.
    QTest::newRow("empty sections") << QStringLiteral("[prize]\n[ShowWinner]\n");
    QTest::newRow("other section only") << QStringLiteral("[other]\ncaption=Elsewhere\nmode=1\n");
}

void LoadSettingsTest::absentKeysGiveTheirDefaults()
{
    QFETCH(QString, settings);
    FormFixture f(settings);
    const QString none = QStringLiteral("None");
    // Absent caption and sound keys give the text "None", while an empty caption key gives an
    // empty string.
    QCOMPARE(f.form->WindowSettings().WindowCaption, none);
    QCOMPARE(f.form->Caption(), none);
    QCOMPARE(f.form->WindowSettings().RollSoundFile, none);
    QCOMPARE(f.form->WindowSettings().DrawSoundFile, none);
    QCOMPARE(f.form->WindowSettings().DrawFontName, QStringLiteral("Arial"));
    QCOMPARE(f.form->WindowSettings().DrawFontSize, 60);
    QCOMPARE(f.form->WindowSettings().DrawFontColor, 0);
    QVERIFY(!f.form->WindowSettings().StretchPhotos);
    QVERIFY(!f.form->WindowSettings().ShowCaptionBand);
    QCOMPARE(DrawMode, 0);
    QCOMPARE(PhotoCount, 1);
    // The default skin is Orange, held as a path under the program folder.
    QCOMPARE(SkinFile, f.folder.path() + QStringLiteral("skins/Orange/skin.ini"));
    QVERIFY(ShowCongratulation);
    QVERIFY(CongratulationShowsNames);
    QVERIFY(CongratulationShowsGrade);
    QCOMPARE(CongratulationText1, QStringLiteral("Congratulations"));
    QCOMPARE(CongratulationText2, QStringLiteral("Won"));
    // No background key is written, so the 64 by 36 bg.jpg is shown without any message.
    QCOMPARE(Find(f.form).Image1()->picture().size(), FallbackSize);
    QVERIFY(f.messages.texts().isEmpty());
}

void LoadSettingsTest::keyValueTakesEffect_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QVariant>("expected");

    // Section and key names match without regard to case.
    QTest::newRow("mode read as written") << QStringLiteral("[prize]\nMode=1\n") << "DrawMode" << QVariant(1);
    QTest::newRow("mode lower case") << QStringLiteral("[prize]\nmode=1\n") << "DrawMode" << QVariant(1);
    QTest::newRow("section upper case") << QStringLiteral("[PRIZE]\nMODE=1\n") << "DrawMode" << QVariant(1);
    // A mode that is not a number reads as 0. A number outside the known modes is kept as written.
    QTest::newRow("mode not a number") << QStringLiteral("[prize]\nmode=name\n") << "DrawMode" << QVariant(0);
    QTest::newRow("mode out of range kept") << QStringLiteral("[prize]\nmode=5\n") << "DrawMode" << QVariant(5);

    // Only the exact lower-case "true", bare or in double quotes, turns a flag on. "True", "TRUE",
    // "1" and "yes" all read as false.
    QTest::newRow("Show true") << QStringLiteral("[ShowWinner]\nShow=true\n") << "ShowCongratulation" << QVariant(true);
    QTest::newRow("Show True") << QStringLiteral("[ShowWinner]\nShow=True\n") << "ShowCongratulation" << QVariant(false);
    QTest::newRow("Show 1") << QStringLiteral("[ShowWinner]\nShow=1\n") << "ShowCongratulation" << QVariant(false);
    QTest::newRow("Show quoted true") << QStringLiteral("[showwinner]\nshow=\"true\"\n") << "ShowCongratulation"
                                      << QVariant(true);
    QTest::newRow("names TRUE") << QStringLiteral("[ShowWinner]\nShowWinnerName=TRUE\n") << "CongratulationShowsNames"
                                << QVariant(false);
    QTest::newRow("grade yes") << QStringLiteral("[ShowWinner]\nShowPrizeClass=yes\n") << "CongratulationShowsGrade"
                               << QVariant(false);
    QTest::newRow("grade false") << QStringLiteral("[ShowWinner]\nShowPrizeClass=false\n") << "CongratulationShowsGrade"
                                 << QVariant(false);
    // The key names are spelled as the program reads them. Non-Latin text is read as written.
    QTest::newRow("first text") << QStringLiteral("[ShowWinner]\nCongratution1=恭喜\n") << "CongratulationText1"
                                << QVariant(QStringLiteral("恭喜"));
    // Blanks around a value are trimmed.
    QTest::newRow("second text") << QStringLiteral("[ShowWinner]\nCongratution2= won it \n") << "CongratulationText2"
                                 << QVariant(QStringLiteral("won it"));

    // StretchPhotos is false only for "0"; "false", "1" and an empty value all stretch. The slots
    // are proportional for "0" and not for "false".
    QTest::newRow("full screen false stretches") << QStringLiteral("[prize]\nPhotoFullScreen=false\n")
                                                 << "StretchPhotos" << QVariant(true);
    QTest::newRow("full screen false slots") << QStringLiteral("[prize]\nPhotoFullScreen=false\n")
                                             << "SlotsProportional" << QVariant(false);
    QTest::newRow("full screen 1") << QStringLiteral("[prize]\nPhotoFullScreen=1\n") << "StretchPhotos" << QVariant(true);
    QTest::newRow("full screen 0") << QStringLiteral("[prize]\nPhotoFullScreen=0\n") << "StretchPhotos" << QVariant(false);
    QTest::newRow("full screen 0 slots") << QStringLiteral("[prize]\nPhotoFullScreen=0\n") << "SlotsProportional"
                                         << QVariant(true);
    QTest::newRow("full screen empty") << QStringLiteral("[prize]\nPhotoFullScreen=\n") << "StretchPhotos"
                                       << QVariant(true);

    QTest::newRow("caption band 1") << QStringLiteral("[prize]\nShowCaptionBand=1\n") << "ShowCaptionBand"
                                    << QVariant(true);
    QTest::newRow("caption band 0") << QStringLiteral("[prize]\nshowcaptionband=0\n") << "ShowCaptionBand"
                                    << QVariant(false);
    // ShowCaptionBand is read only from the [prize] section.
    QTest::newRow("caption band elsewhere") << QStringLiteral("[ShowWinner]\nShowCaptionBand=1\n") << "ShowCaptionBand"
                                            << QVariant(false);

    // Skin 2 gives Clouds and skin 5 gives Ketix. Skin 9, -1 or a word all give the Orange
    // default.
    QTest::newRow("skin 2 is Clouds") << QStringLiteral("[prize]\nSkin=2\n") << "SkinFile"
                                      << QVariant(QStringLiteral("skins/Clouds/skin.ini"));
    QTest::newRow("skin 5") << QStringLiteral("[prize]\nSkin=5\n") << "SkinFile"
                            << QVariant(QStringLiteral("skins/Ketix/skin.ini"));
    QTest::newRow("skin 9") << QStringLiteral("[prize]\nSkin=9\n") << "SkinFile"
                            << QVariant(QStringLiteral("skins/Orange/skin.ini"));
    QTest::newRow("skin -1") << QStringLiteral("[prize]\nSkin=-1\n") << "SkinFile"
                             << QVariant(QStringLiteral("skins/Orange/skin.ini"));
    QTest::newRow("skin not a number") << QStringLiteral("[prize]\nSkin=Clouds\n") << "SkinFile"
                                       << QVariant(QStringLiteral("skins/Orange/skin.ini"));

    QTest::newRow("photo number") << QStringLiteral("[prize]\nPhotoNumber=4\n") << "PhotoCount" << QVariant(4);
    // A photo number that is not a number, or is empty, gives 1. A negative number such as -3 is
    // used unchanged.
    QTest::newRow("photo number not a number") << QStringLiteral("[prize]\nPhotoNumber=four\n") << "PhotoCount"
                                               << QVariant(1);
    QTest::newRow("photo number used unchanged") << QStringLiteral("[prize]\nPhotoNumber=-3\n") << "PhotoCount"
                                                 << QVariant(-3);
    QTest::newRow("photo number empty") << QStringLiteral("[prize]\nPhotoNumber=\n") << "PhotoCount" << QVariant(1);

    QTest::newRow("font color") << QStringLiteral("[prize]\nFontColor=255\n") << "DrawFontColor" << QVariant(255);
    // A negative colour is kept as written. A colour or size that is not a number reads as 0 on a
    // fresh window.
    QTest::newRow("font color negative") << QStringLiteral("[prize]\nFontColor=-16777201\n") << "DrawFontColor"
                                         << QVariant(-16777201);
    QTest::newRow("font color not a number") << QStringLiteral("[prize]\nFontColor=red\n") << "DrawFontColor"
                                             << QVariant(0);
    QTest::newRow("font size") << QStringLiteral("[prize]\nFontSize=24\n") << "DrawFontSize" << QVariant(24);
    QTest::newRow("font size not a number") << QStringLiteral("[prize]\nFontSize=big\n") << "DrawFontSize"
                                            << QVariant(0);
    QTest::newRow("font name") << QStringLiteral("[prize]\nFontName=DejaVu Serif\n") << "DrawFontName"
                               << QVariant(QStringLiteral("DejaVu Serif"));

    QTest::newRow("caption") << QStringLiteral("[prize]\ncaption=Gala Night\n") << "WindowCaption"
                             << QVariant(QStringLiteral("Gala Night"));
    // Blanks and tabs around the value are trimmed. Double quotes keep the spaces inside them,
    // while a value in single quotes comes out without the quotes.
    QTest::newRow("caption blanks") << QStringLiteral("[prize]\ncaption=   Gala Night \t\n") << "WindowCaption"
                                    << QVariant(QStringLiteral("Gala Night"));
    QTest::newRow("caption double quotes") << QStringLiteral("[prize]\ncaption= \"  Gala Night \" \n") << "WindowCaption"
                                           << QVariant(QStringLiteral("  Gala Night "));
    QTest::newRow("caption single quotes") << QStringLiteral("[prize]\ncaption='Gala Night'\n") << "WindowCaption"
                                           << QVariant(QStringLiteral("Gala Night"));
    // Caption() gives the trimmed caption, here in non-Latin text.
    QTest::newRow("caption shown") << QStringLiteral("[prize]\ncaption=  年会抽奖  \n") << "Caption"
                                   << QVariant(QStringLiteral("年会抽奖"));
    QTest::newRow("caption empty") << QStringLiteral("[prize]\ncaption=\n") << "WindowCaption" << QVariant(QString());
    // A sound path containing a space is kept whole.
    QTest::newRow("roll sound") << QStringLiteral("[prize]\nBackGroundSound1=/music/roll one.mp3\n") << "RollSoundFile"
                                << QVariant(QStringLiteral("/music/roll one.mp3"));
    QTest::newRow("draw sound empty") << QStringLiteral("[prize]\nBackGroundSound2=\n") << "DrawSoundFile"
                                      << QVariant(QString());
}

void LoadSettingsTest::keyValueTakesEffect()
{
    QFETCH(QString, settings);
    QFETCH(QString, setting);
    QFETCH(QVariant, expected);
    FormFixture f(settings);
    const QVariant actual = settingValue(*f.form, setting);
    // Values are compared as text, so an int 7 and a bool true compare as "7" and "true" whatever
    // their variant type.
    QCOMPARE(actual.toString(), expected.toString());
    QVERIFY(f.messages.texts().isEmpty());
}

void LoadSettingsTest::unreadableNumberOnReload_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("afterReload");
    // The colour and size keep what they held; mode and photo number fall back to a fixed value.
    QTest::newRow("FontColor") << "FontColor" << "DrawFontColor" << 7;
    QTest::newRow("FontSize") << "FontSize" << "DrawFontSize" << 7;
    QTest::newRow("mode") << "mode" << "DrawMode" << 0;
    QTest::newRow("PhotoNumber") << "PhotoNumber" << "PhotoCount" << 1;
}

void LoadSettingsTest::unreadableNumberOnReload()
{
    QFETCH(QString, key);
    QFETCH(QString, setting);
    QFETCH(int, afterReload);
    // The first load reads 7. The reload then finds a value that is not a number.
    FormFixture f(QStringLiteral("[prize]\n%1=7\n").arg(key));
    QCOMPARE(settingValue(*f.form, setting).toInt(), 7);

    f.folder.writeSettings(QStringLiteral("[prize]\n%1=seven\n").arg(key));
    // LoadSettings is called again on the same window, reading prize.ini from the folder.
    f.form->LoadSettings(QStringLiteral("prize.ini"));
    // Colour and size stay at 7 on reload, which is why a fresh window shows 0 for them (its
    // initial value). Mode falls back to 0 and photo number to 1.
    QCOMPARE(settingValue(*f.form, setting).toInt(), afterReload);
}

void LoadSettingsTest::background_data()
{
    // "background" names a file in the folder, or is left out; the files are written as
    // "picture", "text" or left out.
    QTest::addColumn<QString>("backgroundKey");
    QTest::addColumn<QString>("backgroundFile");
    QTest::addColumn<QString>("fallbackFile");
    // messages is the expected number of message boxes. shown is the size of the picture
    // displayed; an invalid size means no picture at all.
    QTest::addColumn<int>("messages");
    QTest::addColumn<QSize>("shown");

    // A named picture that loads is shown at 10 by 20, whether or not bg.jpg exists.
    QTest::newRow("own picture") << "own.png" << "picture" << "picture" << 0 << QSize(10, 20);
    QTest::newRow("own picture, no bg.jpg") << "own.png" << "picture" << "" << 0 << QSize(10, 20);
    // A named file that does not exist falls back to bg.jpg without a message. A file that exists
    // but is not a picture is reported, even when bg.jpg then shows.
    QTest::newRow("missing, bg.jpg there") << "gone.png" << "" << "picture" << 0 << FallbackSize;
    QTest::newRow("key absent, bg.jpg there") << "" << "" << "picture" << 0 << FallbackSize;
    QTest::newRow("missing, no bg.jpg") << "gone.png" << "" << "" << 1 << QSize();
    QTest::newRow("not a picture, bg.jpg there") << "own.jpg" << "text" << "picture" << 1 << FallbackSize;
    QTest::newRow("not a picture, no bg.jpg") << "own.jpg" << "text" << "" << 1 << QSize();
    // When the fallback fails too, one message is given and no picture is shown.
    QTest::newRow("bg.jpg not a picture") << "gone.png" << "" << "text" << 1 << QSize();
    QTest::newRow("neither a picture") << "own.png" << "text" << "text" << 1 << QSize();
}

void LoadSettingsTest::background()
{
    QFETCH(QString, backgroundKey);
    QFETCH(QString, backgroundFile);
    QFETCH(QString, fallbackFile);
    QFETCH(int, messages);
    QFETCH(QSize, shown);
    // The folder and recorder are made by hand so the files are laid before the window reads them.
    ProgramFolder folder;
    MessageRecorder recorder;
    // lay removes any file at the path first. It then writes a picture, a text file, or nothing
    // when kind is empty, so an empty kind leaves the path absent.
    const auto lay = [](const QString &path, const QString &kind, QSize size) {
        QFile::remove(path);
        if (kind == QLatin1String("picture")) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            if (!image.save(path))
                qFatal("cannot write %s", qPrintable(path));
        } else if (kind == QLatin1String("text")) {
            writeBytes(path, "this is no picture\n");
        }
    };
    if (!backgroundKey.isEmpty())
        lay(folder.file(backgroundKey), backgroundFile, QSize(10, 20));
    // bg.jpg is always laid again, so an empty fallbackFile removes the folder's own bg.jpg.
    lay(folder.file(QStringLiteral("bg.jpg")), fallbackFile, FallbackSize);
    QString settings = QStringLiteral("[prize]\ncaption=Gala\n");
    if (!backgroundKey.isEmpty())
        settings += QStringLiteral("background=%1\n").arg(folder.file(backgroundKey));
    folder.writeSettings(settings);

    // Constructing the window loads prize.ini, and with it the background.
    PreparedForm window;
    const QStringList texts = recorder.texts();
    QCOMPARE(texts.size(), messages);
    if (messages > 0) {
        QVERIFY2(texts[0].startsWith(LoadFailed), qPrintable(texts[0]));
        QVERIFY2(texts[0].size() > LoadFailed.size(), "the failure's own text follows");
        // The failure is shown as a plain message box.
        QCOMPARE(recorder.requests()[0].kind, MessageBoxes::Kind::Plain);
    }
    QCOMPARE(Find(window.form).Image1()->hasPicture(), shown.isValid());
    if (shown.isValid())
        QCOMPARE(Find(window.form).Image1()->picture().size(), shown);
    // The rest of the file is read as usual after a failed picture.
    QCOMPARE(window.form->WindowSettings().WindowCaption, QStringLiteral("Gala"));
    QCOMPARE(PhotoCount, 1);
    QVERIFY(ShowCongratulation);
}

void LoadSettingsTest::missingBackgroundIsReportedOnEveryLoad()
{
    ProgramFolder folder;
    MessageRecorder recorder;
    // With bg.jpg gone, a missing background cannot fall back.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("bg.jpg"))));
    folder.writeSettings(QStringLiteral("[prize]\nbackground=%1\n").arg(folder.file(QStringLiteral("gone.jpg"))));
    PreparedForm window;
    window.show();
    // Showing the window adds no second message.
    QCOMPARE(recorder.texts().size(), 1);
    QVERIFY(recorder.texts()[0].startsWith(LoadFailed));

    // Reloading the settings reports the failure again, as a second message.
    window.form->LoadSettings(QStringLiteral("prize.ini"));
    QCOMPARE(recorder.texts().size(), 2);
    QVERIFY(recorder.texts()[1].startsWith(LoadFailed));
}

// A prize.ini that is there but cannot be read (here a pipe, which would hold a reader
// forever) is named with its reason; the settings stay as they were.
void LoadSettingsTest::settingsFileThatCannotBeReadIsNamed()
{
    FormFixture f(QStringLiteral("[prize]\ncaption=Gala\n"));
    const QString path = f.folder.file(QStringLiteral("prize.ini"));
    // The readable prize.ini from the first load is replaced by a pipe, and earlier messages are
    // cleared so that only the reload's message is counted.
    QVERIFY(QFile::remove(path));
    QVERIFY(layHostile(path, QStringLiteral("pipe")));
    f.messages.clear();
    f.form->LoadSettings(QStringLiteral("prize.ini"));
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("The settings file %1 cannot be read: it is not a plain file but a pipe, socket or "
                                        "device. The settings stay as they were.")
                             .arg(path)});
    // The caption from the first load remains.
    QCOMPARE(f.form->WindowSettings().WindowCaption, QStringLiteral("Gala"));
}

void LoadSettingsTest::unusableBackgroundIsNamed_data()
{
    // Each row names what is laid in the background file's place and the reason its message must
    // give.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << "it is a folder";
    QTest::newRow("pipe") << "pipe" << "it is not a plain file but a pipe, socket or device";
    QTest::newRow("broken link") << "broken link" << "it is a symbolic link to a file that does not exist";
    QTest::newRow("empty") << "empty" << "the file is empty";
    QTest::newRow("text") << "text" << "it is not a picture";
}

// Something in the chosen picture's place that cannot be shown is named with its reason, then
// bg.jpg is shown; the load never waits on a pipe.
void LoadSettingsTest::unusableBackgroundIsNamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    ProgramFolder folder;
    MessageRecorder recorder;
    const QString path = folder.file(QStringLiteral("own.jpg"));
    QVERIFY(layHostile(path, kind));
    folder.writeSettings(QStringLiteral("[prize]\ncaption=Gala\nbackground=%1\n").arg(path));

    PreparedForm window;
    QCOMPARE(recorder.texts().size(), 1);
    const QString text = recorder.texts()[0];
    // The message is the failure prefix, the file's path, a colon and the reason, possibly
    // followed by more text.
    QVERIFY2(text.startsWith(LoadFailed + path + QStringLiteral(": ") + reason), qPrintable(text));
    // After the failure, the 64 by 36 bg.jpg is shown.
    QVERIFY(Find(window.form).Image1()->hasPicture());
    QCOMPARE(Find(window.form).Image1()->picture().size(), FallbackSize);
    QCOMPARE(window.form->WindowSettings().WindowCaption, QStringLiteral("Gala"));
}

QTEST_MAIN(LoadSettingsTest)
#include "test_loadsettings.moc"
