#pragma once

#include "data/EntryInserts.h"
#include "entries/EntryImport.h"
#include "platform/files/TableEntries.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class QProgressDialog;
class QWidget;

// What importing one names file came to.
struct NamesImportOutcome
{
    NamesFile file;
    EntryInsertOutcome inserts;
};

// One import of a names file: reading, decoding and the inserts run on a worker thread with a
// connection of its own, in one transaction, while a modal progress window with Cancel keeps
// the window answering. finished comes once, on the window thread, after the worker is done.
// Lives on the window thread.
class NamesImport : public QObject
{
    Q_OBJECT
public:
    NamesImport(const QString &path, QWidget *window);
    // A table file: each row's chosen columns make one entry.
    NamesImport(const QString &path, const EntryColumns &columns, QWidget *window);
    ~NamesImport() override;

    const QString &path() const { return m_path; }
    QProgressDialog *progress() const { return m_progress; }

Q_SIGNALS:
    void finished(const NamesImportOutcome &outcome);

private:
    NamesImport(const QString &path, const std::optional<EntryColumns> &columns, QWidget *window);
    void cancel();
    void done();

    QString m_path;
    QProgressDialog *m_progress = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<NamesImportOutcome> m_watcher;
};
