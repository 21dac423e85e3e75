// What the room sees on the show screen: every line of the draw text whole inside the picture
// area, in name mode and in the congratulation over the photos, and a photo roll whose title
// names exactly the photos painted in the slots.
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"
#include "support/ShowScreen.h"

#include "common/Colors.h"
#include "common/Uglobal.h"
#include "platform/DrawLabel.h"
#include "platform/PictureBox.h"
#include "platform/files/IniFile.h"
#include "winners/TFormMDWZ.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontInfo>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

// The pixel scans below count a pixel as text only when it equals this colour exactly, so no other
// part of the picture area may be painted in it.
const QColor Ink(255, 0, 255);
// Largest draw text sizes tried in turn; UseFontSize writes each one to the settings file before a
// draw, and the window may show the text smaller but never above it.
const QList<int> FontSizes = {40, 60, 80, 120};

// mode and photoNumber go to DrawSettings unchanged; the only addition is a FontColor line holding
// Ink in the form ValueFromColor gives, so every draw text is painted in the colour the scans look
// for.
QString settingsWithInk(int mode, int photoNumber = 1)
{
    return DrawSettings(mode, photoNumber, QStringLiteral("FontColor=%1\n").arg(ValueFromColor(Ink)));
}

// The draw window takes the draw text's size from the settings file.
void UseFontSize(FormFixture &f, int size)
{
    // The value goes into the "prize" section of prize.ini and only takes effect once LoadSettings
    // reads the file again on the next line.
    IniFile(f.folder.file(QStringLiteral("prize.ini")))
        .writeString(QStringLiteral("prize"), QStringLiteral("FontSize"), QString::number(size));
    f.form->LoadSettings(QStringLiteral("prize.ini"));
    // A QCOMPARE failure here returns from this helper alone and is recorded against the calling
    // test, so a size the window did not take shows up as a failure.
    QCOMPARE(f.form->WindowSettings().DrawFontSize, size);
}

// A name of the given length, wide letters first, told apart from the others by its number.
QString nameOfLength(int number, int length)
{
    // Letters are picked by position, not by number, so two names of one length differ only in
    // their leading digits; the wide letters at the front make even short names take a lot of
    // room.
    static const QString letters = QStringLiteral("WMQOGDHNUABKXRS");
    QString name = QString::number(number);
    // Every ninth character (positions 8, 17, 26, 35) is a space. For example, nameOfLength(3, 12)
    // gives "3MQOGDHN ABK": the digit, then letters 1 to 7, a space at position 8, then letters 9
    // to 11.
    while (name.size() < length)
        name += name.size() % 9 == 8 ? QLatin1Char(' ') : letters[name.size() % letters.size()];
    return name.left(length);
}

// count names, their lengths spread evenly from 4 characters up to longest.
QStringList namesUpTo(int count, int longest)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(nameOfLength(i + 1, count == 1 ? longest : 4 + (longest - 4) * i / (count - 1)));
    return names;
}

// The label's own rect with the margin taken off every side, in the label's coordinates, as
// lineRects() reports them.
QRect innerArea(const DrawLabel *label)
{
    const int margin = label->margin();
    return label->rect().adjusted(margin, margin, -margin, -margin);
}

