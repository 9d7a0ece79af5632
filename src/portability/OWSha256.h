#pragma once

#include <QByteArray>
#include <QString>

#include "portability/OWBlockThread.h"

#include <memory>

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

// A SHA-256 computed on a thread of its own (see OWBlockThread), so that hashing a large file
// overlaps reading and writing it.
class OWBackgroundSha256
{
public:
    OWBackgroundSha256();

    // Queues the next block; waits while the queue is full.
    void addBlock(const QByteArray &block) { m_thread.add(0, block); }
    // Waits for every queued block, and ends the computation as OWSha256::hexDigest() does.
    QString hexDigest();

private:
    OWSha256 m_hash; // before the thread, which uses it
    OWBlockThread m_thread;
};
