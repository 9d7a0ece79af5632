/*
 * Hands FILE and the building, room and layout options, with the live store's path, to
 * OWLabelsCommand::run() and answers its status; an option not given is passed as a null string.
 */
#include "cli/OWLabelsCommands.h"

#include "cli/OWCommand.h"
#include "labels/OWLabelsCommand.h"
#include "model/OWDataLocations.h"

int OWLabelsCommands::labelsPdf(const OWCommandArguments &arguments)
{
    return OWLabelsCommand::run({.file = arguments.value(),
                                 .building = arguments.option(QStringLiteral("building")),
                                 .room = arguments.option(QStringLiteral("room")),
                                 .layout = arguments.option(QStringLiteral("layout"))},
                                OWDataLocations::storePath());
}
