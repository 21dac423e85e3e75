// The roll is fair: every candidate turns up equally often, a tick never shows one twice, and a
// winner never turns up again.
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"

#include <QDoubleSpinBox>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QtTest>

namespace {

// Each frequency test runs this many ticks; with 8 photos and one a tick each photo is expected
// 4000 * 1 / 8 = 500 times, and with three a tick 4000 * 3 / 8 = 1500 times.
const int Ticks = 4000;

// Pearson's statistic for how often each of m candidates turned up when every one of n ticks
// shows k distinct candidates out of m. A tick's k picks are drawn without replacement, so the
// counts vary less than a multinomial's; dividing by n*k*(m-k)/(m*(m-1)) instead of the
// expected count n*k/m corrects for that, and the statistic then follows chi-square with m-1
// degrees of freedom. For k = 1 it is the plain statistic.
double chiSquare(const QMap<QString, int> &counts, int m, int n, int k)
{
    const double expected = double(n) * k / m;
    // For 8 photos and 3 a tick this gives 4000 * 3 * 5 / (8 * 7) ≈ 1071.4, below the expected
    // count of 1500, so the same deviations weigh more than they would under the plain statistic.
    const double variance = double(n) * k * (m - k) / (double(m) * (m - 1));
    double sum = 0;
    for (int seen : counts)
        sum += (seen - expected) * (seen - expected);
    // A candidate that never turned up has no key in the map, so each of the m - counts.size()
    // absent ones adds its full deviation of expected squared.
    sum += double(m - counts.size()) * expected * expected;
    return sum / variance;
}

// Upper chi-square points that a fair roll exceeds with probability 1e-6:
// 38.26 for 6 degrees of freedom, 40.53 for 7, 70.55 for 23.
const double Bound6 = 38.26;
// Each test compares against the bound for m - 1 degrees of freedom: Bound7 for 8 photos, Bound6
// for 7 names, Bound23 for 24 names.
const double Bound7 = 40.53;
const double Bound23 = 70.55;

// Turns a photo id into a map key so photo counts can go through the same chiSquare as name
// counts.
QString key(int id)
{
    return QString::number(id);
}

}

// Qt Test runs each private slot as one test; a slot ending in _data supplies the rows for the
// slot of the same name without it.
class FairnessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyPhotoIsEquallyLikely_data();
    void everyPhotoIsEquallyLikely();
    void everyNameIsEquallyLikely();
    void drawnPhotosNeverRollAgain();
    void drawnNamesNeverRollAgain();
    void aBatchIsDistinctFairAndHoldsNoPastWinner();
    void aDrawnBatchNeverRollsAgain();
};

void FairnessTest::everyPhotoIsEquallyLikely_data()
{
    QTest::addColumn<int>("photoCount");
    // The row value becomes the second DrawSettings argument, read back below as how many photos
    // each tick must show.
    QTest::newRow("one a tick") << 1;
    QTest::newRow("three a tick") << 3;
}

void FairnessTest::everyPhotoIsEquallyLikely()
{
    QFETCH(int, photoCount);
    FormFixture f(DrawSettings(0, photoCount));
    const QList<int> ids = addPhotos(f, 8);
    f.show();
    // The click sets the roll going; each tick() after it is one roll that the loop counts.
    Find(f.form).bsSkinButton1()->click();

    QMap<QString, int> counts;
    QMap<QString, int> firstSlot;
    for (int round = 0; round < Ticks; ++round) {
        tick(f.form);
        const QList<int> shown = shownIds(f.form);
        QCOMPARE(shown.size(), photoCount);
        // Collapsing the ids into a set and finding the same size proves no photo appears twice in
        // one tick.
        QCOMPARE(QSet<int>(shown.begin(), shown.end()).size(), photoCount);
        for (int id : shown) {
            QVERIFY(ids.contains(id));
            ++counts[key(id)];
        }
        // Only the first slot is counted here, and with k = 1, because it tests order within a
        // tick apart from which photos are picked.
        ++firstSlot[key(shown.first())];
    }
    const double spread = chiSquare(counts, 8, Ticks, photoCount);
    QVERIFY2(spread < Bound7, qPrintable(QStringLiteral("chi-square %1").arg(spread)));
    // The order within a tick is random too: slot 1 favours nobody.
    const double order = chiSquare(firstSlot, 8, Ticks, 1);
    QVERIFY2(order < Bound7, qPrintable(QStringLiteral("chi-square of slot 1: %1").arg(order)));
}

