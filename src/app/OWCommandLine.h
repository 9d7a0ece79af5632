#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The options of the command line. Commands that work without a window (for scripts) are run
// by main before any window is made.
class OWCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(OWCommandLine)

public:
    // True when the arguments ask for a command that runs without a window, so that main can
    // start without a display. Looks at the raw arguments, before the application exists.
    static bool wantsNoWindow(int argc, char *argv[]);

    // Parses the application's arguments. --help and --version print and exit the process, as
    // the parser does; an error prints one line and answers false with exitCode() set.
    bool parse(const QStringList &arguments);
    int exitCode() const { return m_exitCode; }

    // --report-pdf FILE [--building NAME] [--room NAME | --collection NAME]
    bool wantsReportPdf() const { return !m_reportPdf.isEmpty(); }
    QString reportPdf() const { return m_reportPdf; }
    QString building() const { return m_building; }
    QString room() const { return m_room; }
    QString collection() const { return m_collection; }

private:
    QString m_reportPdf;
    QString m_building;
    QString m_room;
    QString m_collection;
    int m_exitCode = 0;
};

// Writes one line, prefixed with the program's name, to standard error.
void printCommandLineError(const QString &message);
