#include "entries/PhotoChecks.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

PhotoChecks::PhotoChecks(const QStringList &files, SlotPictures::Check check)
    : m_files(files), m_check(check)
{
    m_verdicts.reserve(files.size());
    for (const QString &file : files) {
        auto promise = std::make_shared<QPromise<QString>>();
        m_verdicts.push_back(promise->future());
        QThreadPool::globalInstance()->start([promise, file, check, stopping = m_stopping] {
            promise->start();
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
    const QFuture<QString> &verdict = m_verdicts[size_t(index)];
    if (!verdict.isFinished()) {
        QFutureWatcher<QString> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<QString>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(verdict);
        if (!verdict.isFinished())
            loop.exec();
    }
    return verdict.result();
}
