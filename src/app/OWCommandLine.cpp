/*
 * Runs the application's work on the inventory from the command line, without opening the main
 * window. Control goes from run, which first decides from the raw arguments whether a command is
 * wanted and which kind of Qt application it needs, to runCommand, which parses the options,
 * rejects wrong combinations and calls one function for the one command given. Those functions
 * share the store path from OWDataLocations, report one-line errors on stderr and results on
 * stdout, and return the process's exit status.
 */
#include "app/OWCommandLine.h"

#include "app/OWReportCommand.h"

#include "labels/OWLabelsCommand.h"
#include "model/Building.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "portability/OWBackupService.h"
#include "portability/OWDataLocations.h"
#include "portability/OWItemCsvExporter.h"
#include "portability/OWItemCsvImporter.h"
#include "portability/OWStoreInUse.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>

#ifndef BELVANE_VERSION
// Has to be a quoted string literal, because it is handed to QStringLiteral below.
#define BELVANE_VERSION "0"
#endif

namespace {

// Option names without their dashes that make wantsCommandLine answer true. room, collection and
// layout only qualify a command, but are listed so that "--room Kitchen" alone ends in a usage
// error from runCommand instead of being passed over. A new command belongs here as well as in the
// parser's options and in the count of commands in runCommand; left out here, run would return
// nullopt for it.
const QStringList kCommands{
    QStringLiteral("backup"),     QStringLiteral("restore"), QStringLiteral("export-csv"),
    QStringLiteral("import-csv"), QStringLiteral("version"), QStringLiteral("help"),
    QStringLiteral("report-pdf"), QStringLiteral("room"),    QStringLiteral("collection"),
    QStringLiteral("labels-pdf"), QStringLiteral("layout")};

// Returns the status it was given, so that a caller can report and leave in one statement.
// simplified turns line breaks inside a message into spaces, which keeps each error on a single
// line of stderr.
int failWith(const QString &message, int status = OWCommandLine::Failure)
{
    QString line = message.simplified();
    std::fprintf(stderr, "belvane: %s\n", qPrintable(line));
    std::fflush(stderr);
    return status;
}

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Asks anew at each call and keeps no answer, which restore relies on when it checks a second
// time.
bool storeIsOpenInTheApplication()
{
    return OWStoreInUse::isOpenElsewhere(OWDataLocations::storePath());
}

// Returns null with *error filled in both failing cases: no file at the store path, or a file that
// ObjectContext cannot open. The file is looked for first, so that a missing inventory is reported
// with its path.
std::unique_ptr<ObjectContext> openStore(QString *error)
{
    const QString path = OWDataLocations::storePath();
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("there is no inventory at %1").arg(QDir::toNativeSeparators(path));
        return nullptr;
    }
    StoreError storeError;
    auto context = ObjectContext::open(path, &storeError);
    if (!context)
        *error = storeError.toString();
    return context;
}

// The name has to match exactly, including upper and lower case. If several buildings share it,
// the first one fetched is taken. Null means either that the fetch gave no list or that no
// building matched, and callers report both as an unknown name.
Building *buildingNamed(ObjectContext &context, const QString &name)
{
    const auto buildings = context.fetch<Building>(
        [&name](const Building *b) { return b->name() == name; }, ObjectContext::Order::ByName);
    return buildings && !buildings->isEmpty() ? buildings->first() : nullptr;
}

// Unlike restore and importCsv, this does not ask whether the application has the store open. A
// relative file name is resolved against the current folder, while the closing message repeats the
// name as it was typed.
int backUp(const QString &file)
{
    if (!QFileInfo(OWDataLocations::storePath()).isFile())
        return failWith(QStringLiteral("there is no inventory to back up at %1")
                            .arg(QDir::toNativeSeparators(OWDataLocations::storePath())));
    QString error;
    OWBackupManifest manifest;
    const OWBackupOutcome outcome =
        OWBackupService(OWDataLocations::live())
            .backUp(QFileInfo(file).absoluteFilePath(), {}, &error, &manifest);
    if (outcome != OWBackupOutcome::Done)
        return failWith(QStringLiteral("backup failed: %1").arg(error));
    say(QStringLiteral("Backed up %1 to %2")
            .arg(manifest.describeCounts(), QDir::toNativeSeparators(file)));
    return OWCommandLine::Success;
}

