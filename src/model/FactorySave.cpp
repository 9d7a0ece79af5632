#include "FactorySave.h"

#include "OWLog.h"
#include "ObjectContext.h"

bool saveAndLogOutcome(ObjectContext &context)
{
    StoreError error;
    const bool saved = context.save(&error);
    OWLog(QStringLiteral("Error = %1").arg(error.toString()));
    return saved;
}
