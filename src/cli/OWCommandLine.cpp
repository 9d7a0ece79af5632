/*
 * Decides whether the arguments ask for the window or for a command, and runs the command. run()
 * first looks at the raw arguments, because the kind of application object depends on the command
 * named; only then does it create that object and pass Qt's argument list to runCommand(). There
 * the two tables feed the parser, the checks and the error texts, so a new row takes part in all
 * of them. The chosen row's function gets the parsed options and answers the exit status. Qt's
 * window options are filtered out both when deciding and when parsing.
 */
#include "cli/OWCommandLine.h"

#include "cli/OWClaimCommands.h"
#include "cli/OWPortabilityCommands.h"
#include "cli/OWReportCommand.h"
#include "config/OWBuildSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace OWCommandOutput;

// The order of the rows is the order in the help and in the message that lists the commands.
// `needs` has to match what the function does: run() picks the application object from it, and a
// command that lays out text under a plain core application would have no fonts.
const QList<OWCommand> &OWCommandLine::commands()
{
    // One row a command; its function lives with its area (cli/OW<Area>Commands.cpp).
    static const QList<OWCommand> table{
        {QStringLiteral("backup"), QStringLiteral("FILE"),
         QStringLiteral("Backs the inventory up into FILE."), OWCommand::DataOnly,
         OWPortabilityCommands::backUp},
        {QStringLiteral("restore"), QStringLiteral("FILE"),
         QStringLiteral("Replaces the inventory by the backup FILE, keeping the current data "
                        "beside it. Refused while Belvane runs on the inventory."),
         OWCommand::DataOnly, OWPortabilityCommands::restore},
        {QStringLiteral("export-csv"), QStringLiteral("FILE"),
         QStringLiteral("Writes the items as CSV into FILE (all buildings, or --building)."),
         OWCommand::DataOnly, OWPortabilityCommands::exportCsv},
        {QStringLiteral("import-csv"), QStringLiteral("FILE"),
         QStringLiteral("Imports the items of the CSV FILE: each row into the building its "
                        "Building column names (made when missing), rows naming none into "
                        "--building. Rows with the UID of an item update that item."),
         OWCommand::DataOnly, OWPortabilityCommands::importCsv},
        {QStringLiteral("report-pdf"), QStringLiteral("FILE"),
         QStringLiteral("Writes a report as the PDF FILE: the building's (--building, or the "
                        "first building in name order), or with --room or --collection that "
                        "one's."),
         OWCommand::Drawing, OWReportCommand::run},
        {QStringLiteral("claim-pdf"), QStringLiteral("FILE"),
         QStringLiteral("Writes the claim report as the PDF FILE: every item of the building "
                        "(--building, or the first in name order), or of --room or "
                        "--collection, with its fields, photos and receipts."),
         OWCommand::Drawing, OWClaimCommands::writePdf},
        {QStringLiteral("claim-xlsx"), QStringLiteral("FILE"),
         QStringLiteral("Writes the claim spreadsheet FILE (.xlsx) and, beside it, a folder of "
                        "the photos and receipts named after its rows; the same choice of items "
                        "as --claim-pdf."),
         OWCommand::DataOnly, OWClaimCommands::writeSpreadsheet},
    };
    // The table is static, so the pointers to its rows that commandOf() and runCommand() hold stay
    // valid.
    return table;
}

