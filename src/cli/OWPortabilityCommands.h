#pragma once

class OWCommandArguments;

// `--backup`, `--restore`, `--export-csv` and `--import-csv`: the portability commands of the
// command line, on the same code as the window's File menu.
namespace OWPortabilityCommands {

int backUp(const OWCommandArguments &arguments);
int restore(const OWCommandArguments &arguments);
int exportCsv(const OWCommandArguments &arguments);
int importCsv(const OWCommandArguments &arguments);

} // namespace OWPortabilityCommands
