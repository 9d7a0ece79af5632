#pragma once

#include "cli/OWCommand.h"

#include <QList>
#include <QStringList>

#include <optional>

// The command line: backups, restores, CSV exchange and reports for scripts and scheduled jobs,
// run on the same code as the window's commands but without a window, a display or any widget.
// Every command answers 0 on success; a failure prints one line on standard error and answers
// 1, a usage error 2.
class OWCommandLine
{
public:
    enum Status
    {
        Success = OWCommandOutput::Success,
        Failure = OWCommandOutput::Failure,
        UsageError = OWCommandOutput::UsageError
    };

    // The commands, and the options that refine them.
    static const QList<OWCommand> &commands();
    static const QList<OWCommandModifier> &modifiers();

    // True when the arguments are for the command line: anything but the options Qt takes for
    // a window (-style, -platform, …). The window then does not open, and an unknown option is
    // a usage error.
    static bool wantsCommandLine(const QStringList &arguments);
    // Runs the command the arguments name; nothing when they ask for the window. Makes the
    // application object itself, so call it before any application object exists.
    static std::optional<int> run(int argc, char *argv[]);
    // The same, with an application object that exists already.
    static int runCommand(const QStringList &arguments);
};
