#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

struct evp_md_ctx_st;

// An incremental SHA-256, fed in pieces so that large files are hashed while they stream.
class OWSha256
{
public:
    OWSha256();
    ~OWSha256();
    OWSha256(const OWSha256 &) = delete;
    OWSha256 &operator=(const OWSha256 &) = delete;

    void reset();
    void addData(const char *data, qint64 length);
    void addData(const QByteArray &data) { addData(data.constData(), data.size()); }
    // The digest of everything added since the last reset, as 64 lower-case hex digits.
    // Ends the computation: add nothing more before the next reset.
    QString hexDigest();

    static QString hashOf(const QByteArray &data);

private:
    struct Free
    {
        void operator()(evp_md_ctx_st *context) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> m_context;
};

// A SHA-256 computed on a thread of its own, so that hashing a large file overlaps reading and
// writing it. Blocks are shared, not copied; at most a few wait, so memory stays bounded.
class OWBackgroundSha256
{
public:
    OWBackgroundSha256();
    ~OWBackgroundSha256();
    OWBackgroundSha256(const OWBackgroundSha256 &) = delete;
    OWBackgroundSha256 &operator=(const OWBackgroundSha256 &) = delete;

    // Queues the next block; waits while the queue is full. Do not change the block afterwards
    // (a QByteArray detaches on writing, so writing to a copy of it is safe).
    void addBlock(const QByteArray &block);
    // Waits for every queued block, and ends the computation as OWSha256::hexDigest() does.
    QString hexDigest();

private:
    void run();

    static constexpr size_t kMaxWaiting = 8;
    OWSha256 m_hash;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_blocks;
    bool m_finishing = false;
    std::thread m_thread;
};
