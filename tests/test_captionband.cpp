// The band of caption and grade over the picture area: off as the screen has always been,
// on with both texts whole inside it, following the grade box and the Options dialog.
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"
#include "support/ModalWindow.h"

#include "main/CaptionBand.h"
#include "platform/DrawLabel.h"
#include "platform/files/IniFile.h"
#include "settings/dialog/GeneralPage.h"
#include "settings/dialog/TForm3.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

QString Settings(bool band, const QString &caption = QStringLiteral("Test Show"))
{
    QString text = DrawSettings(1, 1, band ? QStringLiteral("ShowCaptionBand=1\n") : QString());
    return text.replace(QStringLiteral("caption=Test Show"), QStringLiteral("caption=") + caption);
}

int ScreenHeight()
{
    // Full geometry height of the primary screen, not its available area; the full-screen band is
    // checked against a ninth of this value.
    return QGuiApplication::primaryScreen()->geometry().height();
}

// The draw text's area as the window is described without a band.
// The draw text ends above the bottom bars, and never below the picture area of a smaller window.
int DescribedDrawTextBottom(const TForm1 &form)
{
    // Three bottom-bar heights are kept off the screen height. For example, a 1080-high screen
    // with 30-high bars gives 990, and a picture panel only 800 high caps the result at 800.
    return qMin(ScreenHeight() - 3 * Find(form).bsSkinPanel2()->height(), Find(form).bsSkinPanel1()->height());
}

bool NearWhite(QRgb pixel)
{
    // Every channel must be above 200, so bright text counts while mid greys and the darker
    // background do not.
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

// The band's pixels as the window draws them, counted inside and outside its lines.
struct Ink {
    // Near-white pixels that lie inside at least one line's rect, which shows that text was
    // painted.
    int inLines = 0;
    // Near-white pixels in the band outside every line rect; the tests expect zero, so no text
    // spills past its line.
    int outsideLines = 0;
};

Ink InkOf(TForm1 &form)
{
    // The grab covers the whole form, so the band's rectangle has to be moved into form
    // coordinates before pixels are read from it.
    const QImage shot = form.grab().toImage();
    // Mapping the band's origin to the form gives its top-left in form coordinates; the size stays
    // the band's own.
    const QRect band(Find(form).Band()->mapTo(&form, QPoint()), Find(form).Band()->size());
    const QList<CaptionBand::Line> lines = Find(form).Band()->lines();
    Ink ink;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            if (!NearWhite(shot.pixel(x, y)))
                continue;
            // Line rects are in band coordinates, so each form pixel is shifted back by the band's
            // top-left before the contains test.
            const QPoint inBand(x - band.left(), y - band.top());
            bool inLine = false;
            for (const CaptionBand::Line &line : lines)
                inLine = inLine || line.rect.contains(inBand);
            (inLine ? ink.inLines : ink.outsideLines)++;
        }
    }
    return ink;
}

QString IniValue(const FormFixture &f, const char *key)
{
    // The third argument is the fallback, so comparing against "1" or "0" also shows that the key
    // was written to the prize section.
    return IniFile(f.folder.file(QStringLiteral("prize.ini")))
        .readString(QStringLiteral("prize"), QLatin1String(key), QStringLiteral("absent"));
}

}

class CaptionBandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void offLeavesTheScreenAsItWas();
    void onShowsCaptionAndGradeWholeInsideTheBand_data();
    void onShowsCaptionAndGradeWholeInsideTheBand();
    void bandFollowsTheGradeBox();
    void applyTurnsTheBandOnAndOff();
};

