#pragma once

#include <QString>

// Measures backup, restore check and CSV export and import over the store in `folder`, next to
// a plain copy of the same bytes. Prints `NAME VALUE UNIT` lines; returns the exit code.
int measurePortability(const QString &folder);
