#include "portability/OWBlockWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

OWBlockWriter::OWBlockWriter(int fd) : m_fd(fd), m_thread([this] { run(); }) {}

OWBlockWriter::~OWBlockWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void OWBlockWriter::write(qint64 offset, const QByteArray &block)
{
    if (block.isEmpty())
        return;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_blocks.size() < kMaxWaiting; });
        m_blocks.emplace_back(offset, block);
    }
    m_changed.notify_all();
}

int OWBlockWriter::drain()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_blocks.empty(); });
    return m_error;
}

int OWBlockWriter::error()
{
    const std::lock_guard lock(m_mutex);
    return m_error;
}

void OWBlockWriter::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return !m_blocks.empty() || m_stopping; });
        if (m_blocks.empty())
            return; // stopping, and nothing left
        const auto [offset, block] = m_blocks.front();
        const bool failedBefore = m_error != 0;
        lock.unlock();
        int failure = 0;
        for (qsizetype done = 0; !failedBefore && done < block.size();) {
            const ssize_t n = ::pwrite(m_fd, block.constData() + done, size_t(block.size() - done),
                                       off_t(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failure = n < 0 ? errno : ENOSPC;
                break;
            }
            done += n;
        }
        // Start writing the block out to the disk now rather than all at the final sync.
        if (!failure && !failedBefore)
            ::sync_file_range(m_fd, off_t(offset), off_t(block.size()), SYNC_FILE_RANGE_WRITE);
        lock.lock();
        if (failure && !m_error)
            m_error = failure;
        m_blocks.pop_front();
        m_changed.notify_all();
    }
}
