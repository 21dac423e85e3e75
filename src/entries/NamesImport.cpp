/*
 * Runs one names import off the window thread while a modal progress dialog keeps the window
 * answering. The constructor hands a shared promise to a pool thread and watches its future; the
 * worker reads either a plain names file or the chosen columns of a table file, then inserts the
 * lines through a connection of its own. Between rows the worker reports progress and checks a
 * cancel flag shared by pointer, so the flag outlives this object. The watcher carries the
 * progress range and value to the dialog, and when the future ends, done hides the dialog and
 * emits the single result.
 */
#include "entries/NamesImport.h"

#include "data/WorkerConnection.h"

#include <QPromise>
#include <QProgressDialog>
#include <QSqlError>
#include <QThreadPool>

namespace {

NamesFile readTable(const QString &path, const EntryColumns &columns, const std::atomic<bool> &cancelled)
{
    NamesFile names;
    // The callback answers whether to go on: true until the cancel flag is set.
    const Outcome<TableEntries> table = ReadTableEntries(path, columns, [&] { return !cancelled.load(); });
    if (!table.ok()) {
        names.problem = table.why();
        return names;
    }
    names.lines = table.value().entries;
    names.blank = table.value().blank;
    return names;
}

NamesImportOutcome importOnWorker(const QString &path, const std::optional<EntryColumns> &columns,
                                  QPromise<NamesImportOutcome> &promise, const std::atomic<bool> &cancelled)
{
    NamesImportOutcome outcome;
    // Table columns given means a table read; without them the file is read as plain names.
    outcome.file = columns ? readTable(path, *columns, cancelled) : ReadNamesFile(path);
    // A file that could not be read ends the import before any connection is opened, leaving the
    // inserts part at its defaults.
    if (!outcome.file.problem.isEmpty())
        return outcome;
    // A cancel that came during the read stops here, with nothing written.
    if (cancelled.load()) {
        outcome.inserts.cancelled = true;
        return outcome;
    }
    const WorkerConnection connection;
    if (!connection.database().isOpen()) {
        outcome.inserts.failed = true;
        outcome.inserts.engineMessage = connection.database().lastError().text();
        return outcome;
    }
    // The range is set before the first insert, so the dialog shows, for example, 0 of 500 rather
    // than a busy bar.
    promise.setProgressRange(0, int(outcome.file.lines.size()));
    // A names file read twice, or a name in it twice, lists nobody twice.
    outcome.inserts = InsertEntryRows(connection.database(), outcome.file.lines, RepeatedEntries::Skip, [&](int done) {
        // The callback gets the count of rows done so far; returning false stops the inserts once
        // Cancel is pressed.
        promise.setProgressValue(done);
        return !cancelled.load();
    });
    return outcome;
}

}

NamesImport::NamesImport(const QString &path, QWidget *window)
    : NamesImport(path, std::nullopt, window)
{
}

NamesImport::NamesImport(const QString &path, const EntryColumns &columns, QWidget *window)
    : NamesImport(path, std::optional<EntryColumns>(columns), window)
{
}

NamesImport::NamesImport(const QString &path, const std::optional<EntryColumns> &columns, QWidget *window)
    : m_path(path)
{
    // A range of 0 to 0 shows a busy bar until the worker sets the real range.
    m_progress = new QProgressDialog(QStringLiteral("Importing %1").arg(path), QStringLiteral("Cancel"), 0, 0, window);
    m_progress->setWindowTitle(QStringLiteral("Importing names"));
    m_progress->setWindowModality(Qt::WindowModal);
    // Without these two calls, reaching the maximum would hide or reset the dialog; it is hidden
    // only in done.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    connect(m_progress, &QProgressDialog::canceled, this, &NamesImport::cancel);
    connect(&m_watcher, &QFutureWatcher<NamesImportOutcome>::progressRangeChanged, m_progress,
            &QProgressDialog::setRange);
    connect(&m_watcher, &QFutureWatcher<NamesImportOutcome>::progressValueChanged, m_progress,
            &QProgressDialog::setValue);
    connect(&m_watcher, &QFutureWatcher<NamesImportOutcome>::finished, this, &NamesImport::done);

    // The promise is shared so that it lives on in the worker's lambda after the constructor
    // returns.
    auto promise = std::make_shared<QPromise<NamesImportOutcome>>();
    m_watcher.setFuture(promise->future());
    m_progress->show();
    QThreadPool::globalInstance()->start([promise, path, columns, cancelled = m_cancelled] {
        // Starting the promise first lets the watcher see the work as running before any result
        // arrives.
        promise->start();
        promise->addResult(importOnWorker(path, columns, *promise, *cancelled));
        promise->finish();
    });
}

NamesImport::~NamesImport()
{
    // Whatever the worker has not written yet is not wanted any more; it ends on its own.
    m_cancelled->store(true);
    // The worker is not waited for; it holds its own copies of the promise and the flag.
    delete m_progress;
}

void NamesImport::cancel()
{
    m_cancelled->store(true);
    m_progress->setLabelText(QStringLiteral("Cancelling the import of %1").arg(m_path));
    // The window stays up until the worker has undone its work.
    m_progress->show();
}

void NamesImport::done()
{
    m_progress->hide();
    // The worker adds exactly one result, which result() returns here.
    Q_EMIT finished(m_watcher.result());
}
