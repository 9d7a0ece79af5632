#pragma once

#include "model/StoreError.h"

#include <QString>
#include <QStringList>

#include <optional>

// How far an import of version-one data has come.
struct OWImportCounts
{
    int roomFiles = 0;   // room record files found in "Data"
    int roomsDone = 0;   // room files finished (read, or passed over)
    QString currentRoom; // the room being filled
    int itemsInRoom = 0; // item names of the current room
    int itemInRoom = 0;  // item names of the current room dealt with
    int itemsDone = 0;   // items made so far, in every room
    int collectionFiles = 0;
    int collectionsDone = 0;
};

// What the import tells the one who runs it and asks it. The import calls it between two
// pieces of work (a room made, an item made with its photo and attachments, a collection
// made), always on the thread of the object context; it never shows anything itself.
class OWImportProgress
{
public:
    virtual ~OWImportProgress() = default;
    virtual void importDidProgress(const OWImportCounts &counts) = 0;
    // True to stop the import after the piece of work just finished.
    virtual bool importShouldStop() = 0;
};

// What an import brought in, and what it left out and why, for the summary at its end.
struct OWImportSummary
{
    int rooms = 0;
    int items = 0;
    int photos = 0;
    int attachments = 0;
    int collections = 0;
    QStringList skipped; // one sentence for each thing left out, saying why
};

// How an import ended.
struct OWImportResult
{
    OWImportCounts counts;
    OWImportSummary summary;
    bool stopped = false; // stopped at the request of OWImportProgress
    // Stopped, and everything the import had made was taken out again: the store is as it
    // was before, apart from the undo history.
    bool takenBack = false;
    // A save that failed: the import stopped there, and what was saved before stays.
    std::optional<StoreError> saveError;
};