int restore(const QString &file)
{
    if (storeIsOpenInTheApplication())
        return failWith(QStringLiteral("the inventory is open in Belvane; quit Belvane before "
                                       "restoring"));
    QString error;
    QStringList kept;
    OWBackupManifest restored;
    const OWBackupOutcome outcome = OWBackupService(OWDataLocations::live())
                                        .restore(
                                            QFileInfo(file).absoluteFilePath(), {},
                                            [&restored](const OWBackupManifest &manifest) {
                                                // Copied out because the message after the restore
                                                // needs the counts, and this callback is where the
                                                // manifest is handed over. The open check is
                                                // repeated because the application may have been
                                                // started since the first one; answering false is
                                                // what the Canceled branch below reports.
                                                restored = manifest;
                                                return !storeIsOpenInTheApplication();
                                            },
                                            &kept, &error);
    if (outcome == OWBackupOutcome::Canceled)
        return failWith(QStringLiteral("the inventory was opened in Belvane meanwhile; nothing "
                                       "was restored"));
    if (outcome != OWBackupOutcome::Done)
        return failWith(QStringLiteral("restore refused: %1").arg(error));
    say(QStringLiteral("Restored %1 from %2")
            .arg(restored.describeCounts(), QDir::toNativeSeparators(file)));
    // The list may hold several copies, and each gets its own line so that the user can find the
    // previous data again.
    for (const QString &copy : std::as_const(kept))
        say(QStringLiteral("Kept the previous data as %1").arg(QDir::toNativeSeparators(copy)));
    return OWCommandLine::Success;
}

int exportCsv(const QString &file, const QString &buildingName, bool withPhotos)
{
    QString error;
    std::unique_ptr<ObjectContext> context = openStore(&error);
    if (!context)
        return failWith(QStringLiteral("cannot open the inventory: %1").arg(error));
    Building *building = nullptr;
    // A null name means that --building was not given, and then building stays null and the export
    // covers all buildings. A name that matches nothing is an error and does not fall back to all
    // of them.
    if (!buildingName.isNull()) {
        building = buildingNamed(*context, buildingName);
        if (!building)
            return failWith(QStringLiteral("there is no building named “%1”").arg(buildingName));
    }
    const qint64 rows = OWItemCsvExporter::exportItems(
        *context, {QFileInfo(file).absoluteFilePath(), building, withPhotos, {}}, &error);
    // Only a negative count is a failure. Zero rows is a successful export and prints "Exported 0
    // items".
    if (rows < 0)
        return failWith(QStringLiteral("export failed: %1").arg(error));
    say(QStringLiteral("Exported %1 items to %2").arg(rows).arg(QDir::toNativeSeparators(file)));
    return OWCommandLine::Success;
}

// Works in two stages: the whole file is read and turned into a plan, and only then are rows
// written to the store. The name, the open check and the building are settled before the file is
// read, so a mistake in those is reported first.
int importCsv(const QString &file, const QString &buildingName, bool skipBadRows)
{
    if (buildingName.isNull())
        return failWith(QStringLiteral("--import-csv needs --building NAME"),
                        OWCommandLine::UsageError);
    // Two processes writing one store would hand out the same row ids.
    if (storeIsOpenInTheApplication())
        return failWith(QStringLiteral("the inventory is open in Belvane; import from its File "
                                       "menu or quit it first"));
    QString error;
    std::unique_ptr<ObjectContext> context = openStore(&error);
    if (!context)
        return failWith(QStringLiteral("cannot open the inventory: %1").arg(error));
    Building *building = buildingNamed(*context, buildingName);
    if (!building)
        return failWith(QStringLiteral("there is no building named “%1”").arg(buildingName));
    const std::optional<OWCsv::Table> table = OWItemCsvImporter::readFile(file, &error);
    if (!table)
        return failWith(QStringLiteral("import failed: %1").arg(error));
    // prepare is not given the context, so planning leaves the store untouched. The columns are
    // matched by the fields of the table's first record.
    const OWCsvImportPlan plan = OWItemCsvImporter::prepare(
        *table, OWItemCsvColumns::automaticMapping(table->records.first().fields),
        QFileInfo(file).absolutePath());
    // One unreadable row stops the whole import unless --skip-bad-rows was given. The message
    // counts all problems but quotes at most five: with 7 problems it says "7 rows", lists the
    // first five joined by "; " and ends the list with "; …", while with 5 there is no ellipsis.
    if (!plan.problems.isEmpty() && !skipBadRows) {
        QStringList lines;
        for (const OWCsvImportProblem &problem : plan.problems.mid(0, 5))
            lines.append(QStringLiteral("line %1: %2").arg(problem.line).arg(problem.reason));
        return failWith(QStringLiteral("%1 rows cannot be read, nothing was imported (%2%3); "
                                       "--skip-bad-rows imports the rest")
                            .arg(plan.problems.size())
                            .arg(lines.join(QStringLiteral("; ")))
                            .arg(plan.problems.size() > 5 ? QStringLiteral("; …") : QString()));
    }
    const qint64 imported = OWItemCsvImporter::importRows(plan.rows, building, *context, &error);
    if (imported < 0)
        return failWith(QStringLiteral("import failed: %1").arg(error));
    say(QStringLiteral("Imported %1 items into %2").arg(imported).arg(buildingName));
    // Problems can be left here only when --skip-bad-rows let them pass. They go to stderr
    // directly and not through failWith, since the import succeeded and the status stays Success.
    for (const OWCsvImportProblem &problem : plan.problems)
        std::fprintf(stderr, "belvane: skipped line %d: %s\n", problem.line,
                     qPrintable(problem.reason.simplified()));
    return OWCommandLine::Success;
}

} // namespace

