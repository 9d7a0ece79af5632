/*
 * Reads and writes a history entry's task and invoice links through ManagedObject; a null from
 * invoice() can also mean that the linked attachment has been deleted.
 */
#include "model/MaintenanceRecord.h"

#include "model/Attachment.h"
#include "model/MaintenanceTask.h"

MaintenanceTask *MaintenanceRecord::forTask() const
{
    return related<MaintenanceTask>(ForTask);
}

void MaintenanceRecord::setForTask(MaintenanceTask *task)
{
    setRelatedObject(ForTask, task);
}

Attachment *MaintenanceRecord::invoice() const
{
    Attachment *attachment = related<Attachment>(Invoice);
    return attachment && !attachment->isDeleted() ? attachment : nullptr;
}

void MaintenanceRecord::setInvoice(Attachment *attachment)
{
    setRelatedObject(Invoice, attachment);
}
