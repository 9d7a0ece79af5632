/*
 * Runs the calendar export without a window: it opens the store, hands it to the calendar writer
 * with the current time, and answers with success or the first failure.
 */
#include "cli/OWUpkeepCommands.h"

#include "cli/OWCommand.h"
#include "model/OWClock.h"
#include "model/ObjectContext.h"
#include "upkeep/OWCalendarWriter.h"

#include <QDir>
#include <QFileInfo>

using namespace OWCommandOutput;

int OWUpkeepCommands::exportCalendar(const OWCommandArguments &arguments)
{
    const QString &file = arguments.value();
    QString error;
    std::unique_ptr<ObjectContext> context = openStore(&error);
    if (!context)
        return failWith(QStringLiteral("cannot open the inventory: %1").arg(error));
    // A relative file name is resolved against the working directory here; the message below shows
    // the name as given.
    if (!OWCalendarWriter::writeCalendar(*context, QFileInfo(file).absoluteFilePath(),
                                         OWClock::now(), &error))
        return failWith(QStringLiteral("export failed: %1").arg(error));
    say(QStringLiteral("Exported the warranties and upkeep to %1")
            .arg(QDir::toNativeSeparators(file)));
    return Success;
}
