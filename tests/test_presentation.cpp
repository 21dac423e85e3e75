// The draw window's look and commands: views, menus, help, exit, the grade tooltip, About.
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"
#include "support/OpenRecorder.h"

#include "about/TAboutBox.h"
#include "common/Uglobal.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Collects each action's text in menu order, so a comparison checks both the captions and their
// order.
QStringList captions(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->text());
    return texts;
}

}

class PresentationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowHasACaptionBarWithoutButtons();
    void menusAndToolbarCarryTheirCaptionsAndHints();
    void viewsSwitchExactlyTheDrawControlsAndKeepTheGrade();
    void drawWorksInFullScreen();
    void helpOpensTheHelpFileOrSaysItIsMissing();
    void exitClosesTheWindow();
    void gradeTooltipCountsTheWinners();
    void aboutShowsTheVersionAndTheMaker();
    void aboutLinkOpensTheSiteFromAnywhereOnIt_data();
    void aboutLinkOpensTheSiteFromAnywhereOnIt();
    void skinsChangeTheLookAndABrokenSkinChangesNothing();
    void rollNumberBoxShowsItsRangeAndNeverAnotherNumber_data();
    void rollNumberBoxShowsItsRangeAndNeverAnotherNumber();
};

void PresentationTest::windowHasACaptionBarWithoutButtons()
{
    // Only the settings' mode differs between tests. Mode 0 draws photos and mode 1 draws names,
    // as the roll-number rows below show.
    FormFixture f(DrawSettings(0));
    const Qt::WindowFlags flags = f.form->windowFlags();
    // The window keeps a title bar but has no close, minimise or maximise buttons, so it can only
    // be left through the Exit command.
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Test Show"));
    // The bottom panel has a fixed height of 30 pixels.
    QCOMPARE(Find(f.form).bsSkinPanel2()->height(), 30);
}

