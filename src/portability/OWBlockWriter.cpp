/*
 * Supplies the positioned file write that an OWBlockThread runs for queued blocks, with failures
 * returned as errno values.
 */
#include "portability/OWBlockWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

int writeBlock(int fd, qint64 offset, const QByteArray &block)
{
    for (qsizetype done = 0; done < block.size();) {
        const ssize_t n = ::pwrite(fd, block.constData() + done, size_t(block.size() - done),
                                   off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes written is reported as a full disk, so the loop cannot spin.
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    ::sync_file_range(fd, off_t(offset), off_t(block.size()), SYNC_FILE_RANGE_WRITE);
    return 0;
}

} // namespace

// The descriptor must stay open until destruction ends, as queued blocks are still written then.
OWBlockWriter::OWBlockWriter(int fd)
    : m_thread(
          [fd](qint64 offset, const QByteArray &block) { return writeBlock(fd, offset, block); })
{
}
