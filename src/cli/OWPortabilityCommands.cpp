/*
 * Runs backup, restore, CSV export and CSV import on the live data and turns their outcomes into
 * printed lines and an exit status. Each function leaves through failWith() at the first obstacle,
 * and its lock and object context are locals, so they are released on every return. Restore and
 * import take the store lock and ask whether the application has the store open before they change
 * anything. Import works in two steps: a survey of the file finds the problems, and only if these
 * are acceptable does the import itself follow.
 */
#include "cli/OWPortabilityCommands.h"

#include "cli/OWCommand.h"
#include "model/Building.h"
#include "model/OWDataLocations.h"
#include "model/OWStoreLock.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "portability/OWBackupService.h"
#include "portability/OWCsvReader.h"
#include "portability/OWItemCsvExporter.h"
#include "portability/OWItemCsvImporter.h"
#include "portability/OWStoreInUse.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>

using namespace OWCommandOutput;

namespace {

// Used beside the lock, not in place of it: restore() and importCsv() stop when either one says
// the store is in use.
bool storeIsOpenInTheApplication()
{
    return OWStoreInUse::isOpenElsewhere(OWDataLocations::storePath());
}

} // namespace

int OWPortabilityCommands::backUp(const OWCommandArguments &arguments)
{
    const QString &file = arguments.value();
    if (!QFileInfo(OWDataLocations::storePath()).isFile())
        return failWith(QStringLiteral("there is no inventory to back up at %1")
                            .arg(QDir::toNativeSeparators(OWDataLocations::storePath())));
    QString error;
    OWBackupManifest manifest;
    // FILE may be relative; it is resolved against the working directory here, while the messages
    // show it as the user typed it.
    const OWBackupOutcome outcome =
        OWBackupService(OWDataLocations::live())
            .backUp(QFileInfo(file).absoluteFilePath(), {}, &error, &manifest);
    // Every outcome but Done counts as a failure, and nothing below is printed for it.
    if (outcome != OWBackupOutcome::Done)
        return failWith(QStringLiteral("backup failed: %1").arg(error));
    say(QStringLiteral("Backed up %1 to %2")
            .arg(manifest.describeCounts(), QDir::toNativeSeparators(file)));
    // Attachments left out do not fail the backup: they are listed on standard output and the
    // status stays 0, so a script that cares has to read the output.
    for (const QString &name : std::as_const(manifest.leftOut))
        say(QStringLiteral("Not carried (its name is not valid text, or it leads out of the "
                           "attachments folder): %1")
                .arg(name));
    return Success;
}

int OWPortabilityCommands::restore(const OWCommandArguments &arguments)
{
    const QString &file = arguments.value();
    // Held until the command ends: no Belvane opens the store while it is replaced. A fresh
    // home gets the store's folder now, which the restore makes anyway.
    QDir().mkpath(QFileInfo(OWDataLocations::storePath()).absolutePath());
    OWStoreLock lock(OWDataLocations::storePath());
    const OWStoreLock::Result locked = lock.tryLock();
    // Tested before the Failed case, so that a user whose lock file cannot be made while Belvane
    // is open is told to quit it, which is the more useful answer.
    if (locked == OWStoreLock::Result::HeldElsewhere || storeIsOpenInTheApplication())
        return failWith(QStringLiteral("the inventory is open in Belvane; quit Belvane before "
                                       "restoring"));
    if (locked == OWStoreLock::Result::Failed)
        return failWith(QStringLiteral("the inventory cannot be locked: %1 cannot be made")
                            .arg(QDir::toNativeSeparators(lock.lockFilePath())));
    QString error;
    QStringList kept;
    OWBackupManifest restored;
    // The callback gets the backup's manifest and decides whether the restore goes on. It asks
    // once more whether the store is open, since the application may have been started after the
    // check above.
    const OWBackupOutcome outcome = OWBackupService(OWDataLocations::live())
                                        .restore(
                                            QFileInfo(file).absoluteFilePath(), {},
                                            [&restored](const OWBackupManifest &manifest) {
                                                // Copied out because the counts are needed for the
                                                // message after the restore has returned.
                                                restored = manifest;
                                                return !storeIsOpenInTheApplication();
                                            },
                                            &kept, &error);
    // This is how a false answer from the callback comes back. It has its own message because the
    // backup file is not at fault.
    if (outcome == OWBackupOutcome::Canceled)
        return failWith(QStringLiteral("the inventory was opened in Belvane meanwhile; nothing "
                                       "was restored"));
    if (outcome != OWBackupOutcome::Done)
        return failWith(QStringLiteral("restore refused: %1").arg(error));
    say(QStringLiteral("Restored %1 from %2")
            .arg(restored.describeCounts(), QDir::toNativeSeparators(file)));
    // Tells the user where the replaced data now lies; with nothing kept, no line is printed.
    for (const QString &copy : std::as_const(kept))
        say(QStringLiteral("Kept the previous data as %1").arg(QDir::toNativeSeparators(copy)));
    return Success;
}