void CaptionBandTest::offLeavesTheScreenAsItWas()
{
    FormFixture f(Settings(false));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    // Settings(false) leaves the key out of the text, so this checks that off is what an absent
    // key gives.
    QVERIFY(!f.form->WindowSettings().ShowCaptionBand);
    QVERIFY(!Find(f.form).Band()->isVisible());
    // Without a band the draw text starts at the top. It is as wide as the narrower of the screen
    // and the picture panel, and it reaches down to DescribedDrawTextBottom.
    QCOMPARE(Find(f.form).LabelWZ()->geometry(),
             QRect(0, 0, qMin(QGuiApplication::primaryScreen()->geometry().width(), Find(f.form).bsSkinPanel1()->width()),
                   DescribedDrawTextBottom(*f.form)));
    // Going full screen must not bring up a band that is switched off.
    Find(f.form).ActionFullScreen()->trigger();
    QVERIFY(!Find(f.form).Band()->isVisible());
    QVERIFY(f.messages.texts().isEmpty());
}

void CaptionBandTest::onShowsCaptionAndGradeWholeInsideTheBand_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("short") << "Gala Night" << "First Prize" << false;
    QTest::newRow("chinese") << "年会抽奖" << "一等奖" << false;
    // Six copies of a 38-character phrase, trimmed to 227 characters, are far wider than the band,
    // so a font has to shrink.
    QTest::newRow("long caption") << QString(QStringLiteral("Annual Staff Party and Charity Raffle ")).repeated(6).trimmed()
                                  << "Grand Prize" << true;
    // Five copies of a 33-character phrase, trimmed to 164 characters, make the grade line the one
    // that overflows.
    QTest::newRow("long grade") << "Gala" << QString(QStringLiteral("Weekend for two in the mountains ")).repeated(5).trimmed()
                                << true;
}

void CaptionBandTest::onShowsCaptionAndGradeWholeInsideTheBand()
{
    QFETCH(QString, caption);
    QFETCH(QString, grade);
    QFETCH(bool, shrinks);
    FormFixture f(Settings(true, caption));
    // Leaves one row in jxmc, named after the data row's grade; the band's second line is expected
    // to show exactly that name.
    f.folder.sql(QStringLiteral("delete from jxmc; insert into jxmc(name) values('%1')").arg(grade));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    // Full screen is entered before measuring, because the band height is checked against a ninth
    // of the screen height.
    Find(f.form).ActionFullScreen()->trigger();
    QVERIFY(f.form->isFullScreen());

    CaptionBand *band = Find(f.form).Band();
    QVERIFY(band->isVisible());
    QCOMPARE(band->parentWidget(), Find(f.form).bsSkinPanel1());
    // On a 1080-high screen the band is 120 high. It spans the panel's full width from the panel's
    // top-left corner.
    QCOMPARE(band->geometry(), QRect(0, 0, Find(f.form).bsSkinPanel1()->width(), ScreenHeight() / 9));
    const QList<CaptionBand::Line> lines = band->lines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].text, caption);
    QCOMPARE(lines[1].text, grade);
    for (const CaptionBand::Line &line : lines) {
        QVERIFY2(band->rect().contains(line.rect), qPrintable(line.text));
        // The text has to fit its rect at the line's own font, so overflow is handled by shrinking
        // and not by clipping.
        QVERIFY(QFontMetrics(line.font).horizontalAdvance(line.text) <= line.rect.width());
        QVERIFY(line.font.pixelSize() >= 1);
    }
    // The caption line ends before the grade line begins, so the two never overlap.
    QVERIFY(lines[0].rect.bottom() < lines[1].rect.top());
    // Sizes of short texts in a band of the same size, which need no shrinking.
    CaptionBand reference(Find(f.form).bsSkinPanel1());
    reference.setFixedHeight(band->height());
    reference.setCaption(QStringLiteral("Gala"));
    reference.setGrade(QStringLiteral("First"));
    const QList<CaptionBand::Line> full = reference.lines();
    // Shrinking is expected exactly when either line's font is smaller than the one in the
    // reference band.
    QCOMPARE(lines[0].font.pixelSize() < full[0].font.pixelSize()
                 || lines[1].font.pixelSize() < full[1].font.pixelSize(),
             shrinks);
    // The caption font stays larger than the grade font, unless a long row allows one of them to
    // shrink.
    QVERIFY(lines[0].font.pixelSize() > lines[1].font.pixelSize() || shrinks);

    // The draw text starts under the band and ends where it always did.
    QCOMPARE(Find(f.form).LabelWZ()->y(), band->height());
    QCOMPARE(Find(f.form).LabelWZ()->y() + Find(f.form).LabelWZ()->height(), DescribedDrawTextBottom(*f.form));

    const Ink ink = InkOf(*f.form);
    // More than 50 lit pixels proves the text was really drawn; on failure the count is printed.
    QVERIFY2(ink.inLines > 50, qPrintable(QString::number(ink.inLines)));
    QCOMPARE(ink.outsideLines, 0);
    QVERIFY(f.messages.texts().isEmpty());
}

