#pragma once

#include "portability/OWBackupProgress.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class OWBackupService;

// The automatic backups in "<data folder>/Backups": at most one a calendar day, named after
// the time they were made ("Belvane Backup 2026-05-01 093000.zip"), the newest seven kept.
class OWAutomaticBackup
{
public:
    static constexpr int kept = 7;

    explicit OWAutomaticBackup(QString folder) : m_folder(std::move(folder)) {}

    QString folder() const { return m_folder; }
    // The automatic backups in the folder, newest first.
    QStringList backups() const;
    // True when none was made on the local calendar day of `now`.
    bool isDue(const QDateTime &now) const;
    // Writes one for `now` and removes the oldest beyond the seven newest.
    OWBackupOutcome run(const OWBackupService &service, const QDateTime &now,
                        const OWBackupProgress &progress, QString *error) const;

    static QString fileNameFor(const QDateTime &now);
    // When a backup of that name was made; invalid for other names.
    static QDateTime timeOf(const QString &fileName);

private:
    QString m_folder;
};
