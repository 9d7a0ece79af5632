/*
 * Times a backup, a restore check, a CSV export and a CSV import on a store that must already
 * exist, with a plain file copy as the yardstick for the first two. It all runs in one process
 * with one timer that is restarted for each phase. Later phases feed on earlier ones: the restore
 * check reads the archive the backup made, and the import reads the exported CSV. The import goes
 * into the measured store itself, so it is undone and saved at the end.
 */
#include "PortabilityBench.h"

#include "model/Building.h"
#include "model/ObjectContext.h"
#include "portability/OWBackupReader.h"
#include "portability/OWBackupWriter.h"
#include "portability/OWCsvReader.h"
#include "portability/OWItemCsvExporter.h"
#include "portability/OWItemCsvImporter.h"
#include "portability/OWStoreStream.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

double secondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

void figure(const char *name, double value, const char *unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

int failed(const QString &what)
{
    std::fprintf(stderr, "belvane-bench: %s\n", qPrintable(what));
    return 1;
}

// A plain copy in 1 MiB chunks, flushed to the disk like the archive.
bool copyFile(const QString &from, const QString &to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    // 1 << 20 is 1048576 bytes. The buffer can stay uninitialized because only the n bytes just
    // read are written: a 2.5 MiB file takes two full chunks and a half one, then a read of 0 ends
    // the loop.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (true) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            return false;
    }
    // flush hands Qt's own buffer to the system and fsync then waits for the disk. In the other
    // order, bytes still in the buffer would miss the sync.
    return out.flush() && ::fsync(out.handle()) == 0;
}

} // namespace

