#include "entries/PhotoCompressor.h"

#include "common/ProgramFolders.h"
#include "common/Uglobal.h"
#include "entries/PhotoFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>

namespace {

// Pictures above this many bytes make the roll slow when they stay uncompressed.
const qint64 SlowPictureBytes = 100000;

const QString ResizerName = QStringLiteral("cresizer");

// A name in the working folder that no file has yet: the source's own name, or with a
// number added, so two sources of one name never share a copy. The resizer writes JPEG, so a
// copy of a PNG or WebP picture ends in ".jpg" and says what it holds.
QString freeCopyName(const QString &source)
{
    const QFileInfo info(source);
    const QString base = info.completeBaseName();
    const bool jpeg = info.suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0
                      || info.suffix().compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
    const QString suffix = jpeg ? QLatin1Char('.') + info.suffix() : QStringLiteral(".jpg");
    QString candidate = WorkingFolder() + base + suffix;
    for (int number = 2; QFileInfo::exists(candidate); ++number)
        candidate = WorkingFolder() + base + QLatin1Char('_') + QString::number(number) + suffix;
    return candidate;
}

// Puts the picture under its scratch name: a link where the platform allows one, which spares
// copying megabytes the resizer only reads, else a copy.
bool handOver(const QString &source, const QString &scratchName)
{
    return QFile::link(QFileInfo(source).absoluteFilePath(), scratchName) || QFile::copy(source, scratchName);
}

// Puts the resizer's picture into the working folder whole: written under a name of its own
// first, so a run stopped halfway leaves no cut-off picture under the copy's name.
bool placeWhole(const QString &picture, const QString &target)
{
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (QFile::copy(picture, partial) && QFile::rename(partial, target))
        return true;
    QFile::remove(partial);
    return false;
}

}

PhotoCompressor::PhotoCompressor(const QStringList &files, int size, int timeLimitMs)
    : m_files(files), m_size(size), m_timeLimitMs(timeLimitMs)
{
    m_pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
}

PhotoCompressor::~PhotoCompressor()
{
    // Pictures not yet started are not needed any more; running resizers end on their own.
    m_stopping->store(true);
    m_pool.waitForDone();
}

QString PhotoCompressor::resizerPath()
{
    return Folders().helpers + ResizerName;
}

void PhotoCompressor::startNext()
{
    Job job;
    job.source = m_files.at(m_nextFile++);
    const bool usable = QFileInfo(job.source).isFile() && m_scratch.isValid()
                        && QDir().mkpath(WorkingFolder()) && QFileInfo(resizerPath()).isFile();
    if (usable) {
        ++m_scratchNumber;
        job.scratchIn = m_scratch.filePath(QStringLiteral("%1.jpg").arg(m_scratchNumber));
        job.scratchOut = m_scratch.filePath(QStringLiteral("%1-small.jpg").arg(m_scratchNumber));
        const QString commandLine = QStringLiteral("%1 %2 \"%3\" \"%4\"")
                                        .arg(ResizerName).arg(m_size).arg(job.scratchIn, job.scratchOut);
        auto promise = std::make_shared<QPromise<void>>();
        job.done = promise->future();
        const int timeLimitMs = m_timeLimitMs;
        m_pool.start([promise, stopping = m_stopping, source = job.source, scratchIn = job.scratchIn,
                      commandLine, timeLimitMs] {
            promise->start();
            if (!stopping->load() && handOver(source, scratchIn))
                RunAndWait(commandLine, 0, timeLimitMs);
            promise->finish();
        });
    }
    m_jobs.push_back(job);
}

void PhotoCompressor::topUp()
{
    // One picture more than there are cores keeps every core busy while the run posts rows.
    while (m_nextFile < m_files.size() && int(m_jobs.size()) <= m_pool.maxThreadCount())
        startNext();
}

void PhotoCompressor::discard(Job &job)
{
    // A job without scratch files never started the resizer.
    if (job.scratchIn.isEmpty())
        return;
    job.done.waitForFinished();
    QFile::remove(job.scratchIn);
    QFile::remove(job.scratchOut);
}

QString PhotoCompressor::takeCopy(Job &job)
{
    if (job.scratchIn.isEmpty())
        return QString();
    job.done.waitForFinished();
    QString target;
    if (QFileInfo(job.scratchOut).isFile()) {
        target = freeCopyName(job.source);
        if (!placeWhole(job.scratchOut, target))
            target.clear();
    }
    discard(job);
    return target;
}

CompressedPhoto PhotoCompressor::compress(const QString &path)
{
    // Pictures the run skipped were started ahead for nothing.
    while (!m_jobs.empty() && m_jobs.front().source != path) {
        discard(m_jobs.front());
        m_jobs.pop_front();
    }
    if (m_jobs.empty()) {
        const int index = int(m_files.indexOf(path, m_nextFile));
        if (index >= 0)
            m_nextFile = index;
        else
            m_files.insert(m_nextFile, path);
    }
    topUp();
    Job job = m_jobs.front();
    m_jobs.pop_front();

    const QString copy = takeCopy(job);
    if (!copy.isEmpty())
        return {copy, QString()};
    if (QFileInfo(path).size() <= SlowPictureBytes)
        return {path, QString()};
    return {path, QStringLiteral("The size of the photo file ") + path
                      + QStringLiteral(" is too bigger, this may lead to the slow rolling. "
                                       "Recommended reducing the size of this photo and then import again")};
}