void FairnessTest::everyNameIsEquallyLikely()
{
    // Six names plus the preset Zed give 7 candidates, hence m = 7 and Bound6 below.
    FormFixture f(DrawSettings(1));
    const QStringList names{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"),
                            QStringLiteral("Dee"), QStringLiteral("Eve"), QStringLiteral("Fay")};
    addNames(f, names);
    addPresets(f, {QStringLiteral("Zed")});
    f.show();
    // Three names a tick, so each tick shows 3 of the 7 candidates.
    Find(f.form).RxSpinEdit1()->setValue(3);
    Find(f.form).bsSkinButton1()->click();

    QMap<QString, int> counts;
    for (int round = 0; round < Ticks; ++round) {
        tick(f.form);
        const QStringList shown = shownLines(f.form);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 3);
        for (const QString &line : shown) {
            QVERIFY2(names.contains(line) || line == QLatin1String("Zed"), qPrintable(line));
            ++counts[line];
        }
    }
    const double spread = chiSquare(counts, 7, Ticks, 3);
    QVERIFY2(spread < Bound6, qPrintable(QStringLiteral("chi-square %1").arg(spread)));
}

void FairnessTest::drawnPhotosNeverRollAgain()
{
    FormFixture f(DrawSettings(0, 3));
    const QList<int> ids = addPhotos(f, 8);
    f.show();
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    // The second click stops the roll, and what is shown at that moment are the winners.
    Find(f.form).bsSkinButton1()->click();
    const QList<int> drawn = shownIds(f.form);
    QCOMPARE(drawn.size(), 3);

    Find(f.form).bsSkinButton1()->click();
    Find(f.form).bsSkinButton1()->click();
    QSet<int> seen;
    for (int round = 0; round < 2000; ++round) {
        tick(f.form);
        for (int id : shownIds(f.form)) {
            QVERIFY2(!drawn.contains(id), qPrintable(QStringLiteral("photo %1 rolled again").arg(id)));
            seen.insert(id);
        }
    }
    // With 3 of 8 photos drawn, all 5 others must turn up within 2000 ticks, so an empty or stuck
    // roll fails here even though the check above passes.
    QCOMPARE(seen.size(), ids.size() - drawn.size());
}

void FairnessTest::drawnNamesNeverRollAgain()
{
    FormFixture f(DrawSettings(1));
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Dee"),
                 QStringLiteral("Eve"), QStringLiteral("Fay")});
    addPresets(f, {QStringLiteral("Zed")});
    f.show();
    Find(f.form).RxSpinEdit1()->setValue(3);
    Find(f.form).bsSkinButton1()->click();
    // The preset is among the winners, so it too must be gone from the roll.
    for (int round = 0; round < 200 && !shownLines(f.form).contains(QLatin1String("Zed")); ++round)
        tick(f.form);
    Find(f.form).bsSkinButton1()->click();
    const QStringList drawn = shownLines(f.form);
    QCOMPARE(drawn.size(), 3);
    QVERIFY(drawn.contains(QLatin1String("Zed")));

    Find(f.form).bsSkinButton1()->click();
    Find(f.form).bsSkinButton1()->click();
    QSet<QString> seen;
    for (int round = 0; round < 2000; ++round) {
        tick(f.form);
        for (const QString &line : shownLines(f.form)) {
            QVERIFY2(!drawn.contains(line), qPrintable(line + QStringLiteral(" rolled again")));
            seen.insert(line);
        }
    }
    // 7 candidates less the 3 winners leave 4, each of which must turn up.
    QCOMPARE(seen.size(), 7 - 3);
}

