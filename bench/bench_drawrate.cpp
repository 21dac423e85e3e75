// The roll's pace against its goals: ticks per second with six slots at the shortest
// interval, the longest wait of a key press and of a tick on the window thread, the pre-draw
// step at a million names, a batch of a hundred names, and the memory held. Runs the real
// window on the offscreen platform at 1920x1080 (QT_QPA_PLATFORM is set here), or under an X
// server with QT_QPA_PLATFORM=xcb. Seconds per case: first argument.
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"

#include "common/Uglobal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// The four figures of one roll case: roll fills them from the Probe's counters, photoFigures
// prints them, and windowAnswers and the goal checks in main judge them.
struct Figures
{
    // Counted DrawSession::rolled signals divided by the wall time of the measured span, so 480
    // rolls over 5000 ms give 96.0.
    double ticksPerSecond = 0;
    // Longest wait, in milliseconds, from the key thread posting its F24 press to the form's event
    // filter seeing it.
    double worstKeyMs = 0;
    // Longest time from the QTimer's Timer event to the Probe's timeout slot; the mean below is
    // the total of these lengths over their count.
    double worstTickMs = 0;
    double meanTickMs = 0;
};

// Measures a key press's wait and a tick's length while the roll runs. The keys come from a
// thread of their own, as the operator's do, so a busy window thread cannot delay sending them.
class Probe : public QObject
{
public:
    // The members are built in declaration order, so m_stop and m_sentAt already hold their first
    // values when the body starts the key thread.
    explicit Probe(TForm1 *form) : m_form(form), m_timer(Find(form).Timer1())
    {
        // Started before the key thread is launched, because that thread reads m_clock to stamp
        // each key it posts.
        m_clock.start();
        form->installEventFilter(this);
        m_timer->installEventFilter(this);
        // Slots on one signal run in the order they were connected, so this slot runs after any
        // connected earlier, and its length covers their work.
        connect(m_timer, &QTimer::timeout, this, [this] {
            // Skips a timeout until the filter has started m_tickStarted at least once, so no
            // length is read from a clock that never started.
            if (!m_tickStarted.isValid())
                return;
            // nsecsElapsed gives nanoseconds, so 3 200 000 becomes 3.2 ms.
            const double length = m_tickStarted.nsecsElapsed() / 1e6;
            worstTick = qMax(worstTick, length);
            tickTotal += length;
            ++tickCount;
        });
        // Ticks are counted from the session's rolled signal rather than from timer timeouts.
        connect(&form->session(), &DrawSession::rolled, this, [this] { ++ticks; });
        // Only one key is in flight at a time: while m_sentAt is set, the window thread has not
        // yet seen the last key, so this round is skipped. A stalled window thread therefore shows
        // up as one long wait, not as a queue of presses.
        m_keys = std::thread([this] {
            while (!m_stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(37));
                if (m_sentAt >= 0)
                    continue;
                m_sentAt = m_clock.nsecsElapsed();
                // postEvent may be called from another thread, and the queue takes the event. The
                // filter matches only F24 presses, so other key presses to the form never touch
                // the figures.
                QCoreApplication::postEvent(m_form, new QKeyEvent(QEvent::KeyPress, Qt::Key_F24, Qt::NoModifier));
            }
        });
    }

    // The thread sleeps 37 ms between checks, so it sees m_stop within about that time. It must be
    // joined before m_clock and m_form go away, because it reads both.
    ~Probe() override
    {
        m_stop = true;
        m_keys.join();
    }

    // These are written only on the window thread, by the timeout slot, the rolled slot and the
    // filter, and roll reads them after the measured span.
    int ticks = 0;
    double worstKey = 0;
    double worstTick = 0;
    double tickTotal = 0;
    int tickCount = 0;

protected:
    // For the timer, the filter sees the Timer event before QTimer emits timeout, which is what
    // lets the timeout slot measure the tick. It returns false, so every event still reaches its
    // target.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_timer && event->type() == QEvent::Timer)
            m_tickStarted.start();
        if (watched == m_form && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F24 && m_sentAt >= 0) {
            // A key stamped at 1 000 000 000 ns and seen at 1 004 500 000 ns counts as a 4.5 ms
            // wait.
            worstKey = qMax(worstKey, (m_clock.nsecsElapsed() - m_sentAt) / 1e6);
            // Clearing the stamp lets the key thread post the next press.
            m_sentAt = -1;
        }
        return false;
    }

