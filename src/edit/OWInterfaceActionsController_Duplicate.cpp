#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/OWInterfaceActionsController.h"
#include "edit/OWItemEditor.h"
#include "model/Item.h"
#include "model/OWItemDuplicator.h"
#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"

void OWInterfaceActionsController::duplicateItem(QObject *)
{
    duplicateSpecificItem(delegate() ? delegate()->selectedItem() : nullptr);
}

void OWInterfaceActionsController::duplicateSpecificItem(Item *item)
{
    if (!item || item->isDeleted() || !managedObjectContext())
        return;
    // Whatever was pending belongs to the step before: the copy is an undo step of its own.
    managedObjectContext()->endUndoGrouping();
    managedObjectContext()->setUndoActionName(tr("Duplicate Item"));
    const OWItemDuplicator::Result result =
        OWItemDuplicator::duplicateItem(item, *managedObjectContext());
    managedObjectContext()->endUndoGrouping();
    if (!result.copy)
        return;
    if (!result.failedAttachments.isEmpty()) {
        OWAlerts::current().runAlert(
            {tr("Some attachments could not be copied"),
             tr("“%1” was made without its own copy of: %2. The original item keeps its "
                "attachments; check that the disk has room and attach the files again.")
                 .arg(result.copy->name(), result.failedAttachments.join(QStringLiteral(", "))),
             {tr("OK")}});
    }
    if (delegate())
        delegate()->itemWasSaved(result.copy);
    // Cancel in the editor takes the copy back.
    if (mayLeaveEditorPage())
        itemEditor()->editDuplicate(result.copy);
}
