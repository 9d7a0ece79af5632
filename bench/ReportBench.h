#pragma once

#include <QString>

// The report benchmark: a building of `items` items, each with its own photo, exported as a
// PDF through the report's print job, next to a baseline that writes the same number of rows as
// plain text pages. Each measurement runs in a process of its own so that its peak memory is
// its own. Prints `NAME VALUE UNIT` lines; returns the process's exit code.
int runReportBench(const QString &program, const QString &folder, int items);

// The child processes' entry: `--measure-report FOLDER report|baseline`.
int measureReport(int argc, char **argv, const QString &folder, const QString &what);