void PresentationTest::menusAndToolbarCarryTheirCaptionsAndHints()
{
    FormFixture f(DrawSettings(0));
    // The window is shown so that the positions compared below are laid out.
    f.show();
    QCOMPARE(captions(Find(f.form).OptionsMenu()),
             QStringList({QStringLiteral("Optiions"), QStringLiteral("initialize"), QStringLiteral("Undo last draw"),
                          QStringLiteral("Draw journal")}));
    QCOMPARE(captions(Find(f.form).HelpMenu()), QStringList({QStringLiteral("About"), QStringLiteral("help")}));
    QCOMPARE(captions(Find(f.form).WindowMenu()), QStringList({QStringLiteral("Full Screen"), QStringLiteral("Show Tool Bar")}));

    // The four toolbar buttons in bar order. Their hints are gathered in the same order and
    // compared as one list.
    const QList<QToolButton *> buttons = {Find(f.form).OptionsButton(), Find(f.form).WinnerListButton(), Find(f.form).HelpButton(),
                                          Find(f.form).ExitButton()};
    QStringList hints;
    for (QToolButton *button : buttons) {
        hints.append(button->toolTip());
        QVERIFY(!button->icon().isNull());
        // Each button shows only its icon: either it has no text, or its style hides the text.
        QVERIFY(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
    }
    QCOMPARE(hints, QStringList({QStringLiteral("Options"), QStringLiteral("Winner List"), QStringLiteral("help"),
                                 QStringLiteral("exit")}));
    // Left to right in the bottom bar: toolbar, then the centred button, then the draw controls.
    QVERIFY(buttons[0]->x() < buttons[3]->x());
    // The toolbar ends before the centred button starts.
    QVERIFY(Find(f.form).bsSkinToolBar1()->geometry().right() < Find(f.form).bsSkinButton1()->x());
    QVERIFY(Find(f.form).RxSpinEdit1()->x() < Find(f.form).bsSkinTrackBar1()->x());
    QVERIFY(Find(f.form).bsSkinTrackBar1()->x() < Find(f.form).bsSkinComboBox1()->x());
    // The grade combo box ends inside the bottom panel's width, so it is not clipped.
    QCOMPARE(Find(f.form).bsSkinComboBox1()->geometry().right() < Find(f.form).bsSkinPanel2()->width(), true);
    QVERIFY(Find(f.form).ActionOption()->isEnabled());
    QVERIFY(Find(f.form).ActionMD()->isEnabled());
}

void PresentationTest::viewsSwitchExactlyTheDrawControlsAndKeepTheGrade()
{
    FormFixture f(DrawSettings(0));
    f.show();
    // Choosing the third grade before switching views lets each view check that the choice
    // survives.
    Find(f.form).bsSkinComboBox1()->setCurrentIndex(2);
    QList<QWidget *> hidden = {Find(f.form).bsSkinToolBar1(), Find(f.form).RxSpinEdit1(), Find(f.form).bsSkinTrackBar1(),
                               Find(f.form).bsSkinComboBox1()};

    // Full Screen is triggered twice, and both rounds expect the same state. A second trigger
    // keeps full screen rather than switching back.
    for (int round = 0; round < 2; ++round) {
        Find(f.form).ActionFullScreen()->trigger();
        for (QWidget *control : hidden)
            QVERIFY(!control->isVisible());
        QVERIFY(Find(f.form).bsSkinPanel2()->isVisible());
        QVERIFY(Find(f.form).bsSkinButton1()->isVisible());
        QVERIFY(f.form->isFullScreen());
        QCOMPARE(Find(f.form).bsSkinComboBox1()->currentIndex(), 2);
    }
    // Only Show Tool Bar brings back the normal view with its four draw controls.
    Find(f.form).ActionShowToolbar()->trigger();
    for (QWidget *control : hidden)
        QVERIFY(control->isVisible());
    QVERIFY(!f.form->isFullScreen());
    QCOMPARE(Find(f.form).bsSkinComboBox1()->currentIndex(), 2);
}

void PresentationTest::drawWorksInFullScreen()
{
    // Name mode with a single name, so Ann must be the winner.
    FormFixture f(DrawSettings(1));
    f.folder.sql(QStringLiteral("insert into wz(wz) values('Ann')"));
    f.show();
    // The second grade, so Ann's prize is expected to read Second Prize.
    Find(f.form).bsSkinComboBox1()->setCurrentIndex(1);
    Find(f.form).ActionFullScreen()->trigger();
    // The keys go to the form itself while its draw controls are hidden. One timer tick runs
    // between starting and stopping the roll.
    QTest::keyClick(f.form, Qt::Key_Return);
    QTest::keyClick(f.form, Qt::Key_Space);
    f.form->Timer1Timer();
    QTest::keyClick(f.form, Qt::Key_Space);
    QCOMPARE(f.folder.scalar(QStringLiteral("select prize from wz where wz='Ann'")).toString(),
             QStringLiteral("Second Prize"));
}

void PresentationTest::helpOpensTheHelpFileOrSaysItIsMissing()
{
    FormFixture f(DrawSettings(0));
    // Records each URL the program asks the desktop to open, instead of opening it.
    OpenRecorder desktop;
    Find(f.form).ActionHelp()->trigger();
    // With no help.chm in the folder, the user gets the message and nothing is opened.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Help document not found,your software is not complete!")});
    QVERIFY(desktop.opened.isEmpty());

    // An empty help.chm is enough for the command to open it.
    QFile help(f.folder.file(QStringLiteral("help.chm")));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.close();
    // Clearing the recorder means the check below sees only messages from the second trigger.
    f.messages.clear();
    Find(f.form).ActionHelp()->trigger();
    QVERIFY(f.messages.texts().isEmpty());
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(f.folder.file(QStringLiteral("help.chm")))});
}

void PresentationTest::exitClosesTheWindow()
{
    FormFixture f(DrawSettings(0));
    f.show();
    QVERIFY(f.form->isVisible());
    Find(f.form).ExitButton()->click();
    QVERIFY(!f.form->isVisible());
}

