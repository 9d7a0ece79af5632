#pragma once

class ObjectContext;

// The factories' saves. A factory has no one to report to: a failed save leaves every change
// pending in the context (`hasChanges()` stays true), and the next save stores it or reports the
// failure to the user.

// Saves and logs the outcome as "Error = <error>" (empty after a successful save).
void saveAndLogOutcome(ObjectContext &context);
// Saves without a log line.
void saveLeavingFailurePending(ObjectContext &context);
