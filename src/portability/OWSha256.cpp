/*
 * Hashes data piece by piece through an OpenSSL digest context. The background variant feeds such
 * a hash from its block thread's callback, one block at a time.
 */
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
    // Without this check a negative length would become a huge size_t.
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

OWBackgroundSha256::OWBackgroundSha256()
    : m_thread([this](qint64, const QByteArray &block) {
          m_hash.addData(block);
          return 0;
      })
{
}

QString OWBackgroundSha256::hexDigest()
{
    // Blocks may still be queued here; finalising before they are hashed would miss them.
    m_thread.drain();
    return m_hash.hexDigest();
}
