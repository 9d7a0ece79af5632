#pragma once

#include "content/OWImportProgress.h"
#include "content/OWLegacyValueParser.h"
#include "content/OWVersionOneFolder.h"

#include <QVariantMap>

#include <memory>

class Building;
class Item;
class ObjectContext;
class OWPhotoPrefetcher;

// Reads a version-one folder tree into one building: every room record file of "Data"
// becomes a room with its items (photos, tags, types, attachments), every record file of
// "Collections" a collection. Each piece is made by the entity factories, which save as they
// go, so whatever was made before a stop stays in the store.
class OWVersionOneImporter
{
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

    // False when the import must stop (a failed save, or the progress asked for it).
    bool importRoomFile(const QString &fileName);
    bool importItem(const QString &name, const QVariantMap &record, const QString &roomName,
                    quint64 key);
    void importAttachments(const QVariant &attachments, Item *item);
    bool importCollectionFile(const QString &fileName);
    PhotoReference photoReference(const QVariantMap &record) const;
    std::optional<QVariantMap> readRecordFile(const QString &folder, const QString &fileName,
                                              bool logRefusal) const;
    // Saves what a factory could not save; false (and the error kept) when that fails too.
    bool keptSaved();
    // Tells the progress, ends the undo step and drops the undo history; false to stop.
    bool pieceDone();

    Building *m_building;
    ObjectContext *m_context;
    Options m_options;
    OWVersionOneFolder m_folder;
    OWLegacyValueParser m_values;
    std::unique_ptr<OWPhotoPrefetcher> m_photos;
    OWImportResult m_result;
    quint64 m_nextPhotoKey = 0;
};