// What is wrong with the layout of the draw text, or nothing: every line has a rectangle of
// its own, wide enough for the line in the font shown, inside the label's margin and inside
// the picture area, overlapping no other line.
QString layoutFault(const TForm1 *form, const QStringList &lines)
{
    const DrawLabel *label = Find(form).LabelWZ();
    const QList<QRect> rects = label->lineRects();
    // There must be exactly one rectangle per line, or the index pairing below (rects[i] with
    // lines[i]) means nothing.
    if (rects.size() != lines.size())
        return QStringLiteral("%1 line rectangles for %2 lines").arg(rects.size()).arg(lines.size());
    const QFont font = label->shownFont();
    // fontSize() is the largest size allowed; the shown font may be smaller after shrinking, but
    // never larger.
    if (font.pointSize() > label->fontSize())
        return QStringLiteral("shown at %1 pt, above the largest size %2").arg(font.pointSize()).arg(label->fontSize());
    // The metrics are built on the label as paint device, so they use the same resolution as the
    // painting being judged.
    const QFontMetrics metrics(font, label);
    const QRect pictureArea = Find(form).bsSkinPanel1()->rect();
    for (int i = 0; i < rects.size(); ++i) {
        const QRect line = rects[i];
        const QString where = QStringLiteral("line %1 \"%2\" at %3,%4 %5x%6")
                                  .arg(i + 1)
                                  .arg(lines[i])
                                  .arg(line.x())
                                  .arg(line.y())
                                  .arg(line.width())
                                  .arg(line.height());
        if (!innerArea(label).contains(line))
            return where + QStringLiteral(" reaches into the label's margin");
        // The line is moved by the label's position so that it can be compared with the panel's
        // own rect, which starts at 0,0.
        if (!pictureArea.contains(line.translated(label->pos())))
            return where + QStringLiteral(" leaves the picture area");
        // The larger of advance and ink bounding box is taken because overhanging glyphs can ink
        // past the advance, while trailing spaces give an advance wider than the ink.
        if (qMax(metrics.horizontalAdvance(lines[i]), metrics.boundingRect(lines[i]).width()) > line.width())
            return where + QStringLiteral(" is narrower than its text");
        if (metrics.height() > line.height())
            return where + QStringLiteral(" is lower than its text");
        // Each pair is checked once, against the earlier lines only, so the first overlap found
        // names the lower line number.
        for (int j = 0; j < i; ++j)
            if (rects[j].intersects(line))
                return where + QStringLiteral(" overlaps line %1").arg(j + 1);
    }
    return QString();
}

// What is wrong with the painted text, or nothing: on the grabbed window the ink lies only
// within the line rectangles, and every line's ink spans most of its rectangle, so what the
// layout says is what is painted.
QString pixelFault(TForm1 *form, const QStringList &lines, const QColor &ink)
{
    // Converting to RGB32 lets each scan line be read as an array of QRgb values with alpha fixed,
    // so an exact compare with ink.rgb() works.
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QList<QRect> rects = Find(form).LabelWZ()->lineRects();
    QList<QRect> onShot;
    for (const QRect &rect : rects)
        onShot.append(QRect(Find(form).LabelWZ()->mapTo(form, rect.topLeft()), rect.size()));
    // left starts above any x and right below any x, so a line that receives no ink keeps right at
    // -1, which the check further down reads as "no ink".
    QList<int> left(rects.size(), INT_MAX);
    QList<int> right(rects.size(), -1);
    const QRect area = Find(form).bsSkinPanel1()->geometry();
    const QRgb wanted = ink.rgb();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (row[x] != wanted)
                continue;
            // Because layoutFault requires the rectangles not to overlap, the first rectangle that
            // contains the pixel is its only one. Ink that no rectangle contains is painted
            // outside the layout.
            const auto line = std::find_if(onShot.begin(), onShot.end(), [x, y](const QRect &r) { return r.contains(x, y); });
            if (line == onShot.end())
                return QStringLiteral("ink outside every line at %1,%2").arg(x).arg(y);
            const qsizetype i = line - onShot.begin();
            left[i] = qMin(left[i], x);
            right[i] = qMax(right[i], x);
        }
    }
    for (int i = 0; i < rects.size(); ++i) {
        // A blank or all-space line paints no ink, so it is exempt from both ink checks.
        if (lines[i].trimmed().isEmpty())
            continue;
        if (right[i] < 0)
            return QStringLiteral("line %1 \"%2\" shows no ink").arg(i + 1).arg(lines[i]);
        // The ink must span at least 60% of the rectangle width, worked out in integers. For
        // example, a rectangle 200 wide needs a span of 120: 120*10 = 1200 is not below 200*6 =
        // 1200, but 119 gives 1190 and fails.
        if ((right[i] - left[i] + 1) * 10 < onShot[i].width() * 6)
            return QStringLiteral("line %1 \"%2\" is painted over %3 of its %4 pixels")
                .arg(i + 1)
                .arg(lines[i])
                .arg(right[i] - left[i] + 1)
                .arg(onShot[i].width());
    }
    return QString();
}

