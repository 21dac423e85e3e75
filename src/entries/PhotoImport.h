#pragma once

#include "platform/pictures/SlotPictures.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>

class QProgressBar;
class QWidget;

// What importing one photo file came to.
struct PhotoFileOutcome
{
    // The path the added row shows; empty when no row was added.
    QString stored;
    // The lines the file adds to the error list, in the order they arose.
    QStringList errors;
};

// How one run treats its files.
struct PhotoImportOptions
{
    bool compress = true;
    int resizerTimeLimitMs = 0;
    SlotPictures::Check check = SlotPictures::Check::WholeStream;
};

// One import of photo files: checking, compressing and the inserts run file after file, in
// list order, on a worker thread with a connection of its own, while a modal progress window
// with Cancel keeps the window answering. Every file is done whole: on Cancel the file under
// way is finished and the rest are not started. The rows the run adds are kept together with one
// journal entry of kind import. fileDone comes once per file, in list order,
// and finished once after the last, both on the window thread. Going away before the end
// cancels the run and waits for the worker. Lives on the window thread.
class PhotoImport : public QObject
{
    Q_OBJECT
public:
    PhotoImport(const QStringList &files, const PhotoImportOptions &options, QWidget *window);
    ~PhotoImport() override;

    QProgressDialog *progress() const { return m_progress; }
    // Why the run's photos were not kept after all (the journal entry or the commit failed),
    // in words for the operator; empty when they were. Read once finished has come.
    const QString &failure() const { return *m_failure; }

Q_SIGNALS:
    void fileDone(const PhotoFileOutcome &outcome);
    // cancelled: the run ended before its last file.
    void finished(bool cancelled);

private:
    void cancel();
    void reportDone(int index);
    void done();
    void showUnderWay();

    QStringList m_files;
    int m_reported = 0;
    QPointer<QProgressDialog> m_progress;
    QProgressBar *m_bar = nullptr;
    // The worker starts no file at or after this index.
    std::shared_ptr<std::atomic<int>> m_stopAt;
    // Written by the worker before it finishes.
    std::shared_ptr<QString> m_failure = std::make_shared<QString>();
    QFutureWatcher<PhotoFileOutcome> m_watcher;
    QThreadPool m_worker;
};