// Batches above the saved queries: 12 of 24 candidates (20 entries and 4 presets), beside 6
// entries that have won already.
void FairnessTest::aBatchIsDistinctFairAndHoldsNoPastWinner()
{
    FormFixture f(DrawSettings(1));
    QStringList candidates;
    for (int i = 1; i <= 20; ++i)
        candidates.append(QStringLiteral("Entry %1").arg(i));
    addNames(f, candidates);
    QStringList past;
    for (int i = 1; i <= 6; ++i)
        past.append(QStringLiteral("Winner %1").arg(i));
    addNames(f, past);
    // Setting a prize on the six Winner rows makes them past winners; the candidates list never
    // holds them, so any that shows fails the check in the loop.
    f.folder.sql(QStringLiteral("update wz set prize='First Prize' where wz like 'Winner %'"));
    const QStringList presets{QStringLiteral("Yan"), QStringLiteral("Zed"), QStringLiteral("Xu"), QStringLiteral("Wu")};
    addPresets(f, presets);
    candidates += presets;
    f.show();
    Find(f.form).RxSpinEdit1()->setValue(12);
    // Reads the value back to be sure the spin box took 12 and did not cap it.
    QCOMPARE(int(Find(f.form).RxSpinEdit1()->value()), 12);
    Find(f.form).bsSkinButton1()->click();

    QMap<QString, int> counts;
    QMap<QString, int> firstLine;
    for (int round = 0; round < Ticks; ++round) {
        tick(f.form);
        const QStringList shown = shownLines(f.form);
        QCOMPARE(shown.size(), 12);
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 12);
        for (const QString &line : shown) {
            QVERIFY2(candidates.contains(line), qPrintable(line + QStringLiteral(" is no candidate")));
            ++counts[line];
        }
        ++firstLine[shown.first()];
    }
    // With m = 24 and k = 12 the expected count is 2000 and the variance 4000 * 12 * 12 / (24 *
    // 23) ≈ 1043.5.
    const double spread = chiSquare(counts, 24, Ticks, 12);
    QVERIFY2(spread < Bound23, qPrintable(QStringLiteral("chi-square %1").arg(spread)));
    const double order = chiSquare(firstLine, 24, Ticks, 1);
    QVERIFY2(order < Bound23, qPrintable(QStringLiteral("chi-square of the first line: %1").arg(order)));
}

void FairnessTest::aDrawnBatchNeverRollsAgain()
{
    FormFixture f(DrawSettings(1));
    QStringList names;
    for (int i = 1; i <= 30; ++i)
        names.append(QStringLiteral("Entry %1").arg(i));
    addNames(f, names);
    f.show();
    Find(f.form).RxSpinEdit1()->setValue(11);
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    Find(f.form).bsSkinButton1()->click();
    const QStringList drawn = shownLines(f.form);
    QCOMPARE(drawn.size(), 11);

    Find(f.form).bsSkinButton1()->click();
    // The second roll shows 15 a tick, more than half of the 19 names left, so drawing from the 11
    // winners would show up almost at once.
    Find(f.form).RxSpinEdit1()->setValue(15);
    Find(f.form).bsSkinButton1()->click();
    QSet<QString> seen;
    for (int round = 0; round < 500; ++round) {
        tick(f.form);
        const QStringList shown = shownLines(f.form);
        QCOMPARE(shown.size(), 15);
        for (const QString &line : shown) {
            QVERIFY2(!drawn.contains(line), qPrintable(line + QStringLiteral(" rolled again")));
            seen.insert(line);
        }
    }
    // 30 names less 11 winners leave 19, and every one of them must appear across the 500 ticks.
    QCOMPARE(seen.size(), 30 - 11);
}

QTEST_MAIN(FairnessTest)
#include "test_fairness.moc"