// What is wrong with the painted text seen as rows of ink alone, or nothing: as many bands of
// ink rows as lines, none touching an edge of the label, where a clipped line would end.
QString inkBandsFault(TForm1 *form, int lines, const QColor &ink)
{
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The label's geometry is in panel coordinates; adding the panel's position gives the
    // coordinates on the form grab.
    const QRect label = Find(form).LabelWZ()->geometry().translated(Find(form).bsSkinPanel1()->pos());
    const QRgb wanted = ink.rgb();
    int bands = 0;
    bool inBand = false;
    for (int y = label.top(); y <= label.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        bool inked = false;
        for (int x = label.left(); x <= label.right(); ++x) {
            if (row[x] != wanted)
                continue;
            // A glyph reaching the outermost row or column of the label is taken as cut off by the
            // label's edge.
            if (x == label.left() || x == label.right() || y == label.top() || y == label.bottom())
                return QStringLiteral("ink on the label's edge at %1,%2: a line is cut").arg(x).arg(y);
            inked = true;
        }
        // A band starts at each inked row that follows an uninked one. For example, rows 3–10 and
        // 15–22 inked give 2 bands. Two lines with no clear row between them count as one band and
        // fail the count.
        if (inked && !inBand)
            ++bands;
        inBand = inked;
    }
    if (bands != lines)
        return QStringLiteral("%1 rows of ink for %2 lines").arg(bands).arg(lines);
    return QString();
}

// The text is shrunk only as far as it must: below the largest size, it fills the room in
// height or in width.
QString shrinkFault(const TForm1 *form)
{
    const DrawLabel *label = Find(form).LabelWZ();
    // At the largest size there was no shrinking, so there is nothing to justify.
    if (label->shownFont().pointSize() == label->fontSize())
        return QString();
    const QList<QRect> rects = label->lineRects();
    const QRect room = innerArea(label);
    int widest = 0;
    for (const QRect &rect : rects)
        widest = qMax(widest, rect.width());
    // The text block's height runs from the top of the first line to the bottom of the last; an
    // empty layout counts as 0 high and fails the check below.
    const int height = rects.isEmpty() ? 0 : rects.last().bottom() - rects.first().top() + 1;
    // Shrinking is accepted once the block fills 85% of the room in one direction. For example, in
    // a room of 1000x600, a block 520 high passes because 52000 >= 51000, even if it is only 300
    // wide.
    if (height * 100 >= room.height() * 85 || widest * 100 >= room.width() * 85)
        return QString();
    return QStringLiteral("shrunk to %1 pt from %2 pt with room to spare: %3x%4 in %5x%6")
        .arg(label->shownFont().pointSize())
        .arg(label->fontSize())
        .arg(widest)
        .arg(height)
        .arg(room.width())
        .arg(room.height());
}

// Checks the layout at every paint of the draw text while it is installed.
class PaintChecker : public QObject
{
public:
    // The filter is installed at once, so paints from the very next event on are checked. Qt
    // removes a filter when its object is destroyed, so the checker's lifetime is the checking
    // window.
    PaintChecker(TForm1 *form, const QStringList &lines) : m_form(form), m_lines(lines)
    {
        Find(form).LabelWZ()->installEventFilter(this);
    }

    int paints = 0;
    QString fault;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // After the first fault the checker stops counting and checking, so the first fault found
        // is the one reported.
        if (event->type() == QEvent::Paint && fault.isEmpty()) {
            ++paints;
            const QString found = layoutFault(m_form, m_lines);
            if (!found.isEmpty())
                fault = QStringLiteral("at %1 pt: ").arg(Find(m_form).LabelWZ()->fontSize()) + found;
        }
        // Returning false lets the label paint as usual; the checker only watches.
        return false;
    }

private:
    TForm1 *m_form;
    QStringList m_lines;
};

// What each slot last painted: its picture, or the name on its card.
class SlotPaints : public QObject
{
public:
    explicit SlotPaints(TForm1 *form) : m_form(form)
    {
        // Slots are numbered 1 to 6 here, as in Find(form).Slot().
        for (int slot = 1; slot <= 6; ++slot)
            Find(form).Slot(slot)->installEventFilter(this);
    }

    // Keyed by slot number; a slot that has never painted has no entry, so value() gives an empty
    // string.
    QMap<int, QString> painted;

