/*
 * Opens a named path for reading only when it is a plain file, and turns each way that can fail
 * into a sentence for the operator. The open never blocks, the kind of file is checked with fstat
 * on the very descriptor that was opened, and only after that is the descriptor handed to a QFile
 * that closes it.
 */
#include "platform/files/RegularFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns an errno from open into words; any error without a case of its own gets the system's text.
QString openProblem(const QString &path, int error)
{
    switch (error) {
    case ENOENT:
        // A link whose target is gone is listed by the folder but opens as nothing.
        return QFileInfo(path).isSymLink() ? QStringLiteral("it is a symbolic link to a file that does not exist")
                                           : QStringLiteral("the file does not exist");
    case ELOOP:
        return QStringLiteral("it is a symbolic link that leads back to itself");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission to read it is denied");
    case EISDIR:
        return QStringLiteral("it is a folder");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

}

RegularFile OpenRegularFile(const QString &path)
{
    RegularFile result;
    // O_NONBLOCK: opening a pipe nobody writes to returns at once instead of waiting forever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.problem = openProblem(path, errno);
        return result;
    }
    struct stat status {};
    // The kind is checked on the descriptor already open, not on the path again, so the file that
    // gets read is the one that was checked.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        result.problem = S_ISDIR(status.st_mode) ? QStringLiteral("it is a folder")
                                                 : QStringLiteral("it is not a plain file but a pipe, socket or device");
        ::close(fd);
        return result;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Blocking mode was put back just before this, so reads through the QFile wait for data as
    // usual; from here the QFile closes the descriptor itself (AutoCloseHandle).
    result.file = std::make_unique<QFile>();
    if (!result.file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        result.problem = result.file->errorString();
        result.file.reset();
        ::close(fd);
    }
    return result;
}
