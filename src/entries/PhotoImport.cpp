#include "entries/PhotoImport.h"

#include "data/DatabaseError.h"
#include "data/JournalAppend.h"
#include "data/WorkerConnection.h"
#include "entries/PhotoChecks.h"
#include "entries/PhotoCompressor.h"
#include "entries/PhotoFiles.h"
#include "entries/PhotoSources.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QPromise>
#include <QProgressDialog>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The longer side, in pixels, of a compressed picture.
const int CompressedSize = 640;

// Adds the file's row; what went wrong goes into the outcome's error lines. Runs on the worker.
PhotoFileOutcome ImportPhotoFile(const QSqlDatabase &db, const QString &path, PhotoChecks &checks,
                                 PhotoCompressor *compressor)
{
    PhotoFileOutcome outcome;
    const QFileInfo file(path);
    // A file gone since the folder was listed is skipped without a word; a link that leads
    // nowhere is still there, and is listed with the others that are no pictures.
    if ((!file.exists() && !file.isSymLink()) || file.isDir())
        return outcome;
    const QString problem = checks.problem(path);
    if (!problem.isEmpty()) {
        outcome.errors.append(QStringLiteral("The photo file %1 was not imported: %2").arg(path, problem));
        return outcome;
    }
    QString stored = path;
    if (compressor) {
        const CompressedPhoto compressed = compressor->compress(path);
        stored = compressed.path;
        if (!compressed.warning.isEmpty())
            outcome.errors.append(compressed.warning);
    }

    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into photo (xm, filename, source) values (?, ?, ?)"));
    insert.addBindValue(PhotoDisplayName(path));
    insert.addBindValue(stored);
    insert.addBindValue(PhotoSourceKey(path));
    if (!insert.exec()) {
        outcome.errors.append(QStringLiteral("An error occurred when importing the photo file") + stored
                              + QStringLiteral("：") + insert.lastError().text());
        // A copy made for a row that was refused belongs to nobody.
        if (stored != path)
            RemoveUnusedCopy(db, stored);
        return outcome;
    }
    outcome.stored = stored;
    return outcome;
}

QString failureOf(const QSqlDatabase &db, const QSqlError &error)
{
    StorageTrouble trouble = TroubleOf(error.nativeErrorCode());
    if (trouble == StorageTrouble::None)
        trouble = LastTrouble(db);
    return QStringLiteral("%1. (%2)").arg(TroubleReason(trouble), error.text());
}

// The rows of a run and the journal entry that tells of them are kept together or not at
// all; the failure says why they were not, and is left empty when they were.
void importOnWorker(QPromise<PhotoFileOutcome> &promise, const QStringList &files, const PhotoImportOptions &options,
                    const std::atomic<int> &stopAt, QString &failure)
{
    const WorkerConnection connection;
    QSqlDatabase db = connection.database();
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("begin immediate"))) {
        failure = failureOf(db, begin.lastError());
        return;
    }
    PhotoChecks checks(files, options.check);
    std::unique_ptr<PhotoCompressor> compressor;
    if (options.compress)
        compressor = std::make_unique<PhotoCompressor>(files, CompressedSize, options.resizerTimeLimitMs);
    QStringList added;
    int index = 0;
    for (; index < files.size() && index < stopAt.load(); ++index) {
        PhotoFileOutcome outcome = ImportPhotoFile(db, files.at(index), checks, compressor.get());
        if (!outcome.stored.isEmpty())
            added.append(outcome.stored);
        promise.addResult(std::move(outcome));
    }
    // A run cancelled before it kept a photo changed nothing, and tells nothing.
    if (index < files.size() && added.isEmpty()) {
        db.rollback();
        return;
    }
    try {
        AppendParticipantsEntry(db, JournalKind::Import, JournalMode::Photos);
        if (db.commit())
            return;
        failure = failureOf(db, db.lastError());
    } catch (const DatabaseError &error) {
        failure = failureOf(db, QSqlError(QString(), error.message(), QSqlError::StatementError, error.nativeCode()));
    }
    db.rollback();
    // The copies made for rows that are gone belong to nobody.
    for (const QString &stored : std::as_const(added))
        RemoveUnusedCopy(db, stored);
}

}

PhotoImport::PhotoImport(const QStringList &files, const PhotoImportOptions &options, QWidget *window)
    : m_files(files), m_stopAt(std::make_shared<std::atomic<int>>(int(files.size())))
{
    m_progress = new QProgressDialog(window);
    // The dialog's own setValue handles pending events when it is modal, which would hand the
    // files back out of order; the bar is moved directly.
    m_bar = new QProgressBar(m_progress);
    m_progress->setBar(m_bar);
    m_progress->setCancelButtonText(QStringLiteral("Cancel"));
    m_progress->setRange(0, int(files.size()));
    m_progress->setWindowTitle(QStringLiteral("Importing photos"));
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    m_progress->setMinimumWidth(m_progress->fontMetrics().averageCharWidth() * 60);
    connect(m_progress, &QProgressDialog::canceled, this, &PhotoImport::cancel);
    connect(&m_watcher, &QFutureWatcher<PhotoFileOutcome>::resultReadyAt, this, &PhotoImport::reportDone);
    connect(&m_watcher, &QFutureWatcher<PhotoFileOutcome>::finished, this, &PhotoImport::done);
    showUnderWay();
    m_progress->show();

    m_worker.setMaxThreadCount(1);
    auto promise = std::make_shared<QPromise<PhotoFileOutcome>>();
    m_watcher.setFuture(promise->future());
    m_worker.start([promise, files, options, stopAt = m_stopAt, failure = m_failure] {
        promise->start();
        importOnWorker(*promise, files, options, *stopAt, *failure);
        promise->finish();
    });
}

PhotoImport::~PhotoImport()
{
    // The file under way is finished, so no half row and no half copy stays behind.
    m_stopAt->store(0);
    m_worker.waitForDone();
    delete m_progress;
}

void PhotoImport::showUnderWay()
{
    if (m_reported < m_files.size())
        m_progress->setLabelText(
            QStringLiteral("%1 of %2\n%3").arg(m_reported + 1).arg(m_files.size()).arg(m_files.at(m_reported)));
}

void PhotoImport::cancel()
{
    // The file the progress shows under way is finished; the worker may be one further along.
    const int stopAt = m_reported + 1;
    if (stopAt < m_stopAt->load())
        m_stopAt->store(stopAt);
    if (m_reported < m_files.size())
        m_progress->setLabelText(QStringLiteral("Cancelling the import after %1").arg(m_files.at(m_reported)));
    // The window stays blocked until the worker has finished that file.
    m_progress->show();
}

void PhotoImport::reportDone(int index)
{
    m_reported = index + 1;
    Q_EMIT fileDone(m_watcher.resultAt(index));
    m_bar->setValue(m_reported);
    if (m_reported < m_stopAt->load())
        showUnderWay();
}

void PhotoImport::done()
{
    m_progress->hide();
    Q_EMIT finished(m_watcher.future().resultCount() < m_files.size());
}
