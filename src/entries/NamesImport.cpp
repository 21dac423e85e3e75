#include "entries/NamesImport.h"

#include "data/WorkerConnection.h"

#include <QPromise>
#include <QProgressDialog>
#include <QSqlError>
#include <QThreadPool>

namespace {

NamesImportOutcome importOnWorker(const QString &path, QPromise<NamesImportOutcome> &promise,
                                  const std::atomic<bool> &cancelled)
{
    NamesImportOutcome outcome;
    outcome.file = ReadNamesFile(path);
    if (!outcome.file.problem.isEmpty())
        return outcome;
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
    promise.setProgressRange(0, int(outcome.file.lines.size()));
    // A names file read twice, or a name in it twice, lists nobody twice.
    outcome.inserts = InsertEntryRows(connection.database(), outcome.file.lines, RepeatedEntries::Skip, [&](int done) {
        promise.setProgressValue(done);
        return !cancelled.load();
    });
    return outcome;
}

}

NamesImport::NamesImport(const QString &path, QWidget *window)
    : m_path(path)
{
    m_progress = new QProgressDialog(QStringLiteral("Importing %1").arg(path), QStringLiteral("Cancel"), 0, 0, window);
    m_progress->setWindowTitle(QStringLiteral("Importing names"));
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    connect(m_progress, &QProgressDialog::canceled, this, &NamesImport::cancel);
    connect(&m_watcher, &QFutureWatcher<NamesImportOutcome>::progressRangeChanged, m_progress,
            &QProgressDialog::setRange);
    connect(&m_watcher, &QFutureWatcher<NamesImportOutcome>::progressValueChanged, m_progress,
            &QProgressDialog::setValue);
    connect(&m_watcher, &QFutureWatcher<NamesImportOutcome>::finished, this, &NamesImport::done);

    auto promise = std::make_shared<QPromise<NamesImportOutcome>>();
    m_watcher.setFuture(promise->future());
    m_progress->show();
    QThreadPool::globalInstance()->start([promise, path, cancelled = m_cancelled] {
        promise->start();
        promise->addResult(importOnWorker(path, *promise, *cancelled));
        promise->finish();
    });
}

NamesImport::~NamesImport()
{
    // Whatever the worker has not written yet is not wanted any more; it ends on its own.
    m_cancelled->store(true);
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
    Q_EMIT finished(m_watcher.result());
}