private:
    TForm1 *m_form;
    QTimer *m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_tickStarted;
    // -1 means no key is in flight; any other value is the m_clock reading taken when the key was
    // posted. It is atomic because both threads read and write it.
    std::atomic<qint64> m_sentAt{-1};
    std::atomic<bool> m_stop{false};
    std::thread m_keys;
};

// Runs the event loop for ms milliseconds, so timers and posted keys are served. Each
// processEvents call returns after at most 5 ms of work, so the loop ends within about 5 ms of the
// target.
void settle(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The button is clicked once to start the roll, the first second is left out of the figures, and
// then the Probe watches for the given number of seconds.
Figures roll(FormFixture &f, int seconds, QSize window = QSize(800, 600))
{
    f.show(window);
    Find(f.form).bsSkinButton1()->click();
    settle(1000);
    Probe probe(f.form);
    QElapsedTimer clock;
    clock.start();
    settle(seconds * 1000);
    Figures figures;
    // clock starts only after the Probe exists, so its elapsed time matches the span over which
    // the ticks were counted.
    figures.ticksPerSecond = probe.ticks * 1000.0 / clock.elapsed();
    figures.worstKeyMs = probe.worstKey;
    figures.worstTickMs = probe.worstTick;
    // With no tick measured the mean is 0, not a division by zero.
    figures.meanTickMs = probe.tickCount ? probe.tickTotal / probe.tickCount : 0;
    // Both clicks happen while the Probe still exists; its figures have already been copied, and
    // its destructor stops the key thread when roll returns.
    Find(f.form).bsSkinButton1()->click();
    Find(f.form).bsSkinButton1()->click();
    return figures;
}

// Distinct picture files of one size; rows point at them through links of their own, so
// every row is a file of its own to the program.
void addPhotos(FormFixture &f, int rows, int distinct, QSize size)
{
    QDir().mkpath(f.folder.file(QStringLiteral("pictures")));
    for (int i = 0; i < distinct; ++i) {
        QImage photo(size, QImage::Format_RGB32);
        QPainter painter(&photo);
        // Hue steps of 29 and 53 degrees give each picture its own colours; the modulo wraps them,
        // so i = 13 gives 377 % 360 = 17.
        painter.fillRect(photo.rect(), QColor::fromHsv(i * 29 % 360, 160, 220));
        painter.setBrush(QColor::fromHsv(i * 53 % 360, 200, 120));
        // The ellipse is inset by an eighth on each side, so at 640x480 it is 480x360.
        painter.drawEllipse(photo.rect().adjusted(size.width() / 8, size.height() / 8, -size.width() / 8, -size.height() / 8));
        painter.end();
        photo.save(f.folder.file(QStringLiteral("pictures/source%1.jpg").arg(i)), "JPEG", 88);
    }
    // Each row gets a symbolic link to picture row % distinct, so with 10 000 rows and 400
    // pictures, row 401 links to source1.
    for (int row = 0; row < rows; ++row)
        QFile::link(f.folder.file(QStringLiteral("pictures/source%1.jpg").arg(row % distinct)),
                    f.folder.file(QStringLiteral("pictures/row%1.jpg").arg(row)));
    // The recursive select counts i from 0 until it reaches rows - 1, giving exactly rows rows.
    // Each filename is the folder path followed directly by pictures/row<i>.jpg.
    f.folder.sql(QStringLiteral("insert into photo(xm,filename) with recursive n(i) as (select 0 union all select i+1 "
                                "from n where i<%1) select 'Person '||i, '%2pictures/row'||i||'.jpg' from n")
                     .arg(rows - 1)
                     .arg(f.folder.path()));
}

// Reads the Linux /proc/self/status table and returns the first number after the field, so "VmHWM:
// 123456 kB" gives 123456. It returns 0 when the file cannot be opened or the field is absent.
long residentKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    return 0;
}

// Every row also holds the window to its answer: no tick longer than 5 ms, no key waiting
// longer than 20 ms.
bool windowAnswers(const Figures &figures)
{
    return figures.worstTickMs <= 5 && figures.worstKeyMs <= 20;
}

void printRow(const char *pool, const char *goal, const QString &measured, bool met)
{
    // The widths match the header printed in main, and the flush shows each row as soon as its
    // case ends.
    std::printf("| %-34s | %-44s | %-72s | %-4s |\n", pool, goal, qPrintable(measured), met ? "yes" : "no");
    std::fflush(stdout);
}

QString photoFigures(const Figures &figures)
{
    return QStringLiteral("%1 ticks/s; key <= %2 ms; tick %3 ms, <= %4 ms")
        .arg(figures.ticksPerSecond, 0, 'f', 1)
        .arg(figures.worstKeyMs, 0, 'f', 1)
        .arg(figures.meanTickMs, 0, 'f', 2)
        .arg(figures.worstTickMs, 0, 'f', 1);
}

}

