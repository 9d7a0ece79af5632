#pragma once

#include <QString>

// Measures, through the real main window over the store in `folder`, the time from a change
// of the search field's text to the item list holding the results, and the time to show a
// room of a thousand items. Prints `NAME VALUE UNIT` lines; returns the process's exit code.
int measureWindow(int argc, char **argv, const QString &folder);
