#include "portability/OWStoreInUse.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {
// The first byte after SQLite's eight shared-memory lock bytes: its "dead man switch", read-
// locked by every open connection.
constexpr off_t kConnectionLockByte = 128;
} // namespace

bool OWStoreInUse::isOpenElsewhere(const QString &storePath)
{
    const QByteArray shm = QFile::encodeName(storePath + QStringLiteral("-shm"));
    const int fd = ::open(shm.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false; // no shared memory: no connection in write-ahead-log mode
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kConnectionLockByte;
    probe.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}
