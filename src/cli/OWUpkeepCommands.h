#pragma once

class OWCommandArguments;

// `--export-ics`: the warranty ends and upkeep tasks as an iCalendar file, on the same code as
// the window's File ▸ Export Calendar….
namespace OWUpkeepCommands {

int exportCalendar(const OWCommandArguments &arguments);

} // namespace OWUpkeepCommands
