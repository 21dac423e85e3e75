#pragma once

#include "platform/pictures/SlotPictures.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

// Finds out ahead, on worker threads, which files of one import run are pictures at all, so
// that the run finds most verdicts ready. The run takes each verdict in list order. Used on
// one thread, the import's worker; it never waits for a check when it goes.
class PhotoChecks
{
public:
    PhotoChecks(const QStringList &files, SlotPictures::Check check);
    ~PhotoChecks();
    PhotoChecks(const PhotoChecks &) = delete;
    PhotoChecks &operator=(const PhotoChecks &) = delete;

    // Why the file is no usable picture, or empty. Waits for the file's check.
    QString problem(const QString &path);

private:
    QStringList m_files;
    SlotPictures::Check m_check;
    std::vector<QFuture<QString>> m_verdicts;
    std::shared_ptr<std::atomic<bool>> m_stopping = std::make_shared<std::atomic<bool>>(false);
};
