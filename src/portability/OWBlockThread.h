#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// Does `work` on each block handed to it, in order, on a thread of its own, so that the work
// overlaps whatever the caller does next. Blocks are shared, not copied; at most a few wait, so
// memory stays bounded. `work` answers 0, or an errno value on failure: the first failure is
// kept, and later blocks are dropped.
class OWBlockThread
{
public:
    using Work = std::function<int(qint64 offset, const QByteArray &block)>;

    explicit OWBlockThread(Work work);
    ~OWBlockThread(); // does the work that is queued, then ends
    OWBlockThread(const OWBlockThread &) = delete;
    OWBlockThread &operator=(const OWBlockThread &) = delete;

    // Queues `block`; waits while the queue is full.
    void add(qint64 offset, const QByteArray &block);
    // Waits until every queued block is done; the first failure, or 0.
    int drain();
    // The first failure so far, or 0.
    int error();

private:
    void run();

    static constexpr size_t kMaxWaiting = 8;
    Work m_work;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<qint64, QByteArray>> m_blocks; // a block stays here until done
    int m_error = 0;
    bool m_stopping = false;
    std::thread m_thread;
};
