#pragma once

class ObjectContext;

// The factories' save: store everything pending and log the outcome as "Error = <error>"
// (empty after a successful save). A failure leaves the changes pending for the next save.
bool saveAndLogOutcome(ObjectContext &context);
