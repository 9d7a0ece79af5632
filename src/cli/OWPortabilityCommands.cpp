#include "cli/OWPortabilityCommands.h"

#include "cli/OWCommand.h"
#include "model/Building.h"
#include "model/OWDataLocations.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "portability/OWBackupService.h"
#include "portability/OWItemCsvExporter.h"
#include "portability/OWItemCsvImporter.h"
#include "portability/OWStoreInUse.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>

using namespace OWCommandOutput;

namespace {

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
    const OWBackupOutcome outcome =
        OWBackupService(OWDataLocations::live())
            .backUp(QFileInfo(file).absoluteFilePath(), {}, &error, &manifest);
    if (outcome != OWBackupOutcome::Done)
        return failWith(QStringLiteral("backup failed: %1").arg(error));
    say(QStringLiteral("Backed up %1 to %2")
            .arg(manifest.describeCounts(), QDir::toNativeSeparators(file)));
    return Success;
}

int OWPortabilityCommands::restore(const OWCommandArguments &arguments)
{
    const QString &file = arguments.value();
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
    Building *building = nullptr;
    if (!buildingName.isNull()) {
        building = buildingNamed(*context, buildingName);
        if (!building)
            return failWith(QStringLiteral("there is no building named “%1”").arg(buildingName));
    }
    const qint64 rows = OWItemCsvExporter::exportItems(
        *context, {QFileInfo(file).absoluteFilePath(), building, withPhotos, {}}, &error);
    if (rows < 0)
        return failWith(QStringLiteral("export failed: %1").arg(error));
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
    if (buildingName.isNull())
        return failWith(QStringLiteral("--import-csv needs --building NAME"), UsageError);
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
    const OWCsvImportPlan plan = OWItemCsvImporter::prepare(
        *table, OWItemCsvColumns::automaticMapping(table->records.first().fields),
        QFileInfo(file).absolutePath());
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
    for (const OWCsvImportProblem &problem : plan.problems)
        std::fprintf(stderr, "belvane: skipped line %d: %s\n", problem.line,
                     qPrintable(problem.reason.simplified()));
    return Success;
}