// Each row lists the commands it may accompany by their names in commands(), spelled the same,
// since runCommand() compares the strings. The row only admits the option; the command's function
// has to read it itself, with option() for a value or isSet() for a switch.
const QList<OWCommandModifier> &OWCommandLine::modifiers()
{
    static const QList<OWCommandModifier> table{
        {QStringLiteral("building"),
         QStringLiteral("NAME"),
         QStringLiteral("The building to export, import or report on."),
         {QStringLiteral("export-csv"), QStringLiteral("import-csv"), QStringLiteral("report-pdf"),
          QStringLiteral("claim-pdf"), QStringLiteral("claim-xlsx")}},
        {QStringLiteral("room"),
         QStringLiteral("NAME"),
         QStringLiteral("With --report-pdf, --claim-pdf or --claim-xlsx: the room to report on."),
         {QStringLiteral("report-pdf"), QStringLiteral("claim-pdf"), QStringLiteral("claim-xlsx")}},
        {QStringLiteral("collection"),
         QStringLiteral("NAME"),
         QStringLiteral("With --report-pdf, --claim-pdf or --claim-xlsx: the collection to report "
                        "on."),
         {QStringLiteral("report-pdf"), QStringLiteral("claim-pdf"), QStringLiteral("claim-xlsx")}},
        {QStringLiteral("with-photos"),
         {},
         QStringLiteral("With --export-csv: writes the photos into a folder beside FILE."),
         {QStringLiteral("export-csv")}},
        {QStringLiteral("skip-bad-rows"),
         {},
         QStringLiteral("With --import-csv: imports the readable rows when some cannot be read."),
         {QStringLiteral("import-csv")}},
        {QStringLiteral("separator"),
         QStringLiteral("SEP"),
         QStringLiteral("With --import-csv: the fields are separated by SEP (comma, semicolon "
                        "or tab) instead of the one found in the file."),
         {QStringLiteral("import-csv")}},
        {QStringLiteral("encoding"),
         QStringLiteral("NAME"),
         QStringLiteral("With --import-csv: the file's text is in the encoding NAME (UTF-8, "
                        "UTF-16LE, windows-1252, ISO-8859-15…) instead of the one found."),
         {QStringLiteral("import-csv")}},
        {QStringLiteral("one-building"),
         {},
         QStringLiteral("With --import-csv: every row goes into --building, whatever building "
                        "it names."),
         {QStringLiteral("import-csv")}},
        {QStringLiteral("as-copies"),
         {},
         QStringLiteral("With --import-csv: rows with the UID of an item become new items "
                        "instead of updating it."),
         {QStringLiteral("import-csv")}},
    };
    return table;
}

namespace {

// Qt's own options for a window (QGuiApplication and QApplication take them out of the
// arguments): with only these, the window opens.
const QSet<QString> kWindowOptionsWithValue{
    QStringLiteral("-platform"),        QStringLiteral("-platformpluginpath"),
    QStringLiteral("-platformtheme"),   QStringLiteral("-plugin"),
    QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"),
    QStringLiteral("-qwindowtitle"),    QStringLiteral("-session"),
    QStringLiteral("-display"),         QStringLiteral("-geometry"),
    QStringLiteral("-style"),           QStringLiteral("-stylesheet")};
// These are dropped alone, while the options above take the next argument with them. An option in
// the wrong set would either swallow the argument after it, perhaps a command, or leave its value
// behind as an unexpected argument.
const QSet<QString> kWindowSwitches{QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                                    QStringLiteral("-nograb"), QStringLiteral("-dograb"),
                                    QStringLiteral("-sync")};

// The command an argument names ("--backup", "--backup=FILE"), or null.
const OWCommand *commandOf(const QString &argument)
{
    if (!argument.startsWith(QLatin1String("--")))
        return nullptr;
    // Cuts at the first equals sign: "--backup=a=b" gives "backup". An argument without one is
    // taken whole.
    const QString name = argument.mid(2).section(QLatin1Char('='), 0, 0);
    for (const OWCommand &command : OWCommandLine::commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// The arguments without Qt's options for a window.
QStringList withoutWindowOptions(const QStringList &arguments)
{
    // Example: `belvane -style fusion --backup a` becomes `belvane --backup a`. The first entry is
    // the program's own path and is kept whatever it looks like.
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (i > 0 &&
            (kWindowSwitches.contains(argument) || argument.startsWith(QLatin1String("-style=")) ||
             argument.startsWith(QLatin1String("-qmljsdebugger="))))
            continue;
        if (i > 0 && kWindowOptionsWithValue.contains(argument)) {
            // If the option is the last argument, this steps past the end and the loop simply
            // stops.
            ++i; // its value
            continue;
        }
        rest.append(argument);
    }
    return rest;
}

// Qt's own remarks (a missing runtime folder, font fallbacks) are not the command's: its
// output stays the one line it promises. Errors still reach standard error.
void keepOnlyErrors(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Debug, info and warning messages are dropped. The rest take the form failWith() uses, folded
    // into one line.
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "belvane: %s\n", qPrintable(message.simplified()));
        std::fflush(stderr);
    }
}

} // namespace

// The program's path counts as one, so anything beyond it means the command line. `belvane -style
// fusion` leaves one entry and opens the window; `belvane notes.txt` leaves two and ends in
// runCommand() as a usage error.
bool OWCommandLine::wantsCommandLine(const QStringList &arguments)
{
    return withoutWindowOptions(arguments).size() > 1;
}

