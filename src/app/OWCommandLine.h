#pragma once

#include <QStringList>

#include <optional>

// The command line: backups, restores and CSV exchange for scripts and scheduled jobs, run on
// the same code as the window's commands but without opening a window. Every command answers
// 0 on success; a failure prints one line on standard error and answers non-zero.
class OWCommandLine
{
public:
    enum Status
    {
        Success = 0,
        Failure = 1,
        UsageError = 2
    };

    // True when the arguments name a command of the command line (otherwise the window opens).
    static bool wantsCommandLine(const QStringList &arguments);
    // Runs the command the arguments name; nothing when they ask for the window. Makes the
    // core application object itself, so call it before any application object exists.
    static std::optional<int> run(int argc, char *argv[]);
    // The same, with an application object that exists already.
    static int runCommand(const QStringList &arguments);
};
