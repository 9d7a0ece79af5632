#pragma once

#include <QCoreApplication>
#include <QString>

class OWCommandLine;

// `belvane --report-pdf FILE [--building NAME] [--room NAME | --collection NAME]`: writes the
// report as a PDF without a window. Nothing in the store is created or changed by it.
class OWReportCommand
{
    Q_DECLARE_TR_FUNCTIONS(OWReportCommand)

public:
    // The store the application opens: its data folder's application folder.
    static QString defaultStorePath();
    // Writes the report; answers the exit status (0 written, 1 otherwise, with one line on
    // standard error).
    static int run(const OWCommandLine &commandLine, const QString &storePath);
};
