/*
 * Runs a bounded producer-consumer queue: add() appends, run() works through the front block, and
 * both sides wait on one condition variable, so changes wake all waiters.
 */
#include "portability/OWBlockThread.h"

// m_thread is declared last, so the members run() uses exist before it starts.
OWBlockThread::OWBlockThread(Work work) : m_work(std::move(work)), m_thread([this] { run(); }) {}

OWBlockThread::~OWBlockThread()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void OWBlockThread::add(qint64 offset, const QByteArray &block)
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

int OWBlockThread::drain()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_blocks.empty(); });
    return m_error;
}

int OWBlockThread::error()
{
    const std::lock_guard lock(m_mutex);
    return m_error;
}

void OWBlockThread::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return !m_blocks.empty() || m_stopping; });
        if (m_blocks.empty())
            return; // stopping, and nothing left
        const auto [offset, block] = m_blocks.front();
        const bool failedBefore = m_error != 0;
        lock.unlock();
        // Runs unlocked so add() can queue meanwhile. After a failure, blocks are skipped but
        // still popped, or add() and drain() would wait forever.
        const int failure = failedBefore ? 0 : m_work(offset, block);
        lock.lock();
        if (failure && !m_error)
            m_error = failure;
        // Popped only after the work, so an empty queue tells drain() that nothing is in progress.
        m_blocks.pop_front();
        m_changed.notify_all();
    }
}
