#include "app/OWStoreHealthMonitor.h"

#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"

#include <QFileInfo>

OWStoreHealthMonitor::OWStoreHealthMonitor(QObject *parent) : QObject(parent)
{
    connect(&m_check, &OWStoreIntegrityCheck::finished, this, &OWStoreHealthMonitor::checkFinished);
}

void OWStoreHealthMonitor::checkInBackground(ObjectContext *context)
{
    if (!context || m_context == context)
        return;
    m_context = context;
    m_check.start(context->storePath());
}

void OWStoreHealthMonitor::checkFinished(const OWStoreIntegrityCheck::Result &result)
{
    if (result.outcome == OWStoreIntegrityCheck::Result::NotChecked) {
        OWLog(QStringLiteral("The store could not be checked for damage: %1")
                  .arg(result.findings.join(QStringLiteral("; "))));
        return;
    }
    if (result.outcome == OWStoreIntegrityCheck::Result::Intact || !m_context)
        return;
    OWLog(QStringLiteral("The store is damaged: %1")
              .arg(result.findings.join(QStringLiteral("; "))
                       .replace(QLatin1Char('\n'), QLatin1Char(' '))));
    const QString file = QFileInfo(m_context->storePath()).fileName();
    // First of all, nothing more goes into the damaged file.
    m_context->stopSaving(
        tr("Belvane found damage in “%1” and stopped saving to it, so that what it holds does "
           "not get worse. Changes made now are not kept.")
            .arg(file));
    const int choice = OWAlerts::current().runAlert(
        {tr("Your inventory file is damaged."),
         tr("Belvane checked “%1” and found parts of it that cannot be read correctly, as after "
            "a disk fault or a crash. To protect what is still there, Belvane will not save "
            "anything more into it.\n\n"
            "You can keep working read-only: look things up, print and export, but changes you "
            "make will not be kept. Or quit now. To repair your inventory, restore a backup.")
             .arg(file),
         {tr("Keep Working Read-Only"), tr("Quit")},
         false,
         true});
    if (choice == Quit)
        emit quitRequested();
}
