#include "app/OWVersionOneImport.h"

#include "app/OWImportProgressDialog.h"
#include "app/OWImportSummaryDialog.h"
#include "content/OWFirstLaunchActions.h"
#include "content/OWVersionOneFolder.h"
#include "content/OWVersionOneTransfer.h"
#include "model/OWDataLocations.h"
#include "model/OWLog.h"
#include "model/OWPropertyList.h"
#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWFileDialogs.h"
#include "widgets/OWStoreSave.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QSignalBlocker>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

OWVersionOneImport::OWVersionOneImport(QWidget *window, QObject *parent)
    : QObject(parent), m_window(window)
{
}

bool OWVersionOneImport::customLocationEnabled()
{
    // The previous version's own preference file, beside the user's preferences.
    const std::optional<QVariant> preferences =
        OWPropertyList::readFile(OWDataLocations::versionOnePreferencesFile());
    return preferences &&
           preferences->toMap().value(QStringLiteral("ORWCustomLocationEnabled")).toBool();
}

QString OWVersionOneImport::chooseFolder()
{
    return OWFileDialogs::ask(m_window, {.mode = OWFileRequest::Folder,
                                         .title = tr("Choose The Folder Named Belvane"),
                                         .suggestedPath = QDir::homePath(),
                                         .acceptLabel = QStringLiteral("Import"),
                                         .objectName = QStringLiteral("versionOneFolderDialog")})
        .path;
}

bool OWVersionOneImport::chooseAndImport(Building *building)
{
    if (m_importing || !m_context || !building)
        return false;
    const QString chosen = chooseFolder();
    if (chosen.isEmpty())
        return false;
    const QStringList entries = OWVersionOneTransfer::listEntries(chosen);
    const QString place = OWVersionOneFolder::defaultLocation();
    // A folder of something else would have the data at the default place moved aside for
    // nothing: say so and change nothing.
    if (!OWVersionOneTransfer::holdsVersionOneData(entries)) {
        OWAlerts::current().runAlert(
            {tr("“%1” holds no version 1 data.").arg(QFileInfo(chosen).fileName()),
             tr("Choose the folder named Belvane that holds the folders Data, Collections, "
                "Images and Attachments of the previous version. Nothing has been changed."),
             {tr("OK")}});
        return false;
    }

    // The copy touches files only: it runs on a worker thread while the dialog says so.
    m_importing = true;
    auto progress = std::make_unique<OWImportProgressDialog>(m_window);
    progress->showBusy(
        tr("Copying the version 1 data to “%1”…").arg(QDir::toNativeSeparators(place)));
    QFutureWatcher<QStringList> copying;
    QEventLoop waiting;
    connect(&copying, &QFutureWatcher<QStringList>::finished, &waiting, &QEventLoop::quit);
    copying.setFuture(QtConcurrent::run([chosen, entries, place] {
        return OWVersionOneTransfer::bringIntoDefaultPlace(chosen, entries, place);
    }));
    if (!copying.isFinished())
        waiting.exec();
    for (const QString &line : copying.result())
        OWLog(line);
    m_importing = false;

    // A folder at the default place, or inside it, was not brought there: it is imported
    // where it is, never the default place's own data in its stead.
    return importInto(building,
                      OWVersionOneTransfer::isInDefaultPlace(chosen, place) ? chosen : QString(),
                      std::move(progress));
}

bool OWVersionOneImport::importInto(Building *building, const QString &folder,
                                    std::unique_ptr<OWImportProgressDialog> progress)
{
    if (!building || !m_context)
        return false;
    const OWVersionOneFolder versionOne(folder.isEmpty() ? OWVersionOneFolder::defaultLocation()
                                                         : folder);
    // A launch without version-one data shows no dialog at all.
    if (!progress && !QFileInfo(versionOne.dataFolder()).isDir() &&
        !QFileInfo(versionOne.collectionsFolder()).isDir()) {
        OWFirstLaunchActions::importFromBelvaneOneIntoBuilding(building);
        return false;
    }
    if (!progress)
        progress = std::make_unique<OWImportProgressDialog>(m_window);
    m_importing = true;
    OWImportResult result;
    {
        // Every piece the import makes is saved at once, and every save would have each view
        // rebuild itself: they are told once, when the import is over.
        const QSignalBlocker quiet(m_context);
        result = OWFirstLaunchActions::importFromBelvaneOneIntoBuilding(building, folder,
                                                                        progress.get());
    }
    emit m_context->objectsDidChange();
    m_importing = false;
    progress.reset();
    if (!result.saveError && !result.takenBack && m_window) {
        // What arrived and what was left out; the window stays usable meanwhile.
        auto *summary = new OWImportSummaryDialog(result.summary, m_window);
        summary->setWindowModality(Qt::WindowModal);
        summary->open();
    }
    if (result.saveError) {
        StoreError error = *result.saveError;
        error.description = tr("The import of the version 1 data stopped because the inventory "
                               "could not be saved.");
        error.failureReason = tr("Everything imported before this point is kept. %1")
                                  .arg(result.saveError->toString());
        OWStoreSave::presentSaveError(error);
    }
    const OWImportSummary &arrived = result.summary;
    return !result.takenBack &&
           arrived.rooms + arrived.items + arrived.collections + arrived.attachments > 0;
}
