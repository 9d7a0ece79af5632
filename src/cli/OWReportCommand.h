#pragma once

#include <QCoreApplication>
#include <QString>

class OWCommandArguments;

// `belvane --report-pdf FILE [--building NAME] [--room NAME | --collection NAME]`: writes the
// report as a PDF without a window. Nothing in the store is created or changed by it.
class OWReportCommand
{
    Q_DECLARE_TR_FUNCTIONS(OWReportCommand)

public:
    struct Request
    {
        QString file;
        QString building = {};   // null: the first building in name order
        QString room = {};       // empty: not a room's report
        QString collection = {}; // empty: not a collection's report
    };

    // Writes the report from the store at `storePath`; answers the exit status (0 written, 1
    // otherwise, with one line on standard error).
    static int write(const Request &request, const QString &storePath);
    // The command: the request its arguments make, on the live store.
    static int run(const OWCommandArguments &arguments);
};
