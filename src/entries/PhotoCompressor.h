#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <memory>

// The path to store for a picture, and the warning of a big picture kept uncompressed.
struct CompressedPhoto
{
    QString path;
    QString warning;
};

// Compresses the pictures of one import run with the resizer into the working folder. The
// resizer runs on a few pictures side by side ahead of the run, while the run takes each
// result in list order, so the rows and the error list come out as if one ran after another.
// Scratch files live in a private folder of this run; only a whole copy enters the working
// folder. Used on one thread, the import's worker.
class PhotoCompressor
{
public:
    PhotoCompressor(const QStringList &files, int size, int timeLimitMs);
    ~PhotoCompressor();

    // The picture's working copy, or the path itself when no copy could be made; then a
    // picture over the size limit comes with its warning. Waits for the resizer.
    CompressedPhoto compress(const QString &path);

    // The resizer program in the program folder.
    static QString resizerPath();

private:
    struct Job
    {
        QString source;
        QString scratchIn;
        QString scratchOut;
        QFuture<void> done;
    };

    void startNext();
    void topUp();
    void discard(Job &job);
    QString takeCopy(Job &job);

    QStringList m_files;
    int m_nextFile = 0;
    int m_size;
    int m_timeLimitMs;
    int m_scratchNumber = 0;
    std::deque<Job> m_jobs;
    QTemporaryDir m_scratch;
    QThreadPool m_pool;
    std::shared_ptr<std::atomic<bool>> m_stopping = std::make_shared<std::atomic<bool>>(false);
};
