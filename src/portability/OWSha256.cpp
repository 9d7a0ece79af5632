#include "portability/OWSha256.h"

#include <openssl/evp.h>

void OWSha256::Free::operator()(evp_md_ctx_st *context) const
{
    EVP_MD_CTX_free(context);
}

OWSha256::OWSha256() : m_context(EVP_MD_CTX_new())
{
    reset();
}

OWSha256::~OWSha256() = default;

void OWSha256::reset()
{
    EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr);
}

void OWSha256::addData(const char *data, qint64 length)
{
    if (length > 0)
        EVP_DigestUpdate(m_context.get(), data, size_t(length));
}

QString OWSha256::hexDigest()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context.get(), digest, &length);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

QString OWSha256::hashOf(const QByteArray &data)
{
    OWSha256 hash;
    hash.addData(data);
    return hash.hexDigest();
}

OWBackgroundSha256::OWBackgroundSha256() : m_thread([this] { run(); }) {}

OWBackgroundSha256::~OWBackgroundSha256()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void OWBackgroundSha256::addBlock(const QByteArray &block)
{
    if (block.isEmpty())
        return;
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_blocks.size() < kMaxWaiting; });
    m_blocks.push_back(block);
    lock.unlock();
    m_changed.notify_all();
}

QString OWBackgroundSha256::hexDigest()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    return m_hash.hexDigest();
}

void OWBackgroundSha256::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return !m_blocks.empty() || m_finishing; });
        if (m_blocks.empty())
            return; // finishing, and nothing left
        const QByteArray block = m_blocks.front();
        lock.unlock();
        m_hash.addData(block);
        lock.lock();
        m_blocks.pop_front();
        lock.unlock();
        m_changed.notify_all();
        lock.lock();
    }
}
