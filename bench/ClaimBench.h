#pragma once

#include <QString>

// The claim benchmark: a building of `items` items, each with three 12-megapixel photos (JPEG
// originals) and a one-page PDF receipt, written as a claim report PDF, next to the ordinary
// report of the same items; and the time to add one 12-megapixel photo to an item (hash, copy
// and display image). Each export runs in a process of its own so that its peak memory is its
// own. Prints `NAME VALUE UNIT` lines; returns the process's exit code.
int runClaimBench(const QString &program, const QString &folder, int items);

// The child processes' entry: `--measure-claim FOLDER claim|ordinary`.
int measureClaim(int argc, char **argv, const QString &folder, const QString &what);
