/*
 * Writes a file through a temporary one that takes the target's name only after all its bytes are
 * flushed. The order is open, any number of writes, then commit; cancelWriting or the destructor
 * ends it without touching the target. m_fd and m_temporaryPath track what still has to be closed
 * and removed. m_failed makes the first error stick, so later writes are refused and commit
 * discards the file. writeWhole runs the whole sequence for a single block of bytes.
 */
#include "model/OWDurableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

OWDurableFile::OWDurableFile(const QString &path, QObject *parent)
    : QIODevice(parent), m_path(QFileInfo(path).absoluteFilePath())
{
}

// After a successful commit this finds no descriptor and no temporary path, so the new file is
// left alone.
OWDurableFile::~OWDurableFile()
{
    cancelWriting();
}

bool OWDurableFile::open(OpenMode mode)
{
    // ReadWrite contains the ReadOnly bit, so it is refused too.
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) {
        setErrorString(QStringLiteral("A durable file is opened once, for writing only."));
        return false;
    }
    const QFileInfo target(m_path);
    if (target.isDir()) {
        fail(QCoreApplication::translate("OWDurableFile", "A folder has that name."));
        return false;
    }
    // The temporary file lives beside the target, so that the rename never crosses devices.
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        m_temporaryPath = target.dir().filePath(
            QStringLiteral(".%1.%2.part")
                .arg(target.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // O_EXCL makes the call fail when the name is taken, so another writer's temporary file is
        // never opened.
        m_fd = ::open(QFile::encodeName(m_temporaryPath).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another random try; other errors end the loop at once.
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        // Saved first, because the calls below may change errno.
        const int code = errno;
        m_temporaryPath.clear();
        fail(systemReason(code));
        return false;
    }
    // A file replaced keeps its permissions.
    struct stat existing = {};
    if (::stat(QFile::encodeName(m_path).constData(), &existing) == 0)
        ::fchmod(m_fd, existing.st_mode & 07777);
    m_failed = false;
    // Unbuffered hands each write straight to writeData, so its failure reaches the caller at once
    // instead of at a later flush.
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 OWDurableFile::readData(char *, qint64)
{
    return -1;
}

qint64 OWDurableFile::writeData(const char *data, qint64 size)
{
    if (m_failed || m_fd < 0)
        return -1;
    qint64 done = 0;
    // The system may take fewer bytes than asked: if 6 of 10 are written, the next round sends the
    // 4 from data + 6. An interrupted call is repeated with the same remainder.
    while (done < size) {
        const ssize_t wrote = ::write(m_fd, data + done, size_t(size - done));
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            fail(systemReason(errno));
            return -1;
        }
        done += wrote;
    }
    return done;
}

bool OWDurableFile::commit()
{
    if (m_fd < 0) {
        // After a failed open or commit the earlier reason is kept.
        if (errorString().isEmpty() || !m_failed)
            setErrorString(QStringLiteral("The file was not opened."));
        QIODevice::close();
        return false;
    }
    // The flush comes before the rename; otherwise a crash could leave the target's name on
    // incomplete contents.
    if (!m_failed && ::fsync(m_fd) != 0)
        fail(systemReason(errno));
    if (::close(m_fd) != 0 && !m_failed)
        fail(systemReason(errno));
    // The descriptor is given up even when close reports an error, so cancelWriting cannot close a
    // number that has since been reused.
    m_fd = -1;
    if (!m_failed && ::rename(QFile::encodeName(m_temporaryPath).constData(),
                              QFile::encodeName(m_path).constData()) != 0)
        fail(systemReason(errno));
    if (m_failed) {
        dropTemporary();
        QIODevice::close();
        return false;
    }
    // The temporary name no longer exists after the rename; clearing it leaves dropTemporary
    // nothing to unlink.
    m_temporaryPath.clear();
    QIODevice::close();
    // The new name is on the disk too; a folder that cannot be flushed (some network file
    // systems) still holds the complete file.
    syncFolder(QFileInfo(m_path).absolutePath());
    return true;
}

void OWDurableFile::cancelWriting()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    dropTemporary();
    if (isOpen())
        QIODevice::close();
}

void OWDurableFile::dropTemporary()
{
    if (!m_temporaryPath.isEmpty())
        ::unlink(QFile::encodeName(m_temporaryPath).constData());
    m_temporaryPath.clear();
}

void OWDurableFile::fail(const QString &reason)
{
    // Keeps the first reason, since later errors usually follow from it.
    if (!m_failed)
        setErrorString(reason);
    m_failed = true;
}

bool OWDurableFile::writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    OWDurableFile file(path);
    // Each step runs only if the one before succeeded; when one fails, the destructor removes the
    // temporary file.
    const bool written =
        file.open(WriteOnly) && file.QIODevice::write(bytes) == bytes.size() && file.commit();
    if (!written && error)
        *error = QCoreApplication::translate("OWDurableFile", "“%1” could not be written: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
    return written;
}

bool OWDurableFile::syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
