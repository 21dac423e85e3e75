#pragma once

#include "platform/pictures/SlotPictures.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

// Finds out ahead, on worker threads, which files of one import run are pictures at all, so
// that decoding them never holds up the window. The run takes each verdict in list order.
// Lives on the window thread; it never waits for a worker when it goes.
class PhotoChecks
{
public:
    PhotoChecks(const QStringList &files, SlotPictures::Check check);
    ~PhotoChecks();
    PhotoChecks(const PhotoChecks &) = delete;
    PhotoChecks &operator=(const PhotoChecks &) = delete;

    // Why the file is no usable picture, or empty. Pending events are handled meanwhile.
    QString problem(const QString &path);

private:
    QStringList m_files;
    SlotPictures::Check m_check;
    std::vector<QFuture<QString>> m_verdicts;
    std::shared_ptr<std::atomic<bool>> m_stopping = std::make_shared<std::atomic<bool>>(false);
};
