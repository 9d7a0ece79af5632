#pragma once

#include "content/OWImportProgress.h"
#include "content/OWLegacyValueParser.h"
#include "content/OWVersionOneFolder.h"
#include "model/EntityDescription.h"

#include <QCoreApplication>
#include <QSet>
#include <QVariantMap>

#include <array>
#include <map>
#include <memory>
#include <optional>

class Building;
class Item;
class ManagedObject;
class ObjectContext;
class OWPhotoPrefetcher;

// Reads a version-one folder tree into one building: every room record file of "Data"
// becomes a room with its items (photos, tags, types, attachments), every record file of
// "Collections" a collection. Each piece is made by the entity factories, which save as they
// go; a stop asked for by the progress takes everything the import made out again (its
// attachment copies too), so an import arrives whole or not at all. What was left out, and
// why, is listed in the result's summary.
class OWVersionOneImporter
{
    Q_DECLARE_TR_FUNCTIONS(OWVersionOneImporter)

public:
    struct Options
    {
        QString folder;                       // the version-one folder; empty: the default
        OWImportProgress *progress = nullptr; // told between pieces of work; may stop it
    };

    OWVersionOneImporter(Building *building, Options options);
    ~OWVersionOneImporter();
    OWVersionOneImporter(const OWVersionOneImporter &) = delete;
    OWVersionOneImporter &operator=(const OWVersionOneImporter &) = delete;

    OWImportResult run();

private:
    struct PhotoReference;
    // A record file as read: its dictionary, or why it was not read.
    struct RecordFile
    {
        std::optional<QVariantMap> record;
        QString refusal; // a log line when the file was refused
        QString why;     // the reason of the refusal
    };
    // A room file, read ahead of its turn so that its photos can be loaded early.
    struct RoomRecord
    {
        RecordFile file;
        QVariantList names; // of its items
    };

    // Reads the rooms with their items, then the collections, until the end or a stop.
    void importEverything();
    // False when the import must stop (a failed save, or the progress asked for it).
    bool importRoomFile(qsizetype roomIndex);
    bool importItem(const QString &name, const QVariantMap &record, const QString &roomName,
                    quint64 key);
    void importAttachments(const QVariant &attachments, Item *item);
    bool importCollectionFile(const QString &fileName);
    PhotoReference photoReference(const QVariantMap &record) const;
    RecordFile readRecordFile(const QString &folder, const QString &fileName) const;
    RoomRecord &roomRecord(qsizetype roomIndex);
    static quint64 photoKey(qsizetype roomIndex, qsizetype itemIndex);
    // Asks for the photos of the items from the current one on, across room files, until
    // enough are being loaded.
    void requestPhotosFrom(qsizetype roomIndex, qsizetype itemIndex);
    // Saves what a factory could not save; false (and the error kept) when that fails too.
    bool keptSaved();
    // Tells the progress, ends the undo step and drops the undo history; false to stop.
    bool pieceDone();
    // Remembers the objects that were there before the import, to tell its own from them.
    void noteWhatIsThere();
    // Deletes every object the import made, saves, and removes the copies of its attachments.
    void takeBack();
    // Lists something left out in the summary (and the log).
    void skip(const QString &sentence);

    Building *m_building;
    ObjectContext *m_context;
    Options m_options;
    OWVersionOneFolder m_folder;
    OWLegacyValueParser m_values;
    std::unique_ptr<OWPhotoPrefetcher> m_photos;
    OWImportResult m_result;
    QStringList m_roomFiles;
    std::map<qsizetype, RoomRecord> m_roomRecords; // read and not yet imported
    qsizetype m_scanRoom = 0;                      // where the photo requests have got to
    qsizetype m_scanItem = 0;
    std::array<QSet<const ManagedObject *>, kEntityKindCount> m_before;
};
