/*
 * Keeps each answer as a small JSON file whose name is a hash of the service's address and the
 * normalised query. store() writes the answer with both texts, the time and whether a place was
 * found; answer() finds the file by the same hash, checks the texts and the age, and otherwise
 * returns nothing, which sends the caller to the service. Failures to read or write are silent.
 */
#include "map/OWAddressSearchCache.h"

#include "model/OWClock.h"
#include "model/OWDataLocations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Addresses that differ only in spacing or case are the same look-up.
QString normalised(const QString &query)
{
    // Trims the ends and makes each run of white space one space: "  Main   Street 5" and "main
    // street 5" give the same text.
    return query.simplified().toCaseFolded();
}
} // namespace

OWAddressSearchCache::OWAddressSearchCache(const QString &folder) : m_folder(folder) {}

QString OWAddressSearchCache::defaultFolder()
{
    return OWDataLocations::cacheFolder() + QStringLiteral("/address-search");
}

QString OWAddressSearchCache::fileFor(const QString &endpoint, const QString &query) const
{
    // The line break keeps the two parts from running together: "ab" with "c" differs from "a"
    // with "bc". Hashing gives a name of fixed length without characters of the address that a
    // file name can't hold.
    const QByteArray key = (endpoint + QLatin1Char('\n') + normalised(query)).toUtf8();
    const QByteArray name = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return m_folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".json");
}

std::optional<QByteArray> OWAddressSearchCache::answer(const QString &endpoint,
                                                       const QString &query) const
{
    QFile file(fileFor(endpoint, query));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file that is not JSON gives an empty object, which fails the comparison below for any
    // query with text in it.
    const QJsonObject entry = QJsonDocument::fromJson(file.readAll()).object();
    // A hash collision, however unlikely, must not answer for another address.
    if (entry.value(QLatin1String("endpoint")).toString() != endpoint ||
        entry.value(QLatin1String("query")).toString() != normalised(query))
        return std::nullopt;
    const QDateTime stored = QDateTime::fromSecsSinceEpoch(
        qint64(entry.value(QLatin1String("stored")).toDouble()), Qt::UTC);
    const qint64 lifetime = entry.value(QLatin1String("found")).toBool() ? foundLifetimeSeconds
                                                                         : notFoundLifetimeSeconds;
    const qint64 age = stored.secsTo(OWClock::now());
    // A negative age means the clock has been set back since, so the entry is not used. The limit
    // itself is too old: an answer that found nothing serves at 86399 seconds but not at 86400.
    if (age < 0 || age >= lifetime)
        return std::nullopt;
    return entry.value(QLatin1String("answer")).toString().toUtf8();
}

void OWAddressSearchCache::store(const QString &endpoint, const QString &query,
                                 const QByteArray &answer, bool found)
{
    if (!QDir().mkpath(m_folder))
        return;
    QJsonObject entry;
    entry.insert(QLatin1String("endpoint"), endpoint);
    entry.insert(QLatin1String("query"), normalised(query));
    entry.insert(QLatin1String("stored"), double(OWClock::now().toSecsSinceEpoch()));
    entry.insert(QLatin1String("found"), found);
    entry.insert(QLatin1String("answer"), QString::fromUtf8(answer));
    // QSaveFile replaces the old entry only on commit, so a write that breaks off leaves no
    // half-written answer behind.
    QSaveFile file(fileFor(endpoint, query));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact));
    file.commit(); // a cache that cannot be written only costs a second look-up
}