void PresentationTest::gradeTooltipCountsTheWinners()
{
    FormFixture f(DrawSettings(0));
    f.folder.sql(QStringLiteral("insert into photo(xm,class) values('A','First Prize');"
                                "insert into photo(xm,class) values('B','First Prize');"
                                "insert into photo(xm,class) values('C','Second Prize')"));
    f.show();
    // The tooltip is set when the mouse enters the combo box. sendEvent delivers the Enter event
    // before returning.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(Find(f.form).bsSkinComboBox1(), &enter);
    // Two rows carry the current grade, First Prize; C's Second Prize row is not counted. The
    // grade and the count are joined with no space.
    QCOMPARE(Find(f.form).bsSkinComboBox1()->toolTip(), QStringLiteral("First PrizeThere are 2 winners"));
}

void PresentationTest::aboutShowsTheVersionAndTheMaker()
{
    FormFixture f(DrawSettings(0));
    OpenRecorder desktop;
    // The version comes from the build macro and has four dot-separated numbers.
    QCOMPARE(GetVersionString(), QStringLiteral(QUELLMARK_VERSION));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(GetVersionString()).hasMatch());

    TAboutBox box(f.form);
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    QCOMPARE(box.ProductName->text(), QStringLiteral("Quellmark"));
    QCOMPARE(box.Version->text(), QStringLiteral("Version") + GetVersionString());
    QVERIFY(box.MakerLink->text().contains(MakerName));
    QVERIFY(box.MakerLink->text().contains(MakerAddress));
    // Clicking the link opens the maker's address on the desktop.
    box.MakerLinkClick();
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl(MakerAddress)});

    // The zero-delay timer fires only after exec has started its event loop; without it, exec
    // would wait for a click that never comes. The Accepted result shows that the button accepts
    // the dialog.
    QTimer::singleShot(0, &box, [&box] { box.bsSkinButton1->click(); });
    QCOMPARE(box.exec(), int(QDialog::Accepted));
}

void PresentationTest::aboutLinkOpensTheSiteFromAnywhereOnIt_data()
{
    QTest::addColumn<bool>("onTheName");
    QTest::newRow("the maker's name") << true;
    QTest::newRow("the address") << false;
}

void PresentationTest::aboutLinkOpensTheSiteFromAnywhereOnIt()
{
    QFETCH(bool, onTheName);
    FormFixture f(DrawSettings(0));
    OpenRecorder desktop;
    TAboutBox box(f.form);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QLabel *link = box.MakerLink;
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    // The name is the first line of the label, the address the second.
    const int lineHeight = link->fontMetrics().height();
    const int top = (link->height() - 2 * lineHeight) / 2;
    // The click lands 8 pixels from the left edge, inside the text.
    const QPoint spot(8, top + (onTheName ? lineHeight / 2 : lineHeight + lineHeight / 2));
    QTest::mouseClick(link, Qt::LeftButton, {}, spot);
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl(MakerAddress)});
    // The pointing cursor is still there after the click.
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
}