bool OWCommandLine::wantsCommandLine(const QStringList &arguments)
{
    // Starts at 1 because the first argument is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("-h") || arg == QLatin1String("-v"))
            return true;
        if (!arg.startsWith(QLatin1String("--")))
            continue;
        // Cuts off a value joined with "=", so "--export-csv=items.csv" gives "export-csv" and is
        // found. "--building=Home" gives "building", which is not in the list, so on its own it
        // does not ask for the command line.
        const QString name = arg.mid(2).section(QLatin1Char('='), 0, 0);
        if (kCommands.contains(name))
            return true;
    }
    return false;
}

// Returns nullopt, before an application object is created, when no command is asked for, so the
// caller can go on to open the window. Otherwise the result is the exit status.
std::optional<int> OWCommandLine::run(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!wantsCommandLine(arguments))
        return std::nullopt;
    // A report is laid out and drawn by the report's widgets, which need a GUI application;
    // its platform draws off screen, so no display is needed.
    const bool drawsReport = std::any_of(arguments.begin(), arguments.end(), [](const QString &a) {
        // Both spellings are tested, with the value as the next argument or joined by "=". The raw
        // arguments are used because the kind of application has to be chosen before one is
        // constructed.
        return a == QLatin1String("--report-pdf") || a.startsWith(QLatin1String("--report-pdf=")) ||
               a == QLatin1String("--labels-pdf") || a.startsWith(QLatin1String("--labels-pdf="));
    });
    // Has to come before the QApplication is constructed, since its constructor loads the platform
    // plugin. A platform the user has set is kept; an empty variable counts as unset.
    if (drawsReport && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application =
        drawsReport ? std::make_unique<QApplication>(argc, argv)
                    : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Belvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BELVANE_VERSION));
    // Takes the list from Qt and not the one built above, because a GUI application has by now
    // removed the options it handles itself, such as -platform, which the parser does not know.
    return runCommand(QCoreApplication::arguments());
}

