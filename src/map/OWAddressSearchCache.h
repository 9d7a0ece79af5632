#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The answers of the address search service, kept on disk so that an address already looked
// up is not sent again: a place found is kept for thirty days, an address that found nothing
// for one day (it may be corrected on the service's side). One small file per address.
class OWAddressSearchCache
{
public:
    // Keeps its files in `folder`, made when the first answer is stored.
    explicit OWAddressSearchCache(const QString &folder);

    // The folder in the user's cache folder that the application uses.
    static QString defaultFolder();

    // The answer stored for `query` at `endpoint`, while it is young enough.
    std::optional<QByteArray> answer(const QString &endpoint, const QString &query) const;
    void store(const QString &endpoint, const QString &query, const QByteArray &answer, bool found);

    static constexpr qint64 foundLifetimeSeconds = qint64(30) * 24 * 3600;
    static constexpr qint64 notFoundLifetimeSeconds = qint64(24) * 3600;

private:
    QString fileFor(const QString &endpoint, const QString &query) const;

    QString m_folder;
};
