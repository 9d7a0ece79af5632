/*
 * Runs a save for a waiting user and turns a failure into one alert and a false result.
 * saveOrPresentError hands the context's error to presentSaveError, which shows the copy made by
 * withAdvice. The advice is chosen by searching the text of the error's reason, so a change in
 * that wording can change the advice.
 */
#include "widgets/OWStoreSave.h"

#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"

#include <QObject>

namespace OWStoreSave {

StoreError withAdvice(const StoreError &error)
{
    if (error.code == StoreErrors::SavingStopped)
        return error; // its reason already says why and what it means
    // Lower case makes the search ignore capitals. The first match wins: "database or disk is
    // full" gets the disk advice, and an empty reason matches nothing and gets the general one.
    const QString reason = error.failureReason.toLower();
    QString advice;
    if (reason.contains(QLatin1String("full")))
        advice = QObject::tr("The disk is full. Free some disk space, then save again.");
    else if (reason.contains(QLatin1String("locked")) || reason.contains(QLatin1String("busy")))
        advice = QObject::tr("Another program is using the inventory file. Close it, then save "
                             "again.");
    else if (reason.contains(QLatin1String("readonly")) ||
             reason.contains(QLatin1String("read-only")) ||
             reason.contains(QLatin1String("permission")))
        advice = QObject::tr("Belvane may not write to the inventory file. Check the "
                             "permissions of its folder, then save again.");
    else
        advice = QObject::tr("Your changes are kept. Try to save again; if that fails too, "
                             "quit and reopen Belvane.");
    StoreError advised = error;
    advised.failureReason =
        error.failureReason.isEmpty() ? advice : error.failureReason + QLatin1Char('\n') + advice;
    return advised;
}

void presentSaveError(const StoreError &error)
{
    OWAlerts::current().presentError(withAdvice(error));
}

bool saveOrPresentError(ObjectContext &context, StoreError *error)
{
    StoreError failure;
    if (context.save(&failure))
        return true;
    presentSaveError(failure);
    // The caller receives the error without the advice, and it has already been presented.
    if (error)
        *error = failure;
    return false;
}

} // namespace OWStoreSave
