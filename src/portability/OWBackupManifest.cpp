/*
 * Turns the description of a backup into JSON and back. Reading is strict and goes in stages: the
 * JSON itself, the format name, the format version, then counts and members, so that the error
 * names the first thing wrong. A manifest of a newer format is returned early with little more
 * than its versions filled in, so callers must ask isNewerFormat() before using the rest.
 */
#include "portability/OWBackupManifest.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kFormat = QStringLiteral("Belvane backup");

} // namespace

// The files in leftOut are not written, so a manifest read back has that list empty.
QByteArray OWBackupManifest::toJson() const
{
    QJsonArray files;
    for (const OWBackupMember &m : members) {
        // Sizes and counts are stored as doubles, which hold whole numbers exactly up to 2^53.
        files.append(QJsonObject{{QStringLiteral("path"), m.path},
                                 {QStringLiteral("size"), double(m.size)},
                                 {QStringLiteral("sha256"), m.sha256}});
    }
    const QJsonObject counts{{QStringLiteral("buildings"), double(buildings)},
                             {QStringLiteral("rooms"), double(rooms)},
                             {QStringLiteral("items"), double(items)},
                             {QStringLiteral("attachments"), double(attachments)}};
    // QJsonObject sorts its keys, so the order here does not show in the output. The ISO date has
    // no milliseconds, so `created` loses them on the way through.
    const QJsonObject root{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("formatVersion"), formatVersion},
        {QStringLiteral("applicationVersion"), applicationVersion},
        {QStringLiteral("schemaVersion"), schemaVersion},
        {QStringLiteral("created"), created.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("counts"), counts},
        {QStringLiteral("members"), files},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<OWBackupManifest> OWBackupManifest::fromJson(const QByteArray &json, QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<OWBackupManifest> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull() || !document.isObject())
        return fail(
            QCoreApplication::translate("OWBackupManifest", "Its manifest cannot be read."));
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat)
        return fail(QCoreApplication::translate("OWBackupManifest", "It is not a Belvane backup."));

    OWBackupManifest manifest;
    const QJsonValue version = root.value(QStringLiteral("formatVersion"));
    // toInt() answers 0 for a number that is not whole, so 1.5 is refused here as well as 0 and
    // negative versions.
    if (!version.isDouble() || version.toInt() < 1)
        return fail(QCoreApplication::translate("OWBackupManifest",
                                                "Its manifest has no valid format version."));
    manifest.formatVersion = version.toInt();
    manifest.applicationVersion = root.value(QStringLiteral("applicationVersion")).toString();
    manifest.schemaVersion = root.value(QStringLiteral("schemaVersion")).toInt();
    manifest.created =
        QDateTime::fromString(root.value(QStringLiteral("created")).toString(), Qt::ISODate);
    // Counts stay 0 and the member list stays empty in this case. The checks below would judge a
    // newer layout by the rules of this one.
    if (manifest.isNewerFormat())
        return manifest; // the caller refuses it, naming the version
    const QJsonObject counts = root.value(QStringLiteral("counts")).toObject();
    // The default of -1 marks a count that is missing or not a number, and the test below then
    // refuses the manifest. A genuine 0 passes.
    manifest.buildings = qint64(counts.value(QStringLiteral("buildings")).toDouble(-1));
    manifest.rooms = qint64(counts.value(QStringLiteral("rooms")).toDouble(-1));
    manifest.items = qint64(counts.value(QStringLiteral("items")).toDouble(-1));
    manifest.attachments = qint64(counts.value(QStringLiteral("attachments")).toDouble(-1));
    if (manifest.buildings < 0 || manifest.rooms < 0 || manifest.items < 0 ||
        manifest.attachments < 0 || !manifest.created.isValid() || manifest.schemaVersion < 0)
        return fail(QCoreApplication::translate("OWBackupManifest", "Its manifest is incomplete."));

    // Upper-case digits are refused because the checksum is later compared as plain text with a
    // lower-case digest.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    const QJsonArray files = root.value(QStringLiteral("members")).toArray();
    QSet<QString> seen;
    for (const auto &value : files) {
        // An entry that is not an object becomes an empty one and fails the path test below.
        const QJsonObject file = value.toObject();
        OWBackupMember member{file.value(QStringLiteral("path")).toString(),
                              qint64(file.value(QStringLiteral("size")).toDouble(-1)),
                              file.value(QStringLiteral("sha256")).toString()};
        if (member.path.isEmpty() || member.size < 0 || !hex.match(member.sha256).hasMatch())
            return fail(QCoreApplication::translate(
                "OWBackupManifest", "Its manifest lists a file without a valid checksum."));
        // Paths must be unique, since the reader looks members up by path and would otherwise lose
        // one of the two.
        if (seen.contains(member.path))
            return fail(
                QCoreApplication::translate("OWBackupManifest", "Its manifest lists “%1” twice.")
                    .arg(member.path));
        seen.insert(member.path);
        manifest.members.append(member);
    }
    // This also catches a missing or empty member list.
    if (!seen.contains(storeMember))
        return fail(
            QCoreApplication::translate("OWBackupManifest", "It holds no inventory store."));
    return manifest;
}

QString OWBackupManifest::describeCounts() const
{
    auto counted = [](qint64 n, const char *one, const char *many) {
        // Only 1 takes the singular, so zero reads "0 rooms".
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    return QStringLiteral("%1, %2, %3 and %4")
        .arg(counted(buildings, "building", "buildings"), counted(rooms, "room", "rooms"),
             counted(items, "item", "items"), counted(attachments, "attachment", "attachments"));
}

// The pointer leads into `members` and holds until that list changes. It is null for a path that
// is not listed.
const OWBackupMember *OWBackupManifest::member(const QString &path) const
{
    for (const OWBackupMember &m : members) {
        if (m.path == path)
            return &m;
    }
    return nullptr;
}