    static QString look(const PictureBox *box)
    {
        // Two looks are equal only when the picture has the same cache key, so a picture swapped
        // for other data of the same size still differs.
        if (box->hasPicture())
            return QStringLiteral("picture %1").arg(box->picture().cacheKey());
        return QStringLiteral("card \"%1\"").arg(box->placeholderText());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The look is taken at paint time; a later compare with the slot's current look shows
        // whether the slot repainted after its content last changed.
        if (event->type() == QEvent::Paint)
            for (int slot = 1; slot <= 6; ++slot)
                if (watched == Find(m_form).Slot(slot))
                    painted[slot] = look(Find(m_form).Slot(slot));
        return false;
    }

private:
    TForm1 *m_form;
};

}

class DrawScreenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyRolledNameIsWholeInsideThePictureArea();
    void congratulationIsWholeInsideThePictureAreaForEverySlotCount();
    void titleNamesThePhotosPaintedInTheSlotsAtEveryTick();
    void aBatchOfAHundredIsWholeAndListedInScreenOrder();
};

void DrawScreenTest::everyRolledNameIsWholeInsideThePictureArea()
{
    FormFixture f(settingsWithInk(1));
    f.show(ShowScreenSize);
    QCOMPARE(f.form->size(), ShowScreenSize);
    // 10 counts, 4 sizes and 2 longest lengths make 80 separate draws on one window.
    for (int count = 1; count <= 10; ++count) {
        for (int size : FontSizes) {
            for (int longest : {4, 40}) {
                const QString draw = QStringLiteral("%1 names up to %2 characters at %3 pt: ").arg(count).arg(longest).arg(size);
                const QStringList names = namesUpTo(count, longest);
                // Emptying wz leaves only this round's names as candidates, so the shown lines can
                // be compared with them exactly.
                f.folder.sql(QStringLiteral("delete from wz"));
                addNames(f, names);
                // A round that ended with winners on screen leaves the button at Clear Screen;
                // clicking it brings the cycle back to Start before the next round.
                if (Find(f.form).bsSkinButton1()->text() == QLatin1String("&Clear Screen"))
                    Find(f.form).bsSkinButton1()->click();
                UseFontSize(f, size);
                Find(f.form).RxSpinEdit1()->setValue(count);
                // Start, one roll tick, then Draw: the names of that single tick are the winners
                // shown.
                Find(f.form).bsSkinButton1()->click();
                tick(f.form);
                Find(f.form).bsSkinButton1()->click();

                QStringList shown = shownLines(f.form);
                QStringList expected = names;
                // Both lists are sorted because the comparison only concerns which names are
                // shown, not their order.
                std::sort(shown.begin(), shown.end());
                std::sort(expected.begin(), expected.end());
                QVERIFY2(shown == expected, qPrintable(draw + shown.join(QLatin1Char('|'))));
                // The unsorted lines are read again here, because the layout and pixel checks pair
                // lines with rectangles by position.
                const QStringList lines = shownLines(f.form);
                const QString layout = layoutFault(f.form, lines);
                QVERIFY2(layout.isEmpty(), qPrintable(draw + layout));
                const QString shrink = shrinkFault(f.form);
                QVERIFY2(shrink.isEmpty(), qPrintable(draw + shrink));
                // Up to three four-character names must fit at the full configured size, so any
                // shrinking at all fails.
                if (count <= 3 && longest == 4)
                    QCOMPARE(Find(f.form).LabelWZ()->shownFont().pointSize(), size);
                const QString bands = inkBandsFault(f.form, count, Ink);
                QVERIFY2(bands.isEmpty(), qPrintable(draw + bands));
                const QString pixels = pixelFault(f.form, lines, Ink);
                QVERIFY2(pixels.isEmpty(), qPrintable(draw + pixels));
            }
        }
    }
    // None of the 80 rounds may have left a message box text behind.
    QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('|'))));
}

