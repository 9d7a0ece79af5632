#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

// Writes blocks into an open file on a thread of its own, so that writing overlaps whatever
// the caller does next. Blocks are shared, not copied; at most a few wait, so memory stays
// bounded. The first failure is kept, and later blocks are dropped.
class OWBlockWriter
{
public:
    explicit OWBlockWriter(int fd);
    ~OWBlockWriter(); // writes what is queued, then ends
    OWBlockWriter(const OWBlockWriter &) = delete;
    OWBlockWriter &operator=(const OWBlockWriter &) = delete;

    // Queues `block` for `offset`; waits while the queue is full.
    void write(qint64 offset, const QByteArray &block);
    // Waits until everything queued is in the file; the errno of the first failure, or 0.
    int drain();
    // The errno of the first failure so far, or 0.
    int error();

private:
    void run();

    static constexpr size_t kMaxWaiting = 8;
    int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<qint64, QByteArray>> m_blocks; // a block stays here until written
    int m_error = 0;
    bool m_stopping = false;
    std::thread m_thread;
};