void CaptionBandTest::bandFollowsTheGradeBox()
{
    FormFixture f(Settings(true));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    QComboBox *grades = Find(f.form).bsSkinComboBox1();
    // At least two grades are needed so that the test can switch to another one.
    QVERIFY(grades->count() >= 2);
    QCOMPARE(Find(f.form).Band()->grade(), grades->itemText(0));
    // The screenshot taken before the switch proves that changing the grade repaints the band.
    const QImage before = f.form->grab().toImage();

    grades->setCurrentIndex(1);
    QCOMPARE(Find(f.form).Band()->grade(), grades->itemText(1));
    QCOMPARE(Find(f.form).Band()->lines().last().text, grades->itemText(1));
    QVERIFY(f.form->grab().toImage() != before);
    QCOMPARE(InkOf(*f.form).outsideLines, 0);
}

void CaptionBandTest::applyTurnsTheBandOnAndOff()
{
    FormFixture f(Settings(false));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form));
    // Any preview player built from here on is a FakePlayer.
    f.form->SetPreviewPlayerFactory([] { return new FakePlayer; });

    // The handler is registered before the Options action fires, because the dialog opens modally
    // inside trigger() and has to be driven from there.
    onModal([](QWidget *modal) {
        auto *dialog = qobject_cast<TForm3 *>(modal);
        QVERIFY(dialog);
        QVERIFY(!dialog->General->bsSkinCheckRadioBoxCaptionBand->isChecked());
        dialog->General->bsSkinCheckRadioBoxCaptionBand->setChecked(true);
        dialog->General->bsSkinEditTitle->setText(QStringLiteral("Spring Gala"));
        // The ini key and the band are checked right after trigger() returns, so clicking this
        // button is what applies and saves the choices.
        dialog->bsSkinXFormButton1->click();
    });
    Find(f.form).ActionOption()->trigger();
    QCOMPARE(IniValue(f, "ShowCaptionBand"), QStringLiteral("1"));
    QVERIFY(Find(f.form).Band()->isVisible());
    QCOMPARE(Find(f.form).Band()->caption(), QStringLiteral("Spring Gala"));
    // Switching the band on shows the grade already chosen in the combo box, not a stale one.
    QCOMPARE(Find(f.form).Band()->grade(), Find(f.form).bsSkinComboBox1()->currentText());
    QCOMPARE(Find(f.form).LabelWZ()->y(), Find(f.form).Band()->height());
    QVERIFY(InkOf(*f.form).inLines > 50);

    onModal([](QWidget *modal) {
        auto *dialog = qobject_cast<TForm3 *>(modal);
        QVERIFY(dialog);
        // The dialog reads back what it wrote.
        QVERIFY(dialog->General->bsSkinCheckRadioBoxCaptionBand->isChecked());
        dialog->General->bsSkinCheckRadioBoxCaptionBand->setChecked(false);
        dialog->bsSkinXFormButton1->click();
    });
    Find(f.form).ActionOption()->trigger();
    QCOMPARE(IniValue(f, "ShowCaptionBand"), QStringLiteral("0"));
    QVERIFY(!Find(f.form).Band()->isVisible());
    // Switching off gives the draw text its full area from the top again.
    QCOMPARE(Find(f.form).LabelWZ()->y(), 0);
    QCOMPARE(Find(f.form).LabelWZ()->height(), DescribedDrawTextBottom(*f.form));
    QVERIFY(f.messages.texts().isEmpty());
}

QTEST_MAIN(CaptionBandTest)
#include "test_captionband.moc"