void DrawScreenTest::congratulationIsWholeInsideThePictureAreaForEverySlotCount()
{
    // Photo mode with 6 slots, so every slot count from 1 to 6 below fits.
    FormFixture f(settingsWithInk(0, 6));
    f.folder.sql(QStringLiteral("insert into jxmc(name) values('Lucky Prize')"));
    f.show(ShowScreenSize);
    // The settings file says what the congratulation shows; every size below reloads it.
    IniFile(f.folder.file(QStringLiteral("prize.ini")))
        .writeStrings({{QStringLiteral("ShowWinner"), QStringLiteral("Show"), QStringLiteral("true")},
                       {QStringLiteral("ShowWinner"), QStringLiteral("ShowWinnerName"), QStringLiteral("true")},
                       {QStringLiteral("ShowWinner"), QStringLiteral("ShowPrizeClass"), QStringLiteral("true")},
                       {QStringLiteral("ShowWinner"), QStringLiteral("Congratution1"), QStringLiteral("Congratulations")},
                       {QStringLiteral("ShowWinner"), QStringLiteral("Congratution2"), QStringLiteral("Won")}});
    // The grade named in the closing "Won Lucky Prize!" line is picked by its text, not by its
    // index.
    Find(f.form).bsSkinComboBox1()->setCurrentIndex(Find(f.form).bsSkinComboBox1()->findText(QStringLiteral("Lucky Prize")));
    for (int count = 1; count <= 6; ++count) {
        for (int size : FontSizes) {
            const QString draw = QStringLiteral("%1 slots at %2 pt: ").arg(count).arg(size);
            f.folder.sql(QStringLiteral("delete from photo"));
            // The photo table is emptied and refilled each round, so that the names written below
            // are the only candidates.
            const QList<int> ids = addPhotos(f, count);
            const QStringList names = namesUpTo(count, 40);
            for (int i = 0; i < count; ++i)
                f.folder.sql(QStringLiteral("update photo set xm='%1' where id=%2").arg(names[i]).arg(ids[i]));
            UseFontSize(f, size);
            Find(f.form).RxSpinEdit1()->setValue(count);
            Find(f.form).bsSkinButton1()->click();
            tick(f.form);
            // The lines expected on screen are the first congratulation text, one line per photo
            // name in caption order, and the second text with the grade name and an exclamation
            // mark.
            const QStringList lines = QStringList{QStringLiteral("Congratulations")} + f.form->Caption().split(QLatin1Char('\r'))
                                      + QStringList{QStringLiteral("Won Lucky Prize!")};
            // One line per slot plus the two congratulation lines.
            QCOMPARE(lines.size(), count + 2);

            // The checker is in place before Draw is clicked, so every animation frame of the
            // congratulation is checked, not only the last.
            PaintChecker checker(f.form, lines);
            Find(f.form).bsSkinButton1()->click();
            QVERIFY(f.form->CongratulationRunning());
            // The congratulation runs on its own after Draw; the test waits up to 10 seconds for
            // it to end.
            QTRY_VERIFY_WITH_TIMEOUT(!f.form->CongratulationRunning(), 10000);
            QVERIFY2(checker.fault.isEmpty(), qPrintable(draw + checker.fault));
            // At least 130 paints are required, so that the check above has covered the frames of
            // the animation and not just a few.
            QVERIFY2(checker.paints >= 130, qPrintable(draw + QString::number(checker.paints)));

            QCOMPARE(Find(f.form).LabelWZ()->caption().split(QLatin1Char('\r')), lines);
            const QString bands = inkBandsFault(f.form, count + 2, Ink);
            QVERIFY2(bands.isEmpty(), qPrintable(draw + bands));
            const QString layout = layoutFault(f.form, lines);
            QVERIFY2(layout.isEmpty(), qPrintable(draw + layout));
            const QString pixels = pixelFault(f.form, lines, Ink);
            QVERIFY2(pixels.isEmpty(), qPrintable(draw + pixels));
            // Clear Screen closes this round so that the next one starts from Start.
            Find(f.form).bsSkinButton1()->click();
        }
    }
}

