#include "model/FactorySave.h"

#include "model/OWLog.h"
#include "model/ObjectContext.h"

bool saveAndLogOutcome(ObjectContext &context)
{
    StoreError error;
    const bool saved = context.save(&error);
    OWLog(QStringLiteral("Error = %1").arg(error.toString()));
    return saved;
}