int OWPortabilityCommands::exportCsv(const OWCommandArguments &arguments)
{
    const QString &file = arguments.value();
    const QString buildingName = arguments.option(QStringLiteral("building"));
    const bool withPhotos = arguments.isSet(QStringLiteral("with-photos"));
    // Rows without a type get the user's default type.
    OWUserDefaults::standardUserDefaults().registerDefaults(OWUserDefaults::applicationDefaults());
    QString error;
    std::unique_ptr<ObjectContext> context = openStore(&error);
    if (!context)
        return failWith(QStringLiteral("cannot open the inventory: %1").arg(error));
    // Stays null when no building is named, and the export then covers all of them.
    Building *building = nullptr;
    if (!buildingName.isNull()) {
        building = buildingNamed(*context, buildingName);
        // A misspelled name must stop here: going on with the null pointer would export every
        // building instead of one.
        if (!building)
            return failWith(QStringLiteral("there is no building named “%1”").arg(buildingName));
    }
    const qint64 rows = OWItemCsvExporter::exportItems(
        *context,
        {QFileInfo(file).absoluteFilePath(),
         building,
         withPhotos,
         {},
         OWUserDefaults::standardUserDefaults().boolForKey(OWDefaultsKey::CsvByteOrderMark)},
        &error);
    // A negative count means failure. Zero is a valid result and prints "Exported 0 items" with
    // status 0.
    if (rows < 0)
        return failWith(QStringLiteral("export failed: %1").arg(error));
    // The path is filled in last, so a "%1" in a file name is not taken for a placeholder.
    say(QStringLiteral("Exported %1 items to %2").arg(rows).arg(QDir::toNativeSeparators(file)));
    return Success;
}