void DrawScreenTest::titleNamesThePhotosPaintedInTheSlotsAtEveryTick()
{
    FormFixture f(DrawSettings(0, 6));
    // 17 photos with pictures come first, then 3 rows whose files do not exist, 20 ids in all, in
    // that order.
    QList<int> ids = addPhotos(f, 17);
    // Photos whose files are gone show their names on cards.
    for (int i = 1; i <= 3; ++i)
        ids.append(addPhotoRow(f, QStringLiteral("Missing %1").arg(i), f.folder.file(QStringLiteral("gone%1.jpg").arg(i))));
    // Names are read once before the roll, so the checks below do not depend on the table while
    // the draw changes it.
    QMap<int, QString> nameOf;
    for (int id : ids)
        nameOf[id] = photoName(f, id);
    f.show(ShowScreenSize);
    SlotPaints paints(f.form);
    Find(f.form).bsSkinButton1()->click();

    // On steps 150, 300 and so on up to 900, step / 150 gives 1 to 6, so the count is set to 3, 5,
    // 1, 4, 2 and then 6. On those steps no tick happens.
    const int counts[] = {6, 3, 5, 1, 4, 2, 6};
    for (int step = 1; step <= 1000; ++step) {
        if (step % 150 == 0) {
            // The operator changes the number of photos mid-roll.
            Find(f.form).RxSpinEdit1()->setValue(counts[(step / 150) % std::size(counts)]);
        } else {
            tick(f.form);
        }
        // Pending events run only every fiftieth step; every check below still runs at every step.
        if (step % 50 == 0)
            QCoreApplication::processEvents();
        const QString at = QStringLiteral("tick %1: ").arg(step);

        QStringList inSlots;
        for (int slot = 1; slot <= 6; ++slot) {
            const PictureBox *box = Find(f.form).Slot(slot);
            // shownPhotos() is indexed from 0, slots from 1.
            const std::optional<int> id = f.form->session().shownPhotos()[slot - 1];
            if (!id) {
                // An empty slot must show neither a picture nor a card name.
                QVERIFY2(!box->hasPicture() && box->placeholderText().isEmpty(), qPrintable(at + QString::number(slot)));
                continue;
            }
            QVERIFY2(box->isVisible(), qPrintable(at + QStringLiteral("slot %1 holds a photo but is hidden").arg(slot)));
            inSlots.append(nameOf.value(*id));
            // The position in ids tells which photo it is: numbers 1 to 17 have picture files, and
            // numbers 18 to 20 are the missing ones shown as cards.
            const int number = int(ids.indexOf(*id)) + 1;
            if (number <= 17)
                QVERIFY2(box->hasPicture() && box->picture().pixelColor(0, 0) == PhotoColour(number),
                         qPrintable(at + QStringLiteral("slot %1 shows another picture than %2").arg(slot).arg(nameOf.value(*id))));
            else
                QVERIFY2(box->placeholderText() == nameOf.value(*id), qPrintable(at + box->placeholderText()));
            // What the slot last painted must equal what it holds now, so content changed without
            // a repaint is caught.
            QVERIFY2(paints.painted.value(slot) == SlotPaints::look(box),
                     qPrintable(at + QStringLiteral("slot %1 painted %2 but holds %3")
                                         .arg(slot)
                                         .arg(paints.painted.value(slot), SlotPaints::look(box))));
        }
        QVERIFY2(!inSlots.isEmpty(), qPrintable(at));
        // The caption must list the slot names in slot order, one per line, separated by '\r'.
        QVERIFY2(f.form->Caption() == inSlots.join(QLatin1Char('\r')),
                 qPrintable(at + f.form->Caption() + QStringLiteral(" | ") + inSlots.join(QLatin1Char('|'))));
        // The window title holds the same names, separated by a middle dot.
        QCOMPARE(f.form->windowTitle(), inSlots.join(QStringLiteral(" · ")));
    }
    Find(f.form).bsSkinButton1()->click();
    QStringList recorded;
    // A photo counts as recorded once its class is set by the Draw click above.
    for (int id : ids)
        if (!f.folder.scalar(QStringLiteral("select class from photo where id=%1").arg(id)).isNull())
            recorded.append(nameOf.value(id));
    QStringList titled = f.form->Caption().split(QLatin1Char('\r'));
    std::sort(recorded.begin(), recorded.end());
    std::sort(titled.begin(), titled.end());
    // Sorted on both sides: only which photos are in the final caption and which are recorded
    // matters here, not their order.
    QCOMPARE(recorded, titled);
}

