#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One file of a backup archive as the manifest records it.
struct OWBackupMember
{
    QString path; // inside the archive, '/'-separated
    qint64 size = 0;
    QString sha256; // 64 lower-case hex digits

    bool operator==(const OWBackupMember &) const = default;
};

// What a backup archive holds, written into it as "manifest.json": the versions it was made
// with, counts of what the store held and a checksum of every other member.
struct OWBackupManifest
{
    static constexpr int currentFormatVersion = 1;
    static inline const QString fileName = QStringLiteral("manifest.json");
    static inline const QString storeMember = QStringLiteral("BelvaneData.sqlite");
    static inline const QString attachmentsPrefix = QStringLiteral("Attachments/");

    int formatVersion = currentFormatVersion;
    QString applicationVersion;
    int schemaVersion = 0;
    QDateTime created; // UTC
    qint64 buildings = 0;
    qint64 rooms = 0;
    qint64 items = 0;
    qint64 attachments = 0;
    QList<OWBackupMember> members;
    // Not written into the archive: files of the attachments folder that a backup could not
    // carry (a name that is not valid text, a link out of the folder), for the user to see.
    QStringList leftOut;

    QByteArray toJson() const;
    // Reads a manifest; on a malformed one answers nothing and says why in `error`. A format
    // version newer than this build's is read (so that the caller can name it) but flagged by
    // isNewerFormat().
    static std::optional<OWBackupManifest> fromJson(const QByteArray &json, QString *error);
    bool isNewerFormat() const { return formatVersion > currentFormatVersion; }
    const OWBackupMember *member(const QString &path) const;
    // "2 buildings, 9 rooms, 16 items and 1 attachment".
    QString describeCounts() const;
};