int OWPortabilityCommands::importCsv(const OWCommandArguments &arguments)
{
    const QString &file = arguments.value();
    const QString buildingName = arguments.option(QStringLiteral("building"));
    const bool skipBadRows = arguments.isSet(QStringLiteral("skip-bad-rows"));
    // The importer gives rows without a type the user's default type.
    OWUserDefaults::standardUserDefaults().registerDefaults(OWUserDefaults::applicationDefaults());
    // Checked before the lock and the store are touched, so a usage error leaves both alone.
    if (buildingName.isNull())
        return failWith(QStringLiteral("--import-csv needs --building NAME"), UsageError);
    // Two processes writing one store would hand out the same row ids: the lock is held until
    // the command ends.
    OWStoreLock lock(OWDataLocations::storePath());
    // Taken before openStore(), which can itself change files when it finishes or undoes an
    // interrupted restore.
    const OWStoreLock::Result locked = lock.tryLock();
    if (locked == OWStoreLock::Result::HeldElsewhere || storeIsOpenInTheApplication())
        return failWith(QStringLiteral("the inventory is open in Belvane; import from its File "
                                       "menu or quit it first"));
    if (locked == OWStoreLock::Result::Failed)
        return failWith(QStringLiteral("the inventory cannot be locked: %1 cannot be made")
                            .arg(QDir::toNativeSeparators(lock.lockFilePath())));
    QString error;
    // Declared after the lock and so destroyed before it: the context is gone by the time another
    // process can get the lock.
    std::unique_ptr<ObjectContext> context = openStore(&error);
    if (!context)
        return failWith(QStringLiteral("cannot open the inventory: %1").arg(error));
    Building *building = buildingNamed(*context, buildingName);
    if (!building)
        return failWith(QStringLiteral("there is no building named “%1”").arg(buildingName));
    OWCsvReader::Options reading;
    const QString separator = arguments.option(QStringLiteral("separator"));
    // Without the option, `reading` keeps its default and the reader finds the separator itself.
    // The words are accepted in any case, so "Semicolon" works like ";"; "\t" here is a real tab
    // character, not a backslash and a t.
    if (!separator.isNull()) {
        const QString word = separator.toLower();
        if (word == QLatin1String("comma") || separator == QLatin1String(","))
            reading.separator = QLatin1Char(',');
        else if (word == QLatin1String("semicolon") || separator == QLatin1String(";"))
            reading.separator = QLatin1Char(';');
        else if (word == QLatin1String("tab") || separator == QLatin1String("\t"))
            reading.separator = QLatin1Char('\t');
        else
            return failWith(QStringLiteral("--separator takes comma, semicolon or tab, not “%1”")
                                .arg(separator),
                            UsageError);
    }
    const QString encoding = arguments.option(QStringLiteral("encoding"));
    if (!encoding.isNull()) {
        // An unknown name is refused here with the usage status, before the file is opened.
        if (!OWCsvReader::isKnownEncoding(encoding.toLatin1()))
            return failWith(QStringLiteral("--encoding: “%1” is not an encoding this system knows")
                                .arg(encoding),
                            UsageError);
        reading.encoding = encoding.toLatin1();
    }
    OWCsvReader reader;
    if (!reader.open(QFileInfo(file).absoluteFilePath(), reading))
        return failWith(QStringLiteral("import refused: %1").arg(reader.error()));
    // The same options go to the survey and to the import, so what was checked is what gets
    // written. Columns are matched from the header alone; the command line has no way to map them
    // by hand.
    OWCsvImportOptions options;
    options.mapping = OWItemCsvColumns::automaticMapping(reader.header());
    options.csvFolder = QFileInfo(file).absolutePath();
    options.building = building;
    options.oneBuilding = arguments.isSet(QStringLiteral("one-building"));
    options.asCopies = arguments.isSet(QStringLiteral("as-copies"));
    const OWCsvImportSurvey survey = OWItemCsvImporter::survey(reader, options, *context);
    // An error of the survey as a whole, unlike the problems of single rows collected below,
    // cannot be passed over with --skip-bad-rows.
    if (!survey.error.isEmpty())
        return failWith(QStringLiteral("import refused: %1").arg(survey.error));
    // Rows of the upkeep file beside it that cannot be read count as bad rows too.
    QStringList problems;
    for (const OWCsvImportProblem &problem : survey.problems)
        problems.append(QStringLiteral("line %1: %2").arg(problem.line).arg(problem.reason));
    const QString upkeepName = QFileInfo(survey.upkeep.path).fileName();
    for (const OWUpkeepCsvProblem &problem : survey.upkeep.problems)
        problems.append(
            QStringLiteral("%1 line %2: %3").arg(upkeepName).arg(problem.line).arg(problem.reason));
    // The last stop before anything is imported. With 10 rows of which 2 are bad, the import is
    // refused unless --skip-bad-rows is given, and then 8 go in. With no readable row it is
    // refused either way.
    if (survey.readable == 0 || (!problems.isEmpty() && !skipBadRows)) {
        // Names the first five problems at most: with seven, five are shown and "; …" follows. The
        // hint about --skip-bad-rows appears only when some row is readable, as it would not help
        // otherwise.
        return failWith(QStringLiteral("%1 rows cannot be read, nothing was imported (%2%3)%4")
                            .arg(problems.size())
                            .arg(problems.mid(0, 5).join(QStringLiteral("; ")))
                            .arg(problems.size() > 5 ? QStringLiteral("; …") : QString())
                            .arg(survey.readable > 0
                                     ? QStringLiteral("; --skip-bad-rows imports the rest")
                                     : QString()));
    }
    const QString storeCurrency = context->currencyCode();
    // Warns once for each currency that differs, on standard error and without changing the
    // status. A store with no currency set has nothing to compare with, so no warning is given.
    for (const QString &currency : survey.currencies) {
        if (!storeCurrency.isEmpty() && currency != storeCurrency)
            std::fprintf(stderr,
                         "belvane: warning: the file's amounts are in %s, the inventory's in %s; "
                         "they are imported as they are, not converted\n",
                         qPrintable(currency), qPrintable(storeCurrency));
    }
    OWUpkeepCsvSurvey upkeep;
    // Uses the formats the survey settled on, so values are read the same way in both steps.
    const qint64 imported =
        OWItemCsvImporter::importFile(reader, options, survey.formats, *context, &error, &upkeep);
    if (imported < 0)
        return failWith(QStringLiteral("import failed: %1").arg(error));
    // `imported` includes the updated rows: with 120 imported and 20 updates in the survey, the
    // line says 100 new items and 20 updated.
    say(QStringLiteral("Imported %1 rows: %2 new items, %3 updated")
            .arg(imported)
            .arg(imported - survey.updates)
            .arg(survey.updates));
    // An empty path means there was no upkeep file to import, and the line is left out.
    if (!upkeep.path.isEmpty())
        say(QStringLiteral("Imported from %1: %2 upkeep tasks (%3 updated), %4 history entries "
                           "(%5 updated)")
                .arg(QDir::toNativeSeparators(upkeep.path))
                .arg(upkeep.tasks)
                .arg(upkeep.taskUpdates)
                .arg(upkeep.entries)
                .arg(upkeep.entryUpdates));
    // Problems can only be left at this point with --skip-bad-rows. All of them are listed here,
    // not just five, and the status is still 0.
    for (const QString &problem : std::as_const(problems))
        std::fprintf(stderr, "belvane: skipped %s\n", qPrintable(problem.simplified()));
    return Success;
}
