#include "model/FactorySave.h"

#include "model/OWLog.h"
#include "model/ObjectContext.h"

void saveAndLogOutcome(ObjectContext &context)
{
    StoreError error;
    if (context.save(&error))
        error = {};
    OWLog(QStringLiteral("Error = %1").arg(error.toString()));
}

void saveLeavingFailurePending(ObjectContext &context)
{
    if (!context.save())
        return; // nothing more to do here: the changes stay pending
}