std::optional<int> OWCommandLine::run(int argc, char *argv[])
{
    // No application object exists yet, so the arguments are decoded by hand. This list only
    // serves to choose between window and command and between the two kinds of application.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!wantsCommandLine(arguments))
        return std::nullopt;
    // A report lays out text, which needs a GUI application's fonts; its platform draws off
    // screen, so no display is needed. Everything else needs only the core application.
    const bool draws = std::any_of(arguments.begin(), arguments.end(), [](const QString &a) {
        // commandOf() handles both "--report-pdf FILE" and "--report-pdf=FILE", as the parser has
        // not run yet.
        const OWCommand *command = commandOf(a);
        return command && command->needs == OWCommand::Drawing;
    });
    // Has to be set before the GUI application is made, since its constructor loads the platform
    // plugin. A platform the user has set in the environment is left alone.
    if (draws && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application object, so that remarks made while it starts are filtered
    // too.
    qInstallMessageHandler(keepOnlyErrors);
    // Qt keeps a reference to argc, which must live as long as the application; the parameter
    // does, since this local is destroyed before it.
    std::unique_ptr<QCoreApplication> application =
        draws ? std::make_unique<QGuiApplication>(argc, argv)
              : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Belvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BELVANE_VERSION));
    return runCommand(QCoreApplication::arguments());
}

// The checks run in a fixed order: syntax, stray arguments, help, version, exactly one command,
// fitting modifiers. Help and version therefore work beside any commands, but not beside an
// unknown option, which fails first.
int OWCommandLine::runCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Belvane keeps a home inventory. Without options it opens its window; "
                       "the options below work on its data without one."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version."));
    parser.addOption(help);
    parser.addOption(version);
    // Names must be unique across commands, modifiers, help and version, because the parser
    // refuses a name it already has. An empty value name makes the option a switch.
    for (const OWCommand &command : commands())
        parser.addOption(QCommandLineOption(command.name, command.description, command.valueName));
    for (const OWCommandModifier &modifier : modifiers())
        parser.addOption(
            QCommandLineOption(modifier.name, modifier.description, modifier.valueName));

    // Filtered here as well, because a core application leaves the window options in its arguments
    // and a caller may pass a list of its own.
    if (!parser.parse(withoutWindowOptions(arguments))) {
        QString error = parser.errorText();
        // Qt ends its message with a full stop, which would stand before the semicolon added
        // below.
        if (error.endsWith(QLatin1Char('.')))
            error.chop(1);
        return failWith(error + QStringLiteral("; see --help"), UsageError);
    }
    // No command takes a bare argument. An unquoted blank in a file name shows up here: `--backup
    // my file` gives the command "my" and leaves "file" over.
    if (!parser.positionalArguments().isEmpty())
        return failWith(QStringLiteral("unexpected argument “%1”; see --help")
                            .arg(parser.positionalArguments().first()),
                        UsageError);
    if (parser.isSet(help)) {
        // Printed without say(), which would add another line break to the text.
        std::printf("%s", qPrintable(parser.helpText()));
        return Success;
    }
    if (parser.isSet(version)) {
        say(QStringLiteral("Belvane %1").arg(QStringLiteral(BELVANE_VERSION)));
        return Success;
    }

    // Counts different commands, not occurrences: the same command given twice counts once, and
    // its last value is used. None at all, or two different ones, is a usage error.
    const OWCommand *chosen = nullptr;
    int given = 0;
    QStringList names;
    for (const OWCommand &command : commands()) {
        names.append(QStringLiteral("--") + command.name);
        if (parser.isSet(command.name)) {
            chosen = &command;
            ++given;
        }
    }
    if (given != 1) {
        // Split off so that the list reads "--backup, … and --claim-xlsx".
        const QString last = names.takeLast();
        return failWith(QStringLiteral("give one of %1 and %2; see --help")
                            .arg(names.join(QStringLiteral(", ")), last),
                        UsageError);
    }
    // From here `chosen` is not null, as exactly one command was found. The first misplaced
    // modifier in table order is reported: `--backup a --with-photos` answers "--with-photos goes
    // with --export-csv, not with --backup".
    for (const OWCommandModifier &modifier : modifiers()) {
        if (parser.isSet(modifier.name) && !modifier.commands.contains(chosen->name)) {
            QStringList with;
            for (const QString &command : modifier.commands)
                with.append(QStringLiteral("--") + command);
            return failWith(
                QStringLiteral("--%1 goes with %2, not with --%3")
                    .arg(modifier.name, with.join(QStringLiteral(" or ")), chosen->name),
                UsageError);
        }
    }
    // The arguments refer to the local parser, which lives until the command has returned.
    return chosen->run(OWCommandArguments(parser, parser.value(chosen->name)));
}
