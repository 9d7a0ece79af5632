#pragma once

#include "portability/OWBlockThread.h"

// Writes blocks into an open file on a thread of its own (see OWBlockThread), and starts
// writing each one out to the disk at once, so that a final sync has little left to do.
class OWBlockWriter
{
public:
    explicit OWBlockWriter(int fd);

    // Queues `block` for `offset`; waits while the queue is full.
    void write(qint64 offset, const QByteArray &block) { m_thread.add(offset, block); }
    // Waits until everything queued is in the file; the errno of the first failure, or 0.
    int drain() { return m_thread.drain(); }
    // The errno of the first failure so far, or 0.
    int error() { return m_thread.error(); }

private:
    OWBlockThread m_thread;
};
