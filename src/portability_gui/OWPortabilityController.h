#pragma once

#include "portability/OWStoreRestorer.h"

#include <QObject>
#include <QString>

class OWPortabilityDelegate;

// The File menu's Back Up Inventory…, Restore from Backup…, Export Items as CSV… and Import
// Items from CSV…, Export Calendar…, and the automatic backup at quit.
class OWPortabilityController : public QObject
{
    Q_OBJECT

public:
    OWPortabilityController(OWStoreLocations live, QString backupsFolder, QObject *parent);

    void setDelegate(OWPortabilityDelegate *delegate) { m_delegate = delegate; }

    void backUpInventory(QObject *sender = nullptr);
    void restoreFromBackup(QObject *sender = nullptr);
    void exportItemsAsCsv(QObject *sender = nullptr);
    void importItemsFromCsv(QObject *sender = nullptr);
    // File ▸ Export Calendar…: every warranty end and upkeep task as an iCalendar file.
    void exportCalendar(QObject *sender = nullptr);

    // Called once the store is open: remembers where its changes stand, and shows once a
    // failure of the last automatic backup.
    void storeDidOpen();
    // At quit, after the changes were saved: writes the day's automatic backup when the
    // preference is on, the store changed in this session and none was made today. A failure
    // is logged and kept to be shown at the next launch; it never stops the quit.
    // `afterImport`: the store was just filled by the first launch's import, which counts as
    // a change of this session.
    void backUpAutomaticallyIfDue(bool afterImport = false);

    // The export save dialog's choices.
    static QStringList exportFilters();

private:
    // The sentence naming the files a backup could not carry; empty when it carried all.
    static QString leftOutText(const QStringList &leftOut);

    OWPortabilityDelegate *m_delegate = nullptr;
    OWStoreLocations m_live;
    QString m_backupsFolder;
    quint64 m_changeCountAtOpen = 0;
    bool m_savedAtOpen = false;
};