void PresentationTest::skinsChangeTheLookAndABrokenSkinChangesNothing()
{
    QList<QImage> looks;
    // Skins 0 to 5, each with a fresh folder holding the shipped skins.
    for (int skin = 0; skin < 6; ++skin) {
        FormFixture f(DrawSettings(0, 1, QStringLiteral("Skin=%1\n").arg(skin)));
        f.folder.copyShipped(QStringLiteral("skins"));
        // The skin is loaded when the window is created, so create it again with the skins in place.
        TForm1 form(new FakePlayer, new FakePlayer);
        form.resize(800, 600);
        form.show();
        QVERIFY(!form.styleSheet().isEmpty());
        // Each skin's bottom panel is captured for comparison.
        looks.append(Find(form).bsSkinPanel2()->grab().toImage());
        form.close();
    }
    // Every pair of the six captures must differ, which makes 15 comparisons.
    for (int i = 0; i < looks.size(); ++i)
        for (int j = i + 1; j < looks.size(); ++j)
            QVERIFY2(looks[i] != looks[j], qPrintable(QStringLiteral("skins %1 and %2 look alike").arg(i).arg(j)));

    // A skin.ini of junk under skins/Orange must leave the new window with no style sheet and
    // produce no message box.
    FormFixture broken(DrawSettings(0));
    QDir().mkpath(broken.folder.file(QStringLiteral("skins/Orange")));
    QFile junk(broken.folder.file(QStringLiteral("skins/Orange/skin.ini")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("\x01\x02 not a skin at all\n[[[\n");
    junk.close();
    TForm1 form(new FakePlayer, new FakePlayer);
    QVERIFY(form.styleSheet().isEmpty());
    QVERIFY(broken.messages.texts().isEmpty());
}

void PresentationTest::rollNumberBoxShowsItsRangeAndNeverAnotherNumber_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("settled");
    // Name mode allows 1 to 100 and photo mode 1 to 6. A typed value is limited to that range: 200
    // names settle at 100, 10 photos at 6, and 0 photos at 1. Values already in range stay as
    // typed.
    QTest::newRow("200 names") << 1 << QStringLiteral("200") << 100 << 100;
    QTest::newRow("20 names") << 1 << QStringLiteral("20") << 100 << 20;
    QTest::newRow("10 photos") << 0 << QStringLiteral("10") << 6 << 6;
    QTest::newRow("0 photos") << 0 << QStringLiteral("0") << 6 << 1;
    QTest::newRow("7 names") << 1 << QStringLiteral("7") << 100 << 7;
    QTest::newRow("10 names") << 1 << QStringLiteral("10") << 100 << 10;
}

void PresentationTest::rollNumberBoxShowsItsRangeAndNeverAnotherNumber()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(int, top);
    QFETCH(int, settled);
    FormFixture f(DrawSettings(mode, 2));
    f.show();
    SpinEdit *box = Find(f.form).RxSpinEdit1();
    // The box's text ends with the upper bound, for example " / 100".
    const QString bound = QStringLiteral(" / %1").arg(top);
    QVERIFY2(box->text().endsWith(bound), qPrintable(box->text()));
    QVERIFY(box->toolTip().startsWith(QStringLiteral("roll number at the same time")));
    QVERIFY(box->toolTip().contains(QStringLiteral("1 to %1").arg(top)));
    // The box is at least as wide as its size hint, so the bound is not cut off, and it ends
    // before the slider starts.
    QVERIFY(box->width() >= box->sizeHint().width());
    QVERIFY(box->geometry().right() < Find(f.form).bsSkinTrackBar1()->x());

    // The value is noted before typing to show that typing alone does not change it.
    const double before = box->value();
    box->setFocus();
    // Selecting all first makes the typed digits replace the old number.
    box->selectAll();
    QTest::keyClicks(box, typed);
    // What was typed stays as typed, marked when out of range; the roll goes on with the number
    // it had until the operator is done.
    QCOMPARE(box->text(), typed + bound);
    // The out-of-range mark shows exactly when the typed number differs from the one it will
    // settle at. Typing 20 names shows no mark; typing 0 photos does.
    QCOMPARE(box->showsOutOfRange(), typed.toInt() != settled);
    QCOMPARE(box->value(), before);

    // Moving the focus away ends the edit, and the value is limited to the range.
    Find(f.form).bsSkinButton1()->setFocus();
    QCOMPARE(int(box->value()), settled);
    QCOMPARE(box->text(), QString::number(settled) + bound);
    QVERIFY(!box->showsOutOfRange());
    // In photo mode the settled number also becomes the global PhotoCount.
    if (mode == 0)
        QCOMPARE(PhotoCount, settled);
}

QTEST_MAIN(PresentationTest)
#include "test_presentation.moc"
