#include "entries/PhotoChecks.h"

#include <QPromise>
#include <QThreadPool>

PhotoChecks::PhotoChecks(const QStringList &files, SlotPictures::Check check)
    : m_files(files), m_check(check)
{
    m_verdicts.reserve(files.size());
    for (const QString &file : files) {
        auto promise = std::make_shared<QPromise<QString>>();
        // Started here, so that a wait for the verdict waits also before the check begins.
        promise->start();
        m_verdicts.push_back(promise->future());
        QThreadPool::globalInstance()->start([promise, file, check, stopping = m_stopping] {
            promise->addResult(stopping->load() ? QString() : SlotPictures::problem(file, check));
            promise->finish();
        });
    }
}

PhotoChecks::~PhotoChecks()
{
    // Checks not yet begun are skipped; a running one ends on its own.
    m_stopping->store(true);
}

QString PhotoChecks::problem(const QString &path)
{
    const qsizetype index = m_files.indexOf(path);
    if (index < 0)
        return SlotPictures::problem(path, m_check);
    return m_verdicts[size_t(index)].result();
}
