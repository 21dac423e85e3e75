// How long the Options dialog takes to open, and Apply to write, with a large event in the
// database: 100 000 entries and 10 000 photos. The dialog should be up within 0.3 s.
#include "support/FormFixture.h"

#include "settings/dialog/TForm3.h"

#include <QPushButton>
#include <QtTest>

class OptionsBenchmark : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void openWithALargeEvent();
    void applyWritesTheFile();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

void OptionsBenchmark::initTestCase()
{
    m_fixture = std::make_unique<FormFixture>(DrawSettings(0, 3));
    QString entries;
    QString photos;
    for (int i = 0; i < 100000; ++i) {
        entries += QStringLiteral("insert into wz(wz) values('Ticket %1');").arg(i);
        if (i < 10000)
            photos += QStringLiteral("insert into photo(xm,filename) values('P%1','/photos/p%1.jpg');").arg(i);
    }
    m_fixture->folder.sql(QStringLiteral("begin;") + entries + photos + QStringLiteral("commit;"));
}

void OptionsBenchmark::openWithALargeEvent()
{
    QBENCHMARK {
        TForm3 dialog(new FakePlayer);
        dialog.show();
        QCoreApplication::processEvents();
    }
}

void OptionsBenchmark::applyWritesTheFile()
{
    QBENCHMARK {
        TForm3 dialog(new FakePlayer);
        dialog.bsSkinXFormButton1->click();
    }
}

QTEST_MAIN(OptionsBenchmark)
#include "bench_options.moc"