int main(int argc, char **argv)
{
    // The temporary folder holds a config for the offscreen platform that describes one 1920x1080
    // screen.
    QTemporaryDir screens;
    QFile config(screens.filePath(QStringLiteral("screen.json")));
    if (config.open(QIODevice::WriteOnly))
        config.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080}]})");
    config.close();
    // This must happen before QApplication is built, since the platform is chosen then. An xcb
    // choice from the environment is left untouched.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
    QApplication app(argc, argv);
    // A missing argument gives 5 seconds; a zero or non-numeric one gives 1.
    const int seconds = argc > 1 ? qMax(1, atoi(argv[1])) : 5;

    std::printf("| %-34s | %-44s | %-72s | %-4s |\n", "pool", "goal", "measured", "met");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(36, '-').constData(), QByteArray(46, '-').constData(),
                QByteArray(74, '-').constData(), QByteArray(6, '-').constData());
    {
        // Each case builds its fixture in a block of its own, so the fixture is gone before the
        // next case starts.
        FormFixture f(DrawSettings(0, 6));
        addPhotos(f, 12, 12, QSize(640, 480));
        const Figures figures = roll(f, seconds);
        printRow("12 photos, 640x480", ">= 95 ticks/s", photoFigures(figures),
                 figures.ticksPerSecond >= 95 && windowAnswers(figures));
    }
    {
        FormFixture f(DrawSettings(0, 6));
        addPhotos(f, 10000, 400, QSize(640, 480));
        const Figures figures = roll(f, seconds);
        printRow("10 000 photos, 640x480", ">= 95 ticks/s", photoFigures(figures),
                 figures.ticksPerSecond >= 95 && windowAnswers(figures));
    }
    {
        FormFixture f(DrawSettings(0, 6));
        addPhotos(f, 10000, 24, QSize(4000, 3000));
        const Figures figures = roll(f, seconds);
        printRow("10 000 photos, 4000x3000", ">= 5 ticks/s, key within 20 ms", photoFigures(figures),
                 figures.ticksPerSecond >= 5 && windowAnswers(figures));
    }
    {
        FormFixture f(DrawSettings(1));
        f.folder.sql(QStringLiteral("insert into wz(wz) with recursive n(i) as (select 1 union all select i+1 from n "
                                    "where i<1000000) select 'Ticket '||i from n"));
        addPhotos(f, 10000, 24, QSize(640, 480));
        f.show();
        // The value is set before the pre-draw step, and only ActionCJExecute falls inside the 50
        // ms goal.
        Find(f.form).RxSpinEdit1()->setValue(10);
        QElapsedTimer preDraw;
        preDraw.start();
        f.form->ActionCJExecute();
        const double preDrawMs = preDraw.nsecsElapsed() / 1e6;
        QTest::keyClick(f.form, Qt::Key_Return);
        const Figures figures = roll(f, seconds);
        printRow("name mode, 1 000 000 entries", ">= 95 ticks/s; pre-draw step <= 50 ms",
                 photoFigures(figures) + QStringLiteral(", pre-draw %1 ms").arg(preDrawMs, 0, 'f', 1),
                 figures.ticksPerSecond >= 95 && preDrawMs <= 50 && windowAnswers(figures));
        // VmHWM is the peak resident size and VmRSS the current one. Integer division by 1024
        // rounds down, so 409 599 kB counts as 399 MB.
        const long most = residentKilobytes("VmHWM:") / 1024;
        printRow("memory (1 000 000 entries, 10 000 photos)", "<= 400 MB resident",
                 QStringLiteral("%1 MB now, %2 MB at most").arg(residentKilobytes("VmRSS:") / 1024).arg(most),
                 most <= 400);
        // Ten names and a batch of a hundred, in columns, on the whole show screen.
        for (int names : {10, 100}) {
            // Each batch size gets its own roll at the full 1920x1080 window, on the same fixture
            // and entries.
            Find(f.form).RxSpinEdit1()->setValue(names);
            const Figures batch = roll(f, seconds, QSize(1920, 1080));
            printRow(names == 10 ? "name mode, 1 000 000, 10 a tick" : "name mode, 1 000 000, 100 a tick",
                     ">= 95 ticks/s, window 1920x1080", photoFigures(batch),
                     batch.ticksPerSecond >= 95 && windowAnswers(batch));
        }
    }
    return 0;
}
