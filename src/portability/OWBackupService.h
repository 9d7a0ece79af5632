#pragma once

#include "portability/OWBackupManifest.h"
#include "portability/OWBackupProgress.h"
#include "portability/OWStoreRestorer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Backup and restore of the application's own data, as the window and the command line run
// them.
class OWBackupService
{
public:
    explicit OWBackupService(OWStoreLocations live);

    const OWStoreLocations &live() const { return m_live; }

    OWBackupOutcome backUp(const QString &destination, const OWBackupProgress &progress,
                           QString *error, OWBackupManifest *written = nullptr) const;

    // Verifies the archive completely (unpacking it beside the live data), then asks
    // `confirm` with what it holds; on consent keeps the live data under dated names and puts
    // the backup in place. The store must not be open while `confirm` answers yes.
    // `keptCopies` receives the dated copies. Answers Canceled when `confirm` says no.
    OWBackupOutcome restore(const QString &archive, const OWBackupProgress &progress,
                            const std::function<bool(const OWBackupManifest &)> &confirm,
                            QStringList *keptCopies, QString *error) const;

private:
    OWStoreLocations m_live;
};
