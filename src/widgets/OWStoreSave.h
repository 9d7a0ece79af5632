#pragma once

#include "model/StoreError.h"

class ObjectContext;

// Saving the store where a person is waiting for it: a failed save is presented once, with
// the store's own text and what the user can do about it, and the changes stay pending in
// the context for the next save.
namespace OWStoreSave {

// Saves everything pending. Answers false after presenting the failure; error receives it.
bool saveOrPresentError(ObjectContext &context, StoreError *error = nullptr);
// Presents a failed save's error once, with advice.
void presentSaveError(const StoreError &error);
// The error with what to do about it appended to its reason (free disk space, close the
// other program, check the folder's permissions…).
StoreError withAdvice(const StoreError &error);

} // namespace OWStoreSave