int measurePortability(const QString &folder)
{
    const QString store =
        QDir(folder).filePath(QStringLiteral("Belvane/org.belvane.Belvane/BelvaneData.sqlite"));
    if (!QFileInfo::exists(store))
        return failed(QStringLiteral("no store at %1").arg(store));
    // The work folder sits beside the store, and its destructor deletes it with its contents on
    // each return path, failures included.
    QTemporaryDir work(QDir(folder).filePath(QStringLiteral("portability-XXXXXX")));
    const QString attachments = QDir(folder).filePath(QStringLiteral("Belvane/Attachments"));
    std::printf("# portability: store of %.1f MB\n", QFileInfo(store).size() / (1024.0 * 1024.0));

    // Warm the cache the same way for everyone: the baseline reads the store first.
    copyFile(store, work.filePath(QStringLiteral("warm.sqlite")));
    QFile::remove(work.filePath(QStringLiteral("warm.sqlite")));
    QElapsedTimer timer;
    timer.start();
    if (!copyFile(store, work.filePath(QStringLiteral("copy.sqlite"))))
        return failed(QStringLiteral("the plain copy failed"));
    // This is also the divisor for the two ratios printed below: a copy of 0.5 s and a backup of
    // 0.8 s print as 1.60 times.
    const double copySeconds = secondsSince(timer);
    figure("baseline_file_copy_s", copySeconds, "s");
    QFile::remove(work.filePath(QStringLiteral("copy.sqlite")));

    QString error;
    // The share of the backup that making the snapshot takes, read and thrown away.
    timer.restart();
    {
        OWStoreStream stream(store);
        QByteArray block;
        qint64 streamed = 0;
        // next returns false both at the end and on a failure, and the loop is skipped if open
        // fails, so only the status checked afterwards tells a whole snapshot from a broken one.
        if (stream.open()) {
            stream.start();
            while (stream.next(&block))
                streamed += block.size();
        }
        if (stream.status() != OWStoreStream::Status::Complete)
            return failed(QStringLiteral("the snapshot stream failed: %1").arg(stream.failure()));
        std::printf("# of which the snapshot through the online backup: about %.3f s for %.1f MB\n",
                    secondsSince(timer), double(streamed) / (1024.0 * 1024.0));
    }
    const QString archive = work.filePath(QStringLiteral("backup.zip"));
    timer.restart();
    if (OWBackupWriter::writeBackup({store, attachments, archive}, {}, &error) !=
        OWBackupOutcome::Done)
        return failed(QStringLiteral("backup failed: %1").arg(error));
    const double backupSeconds = secondsSince(timer);
    figure("backup_s", backupSeconds, "s");
    std::printf("# backup_s is %.2f times the plain copy; archive %.1f MB\n",
                backupSeconds / copySeconds, QFileInfo(archive).size() / (1024.0 * 1024.0));

    timer.restart();
    {
        // The time is read inside this block, so creating the staging folder counts but deleting
        // the extracted files, which happens as the block ends, does not.
        QTemporaryDir staging(work.filePath(QStringLiteral("staging-XXXXXX")));
        if (OWBackupReader::verifyAndExtract(archive, staging.path(), {}, nullptr, &error) !=
            OWBackupOutcome::Done)
            return failed(QStringLiteral("restore check failed: %1").arg(error));
        const double restoreSeconds = secondsSince(timer);
        figure("restore_verify_s", restoreSeconds, "s");
        std::printf("# restore_verify_s is %.2f times the plain copy\n",
                    restoreSeconds / copySeconds);
    }
    QFile::remove(archive);

    // The context is opened only now, after the backup and restore phases have finished with the
    // store file.
    StoreError storeError;
    std::unique_ptr<ObjectContext> context = ObjectContext::open(store, &storeError);
    if (!context)
        return failed(storeError.toString());
    const QString csv = work.filePath(QStringLiteral("items.csv"));
    timer.restart();
    // A negative count means failure; 0 is a valid result for a store without items.
    const qint64 rows = OWItemCsvExporter::exportItems(*context, {csv, nullptr, false, {}}, &error);
    if (rows < 0)
        return failed(QStringLiteral("export failed: %1").arg(error));
    figure("export_csv_s", secondsSince(timer), "s");
    std::printf("# exported %lld rows, %.1f MB\n", static_cast<long long>(rows),
                QFileInfo(csv).size() / (1024.0 * 1024.0));

    Building *target = Building::buildingWithDescription(
        {.buildingWithDescription = QStringLiteral("Imported"), .forContext = context.get()});
    timer.restart();
    // The path of the window and the command line: the file is read in blocks, surveyed once
    // and imported row by row, every row a new copy in one building.
    OWCsvReader reader;
    if (!reader.open(csv))
        return failed(reader.error());
    OWCsvImportOptions options;
    options.mapping = OWItemCsvColumns::automaticMapping(reader.header());
    options.csvFolder = work.path();
    options.building = target;
    options.oneBuilding = true;
    options.asCopies = true;
    // The survey has to come first because importFile needs the formats it finds. Its time, which
    // includes opening the file and mapping the header, is part of import_csv_s.
    const OWCsvImportSurvey survey = OWItemCsvImporter::survey(reader, options, *context);
    if (!survey.error.isEmpty())
        return failed(survey.error);
    const double surveySeconds = secondsSince(timer);
    const qint64 imported =
        OWItemCsvImporter::importFile(reader, options, survey.formats, *context, &error);
    // Comparing with the exported count catches a failed import as well as one that lost rows on
    // the way.
    if (imported != rows)
        return failed(
            QStringLiteral("import made %1 of %2 items: %3").arg(imported).arg(rows).arg(error));
    figure("import_csv_s", secondsSince(timer), "s");
    std::printf("# of which the survey (the file read twice): %.3f s\n", surveySeconds);
    // Leave the store as it was for later phases; taking the import back is an undo of as many
    // insertions into one room and shared tags as the file had rows.
    timer.restart();
    context->undo();
    // The time is taken before the save, so the figure covers the undo alone.
    figure("undo_import_csv_s", secondsSince(timer), "s");
    if (!context->save())
        return failed(QStringLiteral("the store could not be put back"));
    std::printf("# goals: backup_s and restore_verify_s <= 2 x baseline_file_copy_s, "
                "export_csv_s <= 3 s, import_csv_s <= 10 s\n");
    std::fflush(stdout);
    return 0;
}