// A hundred names at once fill the show screen in columns, every name whole and large enough
// to read from the back of the room; the winners are recorded, journalled and listed in the
// order the room read them: down each column, column after column.
void DrawScreenTest::aBatchOfAHundredIsWholeAndListedInScreenOrder()
{
    FormFixture f(settingsWithInk(1));
    f.show(ShowScreenSize);
    // A size that shows a single name large on the show screen; a hundred must shrink from it.
    UseFontSize(f, 72);
    QStringList names;
    // 160 seven-digit tickets, 6151 apart, from 1000000 to 1978009: all distinct and all the same
    // width.
    for (int i = 0; i < 160; ++i)
        names.append(QStringLiteral("Ticket %1").arg(1000000 + i * 6151));
    addNames(f, names);
    // Winners of an earlier draw, recorded by the window itself, are never in the batch.
    Find(f.form).RxSpinEdit1()->setValue(10);
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    Find(f.form).bsSkinButton1()->click();
    const QStringList earlier = shownLines(f.form);
    QCOMPARE(earlier.size(), 10);
    // Clear Screen ends that draw; its 10 winners are recorded and must not come back.
    Find(f.form).bsSkinButton1()->click();

    // The checks below count rows under 'Second Prize', so the grade at index 1 must be that one.
    Find(f.form).bsSkinComboBox1()->setCurrentIndex(1);
    Find(f.form).RxSpinEdit1()->setValue(100);
    Find(f.form).bsSkinButton1()->click();
    // Two ticks before Draw: the winners are the names of the second tick.
    tick(f.form);
    tick(f.form);
    Find(f.form).bsSkinButton1()->click();
    const QStringList lines = shownLines(f.form);
    QCOMPARE(lines.size(), 100);
    // Building a set drops duplicates, so a size of 100 means all 100 lines differ.
    QCOMPARE(QSet<QString>(lines.begin(), lines.end()).size(), 100);
    for (const QString &line : lines) {
        QVERIFY2(names.contains(line), qPrintable(line));
        QVERIFY2(!earlier.contains(line), qPrintable(line + QStringLiteral(" won before")));
    }

    const QString layout = layoutFault(f.form, lines);
    QVERIFY2(layout.isEmpty(), qPrintable(layout));
    const QString pixels = pixelFault(f.form, lines, Ink);
    QVERIFY2(pixels.isEmpty(), qPrintable(pixels));
    const int pixelSize = QFontInfo(Find(f.form).LabelWZ()->shownFont()).pixelSize();
    // The pixel size, not the point size, is what the screen shows; 28 px is the smallest
    // accepted.
    QVERIFY2(pixelSize >= 28, qPrintable(QStringLiteral("%1 px").arg(pixelSize)));
    // The caption's order is the reading order on screen.
    const QList<QRect> rects = Find(f.form).LabelWZ()->lineRects();
    // Each next line must be lower than the previous one, or start right of its right edge in a
    // new column; a line placed above and to the left fails.
    for (int i = 1; i < rects.size(); ++i)
        QVERIFY2(rects[i].top() > rects[i - 1].top() || rects[i].left() > rects[i - 1].right(),
                 qPrintable(QStringLiteral("line %1 is read before line %2").arg(i + 1).arg(i)));

    // Every one of the 100 winners was recorded under the grade selected.
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from wz where prize='Second Prize'")).toInt(), 100);
    // The newest journal entry holds the winners as a JSON array; the text of each element is
    // joined with '|' for comparison with the screen order.
    const QString journalled = f.folder
                                   .scalar(QStringLiteral("select group_concat(json_extract(value, '$.text'), '|') from "
                                                          "json_each((select winners from journal order by seq desc limit 1))"))
                                   .toString();
    QCOMPARE(journalled, lines.join(QLatin1Char('|')));
    TFormMDWZ window;
    // Column 2 of the grid holds the grade and column 1 the name; only the rows of Second Prize
    // are taken, in the grid's row order.
    const QAbstractItemModel *listed = window.bsSkinDBGrid1->model();
    QStringList second;
    for (int row = 0; row < listed->rowCount(); ++row)
        if (listed->index(row, 2).data().toString() == QLatin1String("Second Prize"))
            second.append(listed->index(row, 1).data().toString());
    QCOMPARE(second, lines);
    QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('|'))));
}

int main(int argc, char **argv)
{
    UseShowScreen();
    QApplication app(argc, argv);
    DrawScreenTest test;
    // Lets QFINDTESTDATA find files relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_drawscreen.moc"