// The order of the checks carries meaning: syntax, stray words, help and version, exactly one
// command, then the options that only go with certain commands. Each branch returns, so later
// checks can rely on the earlier commands being ruled out.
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
    const QCommandLineOption backup(QStringLiteral("backup"),
                                    QStringLiteral("Backs the inventory up into FILE."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption restoreOption(
        QStringLiteral("restore"),
        QStringLiteral("Replaces the inventory by the backup FILE, keeping the current data "
                       "beside it. Refused while Belvane runs on the inventory."),
        QStringLiteral("FILE"));
    const QCommandLineOption exportOption(
        QStringLiteral("export-csv"),
        QStringLiteral("Writes the items as CSV into FILE (all buildings, or --building)."),
        QStringLiteral("FILE"));
    const QCommandLineOption importOption(
        QStringLiteral("import-csv"),
        QStringLiteral("Imports the items of the CSV FILE into the building --building names."),
        QStringLiteral("FILE"));
    const QCommandLineOption reportOption(
        QStringLiteral("report-pdf"),
        QStringLiteral("Writes a report as the PDF FILE: the building's (--building, or the first "
                       "building in name order), or with --room or --collection that one's."),
        QStringLiteral("FILE"));
    const QCommandLineOption labelsOption(
        QStringLiteral("labels-pdf"),
        QStringLiteral("Writes the labels of the items of a building (--building, or the first "
                       "building in name order) or of one --room as the PDF FILE."),
        QStringLiteral("FILE"));
    const QCommandLineOption layoutOption(
        QStringLiteral("layout"),
        QStringLiteral("With --labels-pdf: the label layout, one of a4-3x8 (the default), "
                       "a4-2x7, letter-3x10, letter-2x5, 62mm, 29x90, 54x25."),
        QStringLiteral("NAME"));
    const QCommandLineOption roomOption(
        QStringLiteral("room"),
        QStringLiteral("With --report-pdf or --labels-pdf: the room to report on or label."),
        QStringLiteral("NAME"));
    const QCommandLineOption collectionOption(
        QStringLiteral("collection"),
        QStringLiteral("With --report-pdf: the collection to report on."), QStringLiteral("NAME"));
    const QCommandLineOption buildingOption(
        QStringLiteral("building"), QStringLiteral("The building to export, import or report on."),
        QStringLiteral("NAME"));
    const QCommandLineOption photos(
        QStringLiteral("with-photos"),
        QStringLiteral("With --export-csv: writes the photos into a folder beside FILE."));
    const QCommandLineOption skip(
        QStringLiteral("skip-bad-rows"),
        QStringLiteral("With --import-csv: imports the readable rows when some cannot be read."));
    parser.addOptions({help, version, backup, restoreOption, exportOption, importOption,
                       reportOption, labelsOption, layoutOption, buildingOption, roomOption,
                       collectionOption, photos, skip});
    // parse only records errors, whereas process would print them and end the program itself. This
    // way they go through failWith and come back as UsageError.
    if (!parser.parse(arguments))
        return failWith(parser.errorText(), UsageError);
    // Every file and name is an option's value, so a loose word is a mistake. An unquoted space is
    // caught here: "--backup My Home.zip" takes "My" as the file and leaves "Home.zip" over.
    if (!parser.positionalArguments().isEmpty())
        return failWith(QStringLiteral("unexpected argument “%1”; see --help")
                            .arg(parser.positionalArguments().first()),
                        UsageError);
    // Help and version are answered before commands are counted, so "--help --backup FILE" prints
    // the help and backs nothing up.
    if (parser.isSet(help)) {
        std::printf("%s", qPrintable(parser.helpText()));
        return Success;
    }
    if (parser.isSet(version)) {
        say(QStringLiteral("Belvane %1").arg(QStringLiteral(BELVANE_VERSION)));
        return Success;
    }
    // Counts the different commands given, not how often each appears. "--room Kitchen" alone
    // gives 0 and "--backup a --restore b" gives 2, and both are refused before data is touched.
    int commands = 0;
    for (const QCommandLineOption *option :
         {&backup, &restoreOption, &exportOption, &importOption, &reportOption, &labelsOption})
        commands += parser.isSet(*option) ? 1 : 0;
    if (commands != 1)
        return failWith(QStringLiteral("give one of --backup, --restore, --export-csv, "
                                       "--import-csv, --report-pdf and --labels-pdf; see --help"),
                        UsageError);
    if (parser.isSet(labelsOption)) {
        if (parser.isSet(collectionOption))
            return failWith(QStringLiteral("--collection goes with --report-pdf"), UsageError);
        return OWLabelsCommand::run(
            {.file = parser.value(labelsOption),
             .building = parser.isSet(buildingOption) ? parser.value(buildingOption) : QString(),
             .room = parser.value(roomOption),
             .layout = parser.value(layoutOption)},
            OWDataLocations::storePath());
    }
    // Labels have returned above, so a layout that is still set here was given with another
    // command.
    if (parser.isSet(layoutOption))
        return failWith(QStringLiteral("--layout goes with --labels-pdf"), UsageError);
    if (parser.isSet(reportOption)) {
        if (parser.isSet(roomOption) && parser.isSet(collectionOption))
            return failWith(QStringLiteral("name either a room or a collection, not both"),
                            UsageError);
        return OWReportCommand::run(
            {.file = parser.value(reportOption),
             .building = parser.isSet(buildingOption) ? parser.value(buildingOption) : QString(),
             .room = parser.value(roomOption),
             .collection = parser.value(collectionOption)},
            OWDataLocations::storePath());
    }
    // Reports and labels, the commands that use these two options, have returned by now.
    if (parser.isSet(roomOption) || parser.isSet(collectionOption))
        return failWith(QStringLiteral("--room and --collection go with --report-pdf"), UsageError);
    // Stays null without --building: exportCsv then takes all buildings, while importCsv refuses
    // to run.
    const QString building =
        parser.isSet(buildingOption) ? parser.value(buildingOption) : QString();
    if (parser.isSet(backup))
        return backUp(parser.value(backup));
    if (parser.isSet(restoreOption))
        return restore(parser.value(restoreOption));
    // The importer gives rows without a type the user's default type.
    OWUserDefaults::standardUserDefaults().registerDefaults(OWUserDefaults::applicationDefaults());
    if (parser.isSet(exportOption))
        return exportCsv(parser.value(exportOption), building, parser.isSet(photos));
    // Needs no test of its own: exactly one command was given and the other five have returned.
    return importCsv(parser.value(importOption), building, parser.isSet(skip));
}
