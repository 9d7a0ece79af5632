#include "app/OWCommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>

bool OWCommandLine::wantsNoWindow(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        for (const char *option :
             {"--report-pdf", "--help", "-h", "--help-all", "--version", "-v"}) {
            const size_t length = std::strlen(option);
            if (std::strncmp(argument, option, length) == 0 &&
                (argument[length] == '\0' || argument[length] == '='))
                return true;
        }
    }
    return false;
}

bool OWCommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Belvane keeps a home inventory."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption reportPdf(
        QStringLiteral("report-pdf"),
        tr("Write a report as a PDF file without opening a window: the building's report, or "
           "the room's or the collection's when one is named."),
        tr("FILE"));
    const QCommandLineOption building(
        QStringLiteral("building"),
        tr("The building to report on (default: the first building in name order)."), tr("NAME"));
    const QCommandLineOption room(QStringLiteral("room"), tr("Report on the room of that name."),
                                  tr("NAME"));
    const QCommandLineOption collection(QStringLiteral("collection"),
                                        tr("Report on the collection of that name."), tr("NAME"));
    parser.addOptions({reportPdf, building, room, collection});
    if (!parser.parse(arguments)) {
        printCommandLineError(parser.errorText());
        m_exitCode = 2;
        return false;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    m_reportPdf = parser.value(reportPdf);
    m_building = parser.value(building);
    m_room = parser.value(room);
    m_collection = parser.value(collection);
    const bool reportOption =
        parser.isSet(building) || parser.isSet(room) || parser.isSet(collection);
    if (parser.isSet(reportPdf) && m_reportPdf.isEmpty()) {
        printCommandLineError(tr("--report-pdf needs the name of the file to write."));
        m_exitCode = 2;
        return false;
    }
    if (!parser.isSet(reportPdf) && reportOption) {
        printCommandLineError(tr("--building, --room and --collection go with --report-pdf."));
        m_exitCode = 2;
        return false;
    }
    if (parser.isSet(room) && parser.isSet(collection)) {
        printCommandLineError(tr("Name either a room or a collection, not both."));
        m_exitCode = 2;
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        printCommandLineError(
            tr("Unknown argument “%1”.").arg(parser.positionalArguments().first()));
        m_exitCode = 2;
        return false;
    }
    return true;
}

void printCommandLineError(const QString &message)
{
    std::fprintf(stderr, "belvane: %s\n", qPrintable(message));
    std::fflush(stderr);
}
