/*
 * Holds a whole store in memory as linked objects and writes their changes back to SQLite. open
 * checks and prepares the file, and load then builds the objects and joins them. Edits pass
 * through setValue and the relationship methods, which record an undo step, change both ends of a
 * link and mark the object as changed; save writes the marked objects in one transaction. Deleted
 * objects stay in memory, flagged, so that undo can bring them back. Change signals and undo
 * groups are both gathered until control returns to the event loop.
 */
#include "model/ObjectContext.h"

#include "model/Attachment.h"
#include "model/Building.h"
#include "model/ContextUndoCommand.h"
#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/MaintenanceTask.h"
#include "model/OWFormatting.h"
#include "model/OWLabelCode.h"
#include "model/OWLog.h"
#include "model/Photo.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/StoreSchema.h"
#include "model/Tag.h"
#include "model/Type.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

namespace {

// Takes one object out of a to-many list, looking from the end. Lists grow by appending, and
// bulk removals (undoing an import or an insertion, deleting what was just made) take the
// newest first, so each removal finds its object at once and moves nothing: undoing the import
// of N items that share a room and a tag costs N steps, not N² / 2 comparisons.
void removeFromToMany(QList<ManagedObject *> &objects, const ManagedObject *object)
{
    const qsizetype index = objects.lastIndexOf(object);
    if (index >= 0)
        objects.removeAt(index);
}

// The object comes without context, id or slot; insertNewObject and load with registerLoaded
// supply these.
std::unique_ptr<ManagedObject> makeObject(EntityKind kind)
{
    switch (kind) {
    case EntityKind::Building:
        return std::make_unique<Building>();
    case EntityKind::Room:
        return std::make_unique<Room>();
    case EntityKind::Item:
        return std::make_unique<Item>();
    case EntityKind::Type:
        return std::make_unique<Type>();
    case EntityKind::Tag:
        return std::make_unique<Tag>();
    case EntityKind::Photo:
        return std::make_unique<Photo>();
    case EntityKind::Attachment:
        return std::make_unique<Attachment>();
    case EntityKind::SmartCollection:
        return std::make_unique<SmartCollection>();
    case EntityKind::MaintenanceTask:
        return std::make_unique<MaintenanceTask>();
    case EntityKind::MaintenanceRecord:
        return std::make_unique<MaintenanceRecord>();
    }
    return nullptr;
}

// Brings a value into the one form its attribute type is held in, so that setValue can compare old
// and new. An integer given as the text "12" becomes the qint64 12, a date moves to UTC, and an
// invalid date or an image without bytes becomes no value.
QVariant normalized(AttributeType type, const QVariant &value)
{
    if (!value.isValid())
        return {};
    switch (type) {
    case AttributeType::Text: {
        // A text set to empty is kept as an empty text, not as no value.
        const QString text = value.toString();
        return text.isNull() ? QString(QLatin1String("")) : text;
    }
    case AttributeType::Integer:
        return QVariant::fromValue<qint64>(value.toLongLong());
    case AttributeType::Real:
        return value.toDouble();
    case AttributeType::Date: {
        const QDateTime date = value.toDateTime();
        return date.isValid() ? QVariant(date.toUTC()) : QVariant();
    }
    case AttributeType::Image: {
        const QByteArray bytes = value.toByteArray();
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }
    }
    return value;
}

// An image attribute holds nothing, `true` (the bytes are in the store) or the bytes themselves.
bool imageIsInStore(const QVariant &value)
{
    // load and save put the `true` there. A value set through setValue cannot look like it,
    // because normalized turns images into bytes or nothing.
    return value.typeId() == QMetaType::Bool;
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

StoreError openError(const QString &path, int code, const QString &reason)
{
    return {StoreErrors::fileDomain, code,
            QCoreApplication::translate("ObjectContext", "The file “%1” couldn’t be opened.")
                .arg(fileName(path)),
            reason};
}

// SQLite's answer when the store's folder cannot be written: the file itself, its journal or
// its shared memory cannot be made or changed there.
bool isFolderWriteFailure(int result)
{
    // Extended codes carry the primary code in their low byte: SQLITE_READONLY_DBMOVED is 1032,
    // and 1032 & 0xff is 8, SQLITE_READONLY.
    const int primary = result & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

QString folderNotWritableReason(const QString &path)
{
    return QStringLiteral("Belvane can’t write in the folder “%1”, which holds the inventory "
                          "(no permission, or a read-only disk).")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

// SQLite reports a full disk as such only where it writes the file itself; where it grows its
// shared-memory file it says "disk I/O error", and the system's error number tells.
bool isDiskFull(const SqliteDatabase &db)
{
    // The handle can be missing when the file could not be opened; then the last result alone
    // decides.
    const int system = db.handle() ? sqlite3_system_errno(db.handle()) : 0;
    return (db.lastResult() & 0xff) == SQLITE_FULL || system == ENOSPC || system == EDQUOT;
}

StoreError diskFull(const QString &path)
{
    return openError(path, StoreErrors::OutOfSpace,
                     QCoreApplication::translate(
                         "ObjectContext",
                         "The disk that holds “%1” is full, and Belvane needs a little "
                         "room there to open the inventory. Free some space on it (empty "
                         "the trash, or move large files elsewhere), then open Belvane "
                         "again.")
                         .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
}

StoreError folderNotWritable(const QString &path)
{
    return openError(path, StoreErrors::FolderNotWritable,
                     folderNotWritableReason(path) +
                         QStringLiteral(" Make the folder writable, then open Belvane again."));
}

// The value of a one-row query; nothing when it fails.
std::optional<qint64> integerOf(SqliteDatabase &db, const QString &sql)
{
    // A query that cannot be prepared, fails or yields no row gives nothing, which keeps a failure
    // apart from a stored 0.
    SqliteStatement query = db.prepare(sql);
    if (!query.step())
        return std::nullopt;
    return query.int64(0);
}

} // namespace

// The per-kind vectors are sized here once and indexed by size_t(kind) throughout. Ids start at 1,
// which leaves 0 free to mean "no link" while loading. The searched attributes get their text
// columns now, with no slots yet; addSlot lengthens them as objects arrive.
ObjectContext::ObjectContext(const QString &path)
    : m_path(path), m_objects(kEntityKindCount), m_nextId(kEntityKindCount, 1),
      m_live(kEntityKindCount), m_textColumns(kEntityKindCount)
{
    for (EntityKind kind : allEntityKinds()) {
        const EntityDescription &entity = entityDescription(kind);
        for (int a = 0; a < entity.attributes.size(); ++a) {
            if (entity.attributes[a].searched)
                m_textColumns[size_t(kind)].addColumn(a, 0);
        }
    }
    // Past 200 steps the stack drops its oldest one.
    m_undoStack.setUndoLimit(200);
}

ObjectContext::~ObjectContext()
{
    // The open group and the commands on the stack refer to this context and its objects, so they
    // go first, while both still exist.
    m_openGroup.reset();
    m_undoStack.clear();
}

// The checks run from harmless to writing: the path, the connection, the header, a trial write
// lock, and only then the migration and the load. A null return comes with the reason in error, if
// the caller passed one, and the half-made context closes with its unique_ptr.
std::unique_ptr<ObjectContext> ObjectContext::open(const QString &path, StoreError *error)
{
    StoreError ignored;
    StoreError &err = error ? *error : ignored;
    const QFileInfo info(path);
    // A path where nothing stands passes both tests, and the connection below creates the file.
    if (info.exists() && !info.isFile()) {
        err = openError(path, StoreErrors::FileReadCorruptFile,
                        QCoreApplication::translate("ObjectContext",
                                                    "Something other than a file stands at %1.")
                            .arg(path));
        return nullptr;
    }
    if (info.exists() && !info.isReadable()) {
        err = openError(
            path, StoreErrors::FileReadNoPermission,
            QCoreApplication::translate("ObjectContext", "You don’t have permission to view it."));
        return nullptr;
    }

    std::unique_ptr<ObjectContext> context(new ObjectContext(path));
    SqliteDatabase &db = context->m_db;
    if (!db.open(path, SqliteDatabase::OpenMode::ReadWriteCreate)) {
        if (isDiskFull(db))
            err = diskFull(path);
        else if (isFolderWriteFailure(db.lastResult()))
            err = folderNotWritable(path);
        else
            err = openError(path, StoreErrors::FileReadNoPermission, db.lastError());
        return nullptr;
    }
    // SQLite can open a file for reading only although writing was asked for, so a successful open
    // does not yet prove that the store can be changed.
    if (db.isReadOnly()) {
        err = openError(path, StoreErrors::FileReadNoPermission,
                        QCoreApplication::translate("ObjectContext",
                                                    "You don’t have permission to change it."));
        return nullptr;
    }
    // Read the header before anything is written: a file that is not ours stays untouched.
    SqliteStatement header = db.prepare(QStringLiteral("PRAGMA application_id"));
    // SQLite reads the file when a statement first needs it, so a file that is no database, or a
    // damaged one, can open without complaint and fail only here. The causes are tried from the
    // most specific to the most general: full disk, folder, then the file itself.
    if (!header.isValid() || !header.step()) {
        const int code = db.lastResult() & 0xff;
        if (isDiskFull(db)) {
            err = diskFull(path);
            return nullptr;
        }
        // Even a read needs the write-ahead log's files, which the folder must let us make.
        if (isFolderWriteFailure(db.lastResult())) {
            err = folderNotWritable(path);
            return nullptr;
        }
        err = openError(path, StoreErrors::FileReadCorruptFile,
                        code == SQLITE_NOTADB || code == SQLITE_CORRUPT
                            ? QCoreApplication::translate(
                                  "ObjectContext", "It is damaged or cut short, as after a full "
                                                   "disk, a crash or a copy that did not finish.")
                            : db.lastError());
        return nullptr;
    }
    const qint64 appId = header.int64(0);
    // Lets go of the query: a statement still standing on its row keeps a read open on the
    // connection, and the journal mode is to be changed below.
    header = SqliteStatement();
    const std::optional<qint64> storedVersion =
        integerOf(db, QStringLiteral("PRAGMA user_version"));
    const std::optional<qint64> tableCount =
        integerOf(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!storedVersion || !tableCount) {
        const int code = db.lastResult() & 0xff;
        err = openError(path, StoreErrors::FileReadCorruptFile,
                        code == SQLITE_NOTADB || code == SQLITE_CORRUPT
                            ? QCoreApplication::translate("ObjectContext",
                                                          "It is damaged or cut short, as after a "
                                                          "full disk, a crash or a copy that did "
                                                          "not finish.")
                            : db.lastError());
        return nullptr;
    }
    const int version = int(*storedVersion);
    // An empty file reads 0 for all three and may become a store. A database with application id 0
    // and three tables is not new, so it must pass the application id test like any other file.
    const bool isNew = appId == 0 && version == 0 && *tableCount == 0;
    if (!isNew && appId != StoreSchema::applicationId) {
        err = openError(
            path, StoreErrors::FileReadCorruptFile,
            QCoreApplication::translate("ObjectContext", "It isn’t a Belvane inventory."));
        return nullptr;
    }
    // An equal or older version goes on to migrate; a newer one is refused before anything is
    // written to it.
    if (version > StoreSchema::currentVersion) {
        err = openError(path, StoreErrors::FileReadTooNew,
                        QCoreApplication::translate("ObjectContext",
                                                    "It was saved by a newer version of Belvane."));
        return nullptr;
    }

    // A committed save waits until it is on the disk, so that it survives a power failure.
    if (!db.exec(QStringLiteral("PRAGMA busy_timeout = 500; PRAGMA journal_mode = WAL; "
                                "PRAGMA synchronous = FULL"))) {
        if (isDiskFull(db))
            err = diskFull(path);
        else if (isFolderWriteFailure(db.lastResult()))
            err = folderNotWritable(path);
        else
            err = openError(path, StoreErrors::FileReadNoPermission, db.lastError());
        return nullptr;
    }
    // Find out now whether saves can be written at all, rather than at the first save. A store
    // busy in another program is not refused here: its saves wait and are reported then.
    if (db.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (!db.exec(QStringLiteral("ROLLBACK"))) {
            err = openError(path, StoreErrors::FileReadNoPermission, db.lastError());
            return nullptr;
        }
    } else if (isFolderWriteFailure(db.lastResult())) {
        err = folderNotWritable(path);
        return nullptr;
    }

    QString migrationError;
    // A new store arrives with version 0. load comes after this because its queries name the
    // columns of the current schema.
    if (!StoreSchema::migrate(db, version, &migrationError)) {
        err =
            openError(path, StoreErrors::MigrationFailed,
                      QCoreApplication::translate(
                          "ObjectContext", "It couldn’t be updated for this version of Belvane: %1")
                          .arg(migrationError));
        return nullptr;
    }
    if (!context->load(&err))
        return nullptr;
    context->loadCurrency();
    return context;
}

// Reads the currency the store recorded, or settles on one and records it, and hands the result to
// OWFormatting for showing amounts.
void ObjectContext::loadCurrency()
{
    SqliteStatement select =
        m_db.prepare(QStringLiteral("SELECT value FROM StoreSetting WHERE name = ?1"));
    select.bindText(1, QLatin1String(StoreSchema::currencySetting));
    QString stored;
    if (select.step())
        stored = select.text(0);
    // Ends the read before writeSetting begins a transaction on the same connection.
    select = SqliteStatement();
    if (OWFormatting::isCurrencyCode(stored)) {
        m_currencyCode = stored;
    } else {
        // A new store, or one written before stores recorded their currency: its amounts were
        // typed in the locale's currency, which it keeps from now on.
        m_currencyCode = OWFormatting::localeCurrencyCode();
        StoreError error;
        // A locale without a currency records nothing, so the next opening tries again. A failed
        // write is logged and does not stop the opening, for the amounts can be shown without it.
        if (!m_currencyCode.isEmpty() &&
            !writeSetting(QLatin1String(StoreSchema::currencySetting), m_currencyCode, &error))
            OWLog(QStringLiteral("The store's currency could not be recorded: %1")
                      .arg(error.failureReason));
    }
    OWFormatting::setCurrencyCode(m_currencyCode);
}

// Writes one setting in a transaction of its own, apart from save and from undo. error must not be
// null. False means that the transaction was not committed.
bool ObjectContext::writeSetting(const QString &name, const QString &value, StoreError *error)
{
    if (!m_db.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        *error = failedWrite();
        return false;
    }
    SqliteStatement write = m_db.prepare(
        QStringLiteral("INSERT OR REPLACE INTO StoreSetting (name, value) VALUES (?1, ?2)"));
    write.bindText(1, name);
    write.bindText(2, value);
    const bool written = write.exec();
    // The statement is released before COMMIT, so that none is still in use when the transaction
    // ends.
    write = SqliteStatement();
    if (!written || !m_db.exec(QStringLiteral("COMMIT"))) {
        *error = failedWrite();
        // Without the rollback a failed write would leave the transaction open, and the next BEGIN
        // would be refused. The error was taken beforehand, since ROLLBACK replaces the
        // connection's last message.
        if (!m_db.exec(QStringLiteral("ROLLBACK")))
            OWLog(QStringLiteral("The failed setting could not be rolled back: %1")
                      .arg(m_db.lastError()));
        return false;
    }
    return true;
}

// Changes the store's currency at once, without an undo step. The amounts themselves are not
// converted; they are only shown in the other currency.
bool ObjectContext::setCurrencyCode(const QString &code, StoreError *error)
{
    StoreError ignored;
    StoreError &err = error ? *error : ignored;
    err = {};
    if (!OWFormatting::isCurrencyCode(code)) {
        err = saveError(
            QCoreApplication::translate("ObjectContext", "“%1” isn’t a currency code.").arg(code));
        return false;
    }
    if (code == m_currencyCode)
        return true;
    if (!m_db.isOpen()) {
        err = saveError(QCoreApplication::translate("ObjectContext", "The store is not open."));
        return false;
    }
    if (savingStopped()) {
        err = saveError(m_savingStopped);
        err.code = StoreErrors::SavingStopped;
        return false;
    }
    // The store comes first: if it cannot be written, memory, formatting and views all keep the
    // old currency.
    if (!writeSetting(QLatin1String(StoreSchema::currencySetting), code, &err))
        return false;
    m_currencyCode = code;
    OWFormatting::setCurrencyCode(code);
    emit currencyDidChange();
    // Every amount shown reads differently: the views show their objects again.
    emit objectsDidChange();
    return true;
}

// The objects stay in memory and readable. Images still in the store can no longer be read, and
// save answers that the store is not open.
void ObjectContext::close()
{
    m_db.close();
}

// Builds the objects in passes: first the rows of each kind with their image marks, then the
// to-one links, then the many-to-many links, and last the label codes. Links have to wait because
// a row may name an object of a kind that is read later. A failed query ends the load with an
// error.
bool ObjectContext::load(StoreError *error)
{
    struct PendingLinks
    {
        ManagedObject *object;
        std::vector<qint64> ids; // by relationship index; 0 when empty
    };
    std::vector<PendingLinks> pending;
    std::vector<QHash<qint64, ManagedObject *>> byId(kEntityKindCount);
    const auto fail = [&] {
        *error = openError(m_path, StoreErrors::FileReadCorruptFile, m_db.lastError());
        return false;
    };

    for (EntityKind kind : allEntityKinds()) {
        const EntityDescription &entity = entityDescription(kind);
        // The reading below relies on the order of these names: id in column 0, then the
        // attributes other than images, then the relationships that have a column. With two plain
        // attributes and one link, these are columns 1, 2 and 3. writeChanges binds in the same
        // order.
        const QStringList columns = StoreSchema::columnNames(entity);
        SqliteStatement select =
            m_db.prepare(QStringLiteral("SELECT id, %1 FROM %2 ORDER BY id")
                             .arg(columns.join(QStringLiteral(", ")), entity.name));
        auto &index = byId[size_t(kind)];
        const bool loaded = select.forEachRow([&] {
            std::unique_ptr<ManagedObject> object = makeObject(kind);
            object->m_id = select.int64(0);
            int column = 1;
            for (int a = 0; a < entity.attributes.size(); ++a) {
                const AttributeType type = entity.attributes[a].type;
                // Images have no column in this table, so the counter must not move for them
                // either.
                if (type == AttributeType::Image)
                    continue;
                QVariant &slot = object->m_values[size_t(a)];
                if (!select.isNull(column)) {
                    switch (type) {
                    case AttributeType::Text:
                        slot = select.text(column);
                        break;
                    case AttributeType::Integer:
                        slot = QVariant::fromValue<qint64>(select.int64(column));
                        break;
                    case AttributeType::Real:
                        slot = select.real(column);
                        break;
                    case AttributeType::Date:
                        slot = StoreSchema::dateFromText(select.text(column));
                        break;
                    case AttributeType::Image:
                        break;
                    }
                }
                ++column;
            }
            // The raw pointer stays good when ownership moves to m_owned below, because the object
            // itself does not move.
            PendingLinks links{object.get(), std::vector<qint64>(entity.relationships.size(), 0)};
            bool anyLink = false;
            for (int r = 0; r < entity.relationships.size(); ++r) {
                if (!entity.relationships[r].hasColumn())
                    continue;
                if (!select.isNull(column)) {
                    links.ids[size_t(r)] = select.int64(column);
                    anyLink = true;
                }
                ++column;
            }
            if (anyLink)
                pending.push_back(std::move(links));
            // This must come before registerLoaded, which takes the object and leaves the pointer
            // here empty.
            index.insert(object->m_id, object.get());
            registerLoaded(std::move(object));
        });
        if (!loaded)
            return fail();

        const int imageAttribute = entity.imageAttribute();
        if (imageAttribute >= 0) {
            // Fetches just the ids of the objects that have an image. The bytes stay in the store
            // until readImage asks for them, so a store full of photos opens without reading them
            // into memory.
            SqliteStatement images = m_db.prepare(
                QStringLiteral("SELECT %1 FROM %2").arg(entity.name, entity.imageTable()));
            const bool marked = images.forEachRow([&] {
                if (ManagedObject *object = index.value(images.int64(0)))
                    object->m_values[size_t(imageAttribute)] = true;
            });
            if (!marked)
                return fail();
        }
    }

    for (const PendingLinks &links : pending) {
        const EntityDescription &entity = links.object->entity();
        for (int r = 0; r < entity.relationships.size(); ++r) {
            if (links.ids[size_t(r)] == 0)
                continue;
            const RelationshipDescription &relationship = entity.relationships[r];
            // An id whose row is gone leaves the link empty. linkToOne is used instead of
            // setRelatedObject, so that loading records no undo step and does not mark the linking
            // object as edited.
            if (ManagedObject *target =
                    byId[size_t(relationship.target)].value(links.ids[size_t(r)]))
                linkToOne(links.object, r, target);
        }
    }

    // Many-to-many relationships, each read from its join table by the side that owns it.
    for (EntityKind kind : allEntityKinds()) {
        const EntityDescription &entity = entityDescription(kind);
        for (int r = 0; r < entity.relationships.size(); ++r) {
            const RelationshipDescription &relationship = entity.relationships[r];
            // Both sides describe the same join table. Reading it from the owning side alone puts
            // each pair into the two lists once rather than twice.
            if (!relationship.isManyToMany() || !relationship.ownsJoin)
                continue;
            const QString &targetName = entityDescription(relationship.target).name;
            SqliteStatement join =
                m_db.prepare(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                 .arg(entity.name, targetName, relationship.joinTable));
            const auto &owners = byId[size_t(kind)];
            const auto &targets = byId[size_t(relationship.target)];
            const bool joined = join.forEachRow([&] {
                ManagedObject *owner = owners.value(join.int64(0));
                ManagedObject *target = targets.value(join.int64(1));
                if (owner && target) {
                    owner->m_toMany[size_t(r)].append(target);
                    target->m_toMany[size_t(relationship.inverse)].append(owner);
                }
            });
            if (!joined)
                return fail();
        }
    }

    SqliteStatement issued = m_db.prepare(QStringLiteral("SELECT code FROM IssuedLabelCode"));
    if (!issued.forEachRow([&] { m_issuedLabelCodes.insert(issued.text(0)); }))
        return fail();
    // The codes now on items and rooms join the issued ones, so that neither a new code nor a
    // claimed one can repeat a code in use.
    for (EntityKind kind : {EntityKind::Item, EntityKind::Room}) {
        const int attribute = labelCodeAttribute(kind);
        for (ManagedObject *object : m_objects[size_t(kind)]) {
            const QString code = object->m_values[size_t(attribute)].toString();
            if (!code.isEmpty())
                m_issuedLabelCodes.insert(code);
        }
    }
    return true;
}

// Takes ownership of an object read from the store. Unlike insertNewObject it marks nothing as
// changed and records no undo step.
void ObjectContext::registerLoaded(std::unique_ptr<ManagedObject> object)
{
    object->m_context = this;
    object->m_stored = true;
    auto &next = m_nextId[size_t(object->kind())];
    // Keeps the counter past the highest id seen: after the rows 3 and 7 the next new object gets
    // 8.
    next = std::max(next, object->m_id + 1);
    // The slot must exist before the text columns can be filled at it.
    addSlot(object.get());
    const EntityDescription &entity = object->entity();
    TextColumnIndex &columns = m_textColumns[size_t(object->kind())];
    for (int a = 0; a < entity.attributes.size(); ++a) {
        if (entity.attributes[a].searched)
            columns.setText(a, object->m_slot, object->m_values[size_t(a)].toString());
    }
    m_owned.push_back(std::move(object));
}

// Gives the object the next position of its kind. That slot is its index in m_objects, m_live and
// the text columns alike, so the three must grow together. Deleting clears the m_live flag and
// leaves the entry in place; removing entries would shift the slots of the objects behind it.
void ObjectContext::addSlot(ManagedObject *object)
{
    auto &objects = m_objects[size_t(object->kind())];
    object->m_slot = qint32(objects.size());
    objects.push_back(object);
    m_live[size_t(object->kind())].push_back(object->m_deleted ? 0 : 1);
    m_textColumns[size_t(object->kind())].appendSlot();
}

ObjectSelection ObjectContext::emptySelection(EntityKind kind) const
{
    // There is a flag for each slot, including those of deleted objects, so that a selection can
    // be indexed by slot directly.
    return ObjectSelection(kind, m_objects[size_t(kind)].size());
}

// The first search on an attribute pays for one pass over the objects of the kind; later ones find
// the column ready, since setValue and addSlot pass on what changes.
void ObjectContext::ensureColumn(EntityKind kind, int attribute) const
{
    TextColumnIndex &columns = m_textColumns[size_t(kind)];
    if (columns.hasColumn(attribute))
        return;
    // Not kept as a column yet: start one; from then on it is kept up to date.
    const auto &objects = m_objects[size_t(kind)];
    columns.addColumn(attribute, qsizetype(objects.size()));
    for (ManagedObject *object : objects)
        columns.setText(attribute, object->m_slot, object->m_values[size_t(attribute)].toString());
}

// Adds the matches to what `into` holds already, so several attributes, or several calls, gather a
// union. `within` limits the search to the objects flagged there. On a closed context nothing is
// added.
void ObjectContext::selectContaining(ObjectSelection &into, const QList<int> &attributes,
                                     QStringView text, const ObjectSelection *within,
                                     Matching matching) const
{
    if (!isOpen())
        return;
    const EntityKind kind = into.kind();
    // Objects inserted since the selection was made have slots beyond its end; they join it
    // unselected.
    into.flags().resize(m_objects[size_t(kind)].size(), 0);
    for (int attribute : attributes) {
        Q_ASSERT(entityDescription(kind).attributes[attribute].type == AttributeType::Text);
        ensureColumn(kind, attribute);
        m_textColumns[size_t(kind)].markMatches(attribute, text, into.flags(),
                                                within ? &within->flags() : nullptr, matching);
    }
}

namespace {
// A kind without an attribute called "name" falls back to its first attribute, so the callers get
// a valid index either way.
int nameAttribute(EntityKind kind)
{
    const auto &attributes = entityDescription(kind).attributes;
    for (int a = 0; a < attributes.size(); ++a) {
        if (attributes[a].name == QLatin1String("name"))
            return a;
    }
    return 0;
}
} // namespace

// The column has to exist before its order can be asked for, which can make the first call for a
// kind slower. The reference points into the index, not to a copy. nameRanks works the same way.
const std::vector<qint32> &ObjectContext::nameOrder(EntityKind kind) const
{
    ensureColumn(kind, nameAttribute(kind));
    return m_textColumns[size_t(kind)].order(nameAttribute(kind));
}

const std::vector<qint32> &ObjectContext::nameRanks(EntityKind kind) const
{
    ensureColumn(kind, nameAttribute(kind));
    return m_textColumns[size_t(kind)].ranks(nameAttribute(kind));
}

// Creates an object that exists in memory until the next save writes it. The id comes from the
// counter and not from SQLite, so it is known at once and can be used by links; it is not handed
// out again when the insertion is undone.
ManagedObject *ObjectContext::insertNewObject(EntityKind kind)
{
    std::unique_ptr<ManagedObject> owned = makeObject(kind);
    ManagedObject *object = owned.get();
    object->m_context = this;
    object->m_id = m_nextId[size_t(kind)]++;
    addSlot(object);
    m_owned.push_back(std::move(owned));
    markChanged(object);
    record({ContextChange::Insert, object});
    // Items and rooms get a code that has not been issued. setValue records it in the same undo
    // group as the insertion, while the entry in m_issuedLabelCodes outlasts an undo, so the code
    // does not go to another object.
    if (const int attribute = labelCodeAttribute(kind); attribute >= 0) {
        const QString code = OWLabelCode::make(
            [this](const QString &candidate) { return m_issuedLabelCodes.contains(candidate); });
        m_issuedLabelCodes.insert(code);
        setValue(object, attribute, code);
    }
    return object;
}

// Items and rooms are the kinds that carry a label code; -1 tells the callers that there is none.
int ObjectContext::labelCodeAttribute(EntityKind kind)
{
    switch (kind) {
    case EntityKind::Item:
        return Item::LabelCode;
    case EntityKind::Room:
        return Room::LabelCode;
    default:
        return -1;
    }
}

// Gives an object a code chosen by the caller. It refuses an empty code, a kind without codes and
// a code already issued, even when the object itself bears it. The object's former code stays
// issued.
bool ObjectContext::claimLabelCode(ManagedObject *object, const QString &code)
{
    const int attribute = object ? labelCodeAttribute(object->kind()) : -1;
    if (attribute < 0 || code.isEmpty() || m_issuedLabelCodes.contains(code))
        return false;
    m_issuedLabelCodes.insert(code);
    setValue(object, attribute, code);
    return true;
}

// Deletes by flag: the object remains in memory and in its slot, for the undo steps point at it.
// The relationships then follow their delete rules, cascading to partners or clearing their links.
// A null, already deleted or foreign object is ignored.
void ObjectContext::deleteObject(ManagedObject *object)
{
    if (!object || object->m_deleted || object->m_context != this)
        return;
    record({ContextChange::Delete, object});
    detachFromInverses(object);
    // Set before the cascade, so that a chain of relationships leading back here meets the
    // m_deleted test and stops.
    setDeletedFlag(object, true);

    const EntityDescription &entity = object->entity();
    for (int r = 0; r < entity.relationships.size(); ++r) {
        const RelationshipDescription &relationship = entity.relationships[r];
        if (relationship.hasColumn())
            continue; // kept, so that a deleted object still tells where it was
        // In a one-to-one link the partner holds the column, so the partner is the one to delete
        // or to clear.
        if (relationship.inverseOfOneToOne) {
            if (ManagedObject *partner = object->m_toOne[size_t(r)]) {
                if (relationship.deleteRule == DeleteRule::Cascade)
                    deleteObject(partner);
                else
                    setRelatedObject(partner, relationship.inverse, nullptr);
            }
            continue;
        }
        // A copy, because deleting or unlinking a partner takes it out of the object's own list
        // during the loop.
        const QList<ManagedObject *> partners = object->m_toMany[size_t(r)];
        for (ManagedObject *partner : partners) {
            if (relationship.isManyToMany())
                removeRelatedObject(object, r, partner);
            else if (relationship.deleteRule == DeleteRule::Cascade)
                deleteObject(partner);
            else
                setRelatedObject(partner, relationship.inverse, nullptr);
        }
    }
}

// The way attribute edits take: normalize, compare, record, store, then update the text column and
// the flags for save. Setting the value an attribute already has does nothing, so it makes no undo
// step and nothing to save.
void ObjectContext::setValue(ManagedObject *object, int attribute, const QVariant &value)
{
    const AttributeType type = object->entity().attributes[attribute].type;
    const QVariant newValue = normalized(type, value);
    QVariant oldValue = object->m_values[size_t(attribute)];
    if (type == AttributeType::Image && imageIsInStore(oldValue))
        oldValue = imageData(object, attribute); // the undo step must own the old bytes
    // Validity is compared too, so that no value and an empty text remain different values.
    if (oldValue == newValue && oldValue.isValid() == newValue.isValid())
        return;
    record({ContextChange::Value, object, attribute, oldValue, newValue});
    object->m_values[size_t(attribute)] = newValue;
    if (type == AttributeType::Text)
        m_textColumns[size_t(object->kind())].setText(attribute, object->m_slot,
                                                      newValue.toString());
    // The image has a flag of its own because it lives in its own table: renaming an item with a
    // large picture rewrites its row and leaves the bytes alone.
    if (type == AttributeType::Image)
        object->m_imageDirty = true;
    else
        object->m_dirty = true;
    markChanged(object);
}

// Changes a to-one link from either end, but the change is made and recorded on the object that
// holds the column. A to-many relationship is left untouched here; addRelatedObject and
// removeRelatedObject handle those.
void ObjectContext::setRelatedObject(ManagedObject *object, int relationship, ManagedObject *target)
{
    const RelationshipDescription &description = object->entity().relationships[relationship];
    if (!description.hasColumn()) {
        // Set from the other side, which holds the column.
        if (description.inverseOfOneToOne) {
            // The old partner lets go first, then the new one is pointed at this object. Each call
            // comes back to this method on the side with the column and records its own change.
            if (ManagedObject *old = object->m_toOne[size_t(relationship)])
                setRelatedObject(old, description.inverse, nullptr);
            if (target)
                setRelatedObject(target, description.inverse, object);
        }
        return;
    }
    ManagedObject *old = object->m_toOne[size_t(relationship)];
    if (old == target)
        return;
    // Both the old and the new target are kept, so that apply can set the link in either
    // direction.
    record({ContextChange::ToOne, object, relationship, {}, {}, old, target});
    linkToOne(object, relationship, target);
    object->m_dirty = true;
    markChanged(object);
}

// For a one-to-many relationship this sets the target's to-one link, which also takes the target
// away from its former owner. For a many-to-many one it adds a pair, and a pair that exists
// already is ignored.
void ObjectContext::addRelatedObject(ManagedObject *object, int relationship, ManagedObject *target)
{
    const RelationshipDescription &description = object->entity().relationships[relationship];
    if (!target)
        return;
    if (!description.isManyToMany()) {
        if (description.toMany)
            setRelatedObject(target, description.inverse, object);
        return;
    }
    if (object->m_toMany[size_t(relationship)].contains(target))
        return;
    record({ContextChange::ManyAdd, object, relationship, {}, {}, nullptr, target});
    linkMany(object, relationship, target, true);
}

void ObjectContext::removeRelatedObject(ManagedObject *object, int relationship,
                                        ManagedObject *target)
{
    const RelationshipDescription &description = object->entity().relationships[relationship];
    if (!target)
        return;
    if (!description.isManyToMany()) {
        // The target is released only if it belongs to this object; if it has moved to another
        // owner, that link stays.
        if (description.toMany && target->m_toOne[size_t(description.inverse)] == object)
            setRelatedObject(target, description.inverse, nullptr);
        return;
    }
    if (!object->m_toMany[size_t(relationship)].contains(target))
        return;
    record({ContextChange::ManyRemove, object, relationship, {}, {}, target, nullptr});
    linkMany(object, relationship, target, false);
}

// Sets the link and keeps the other end in step, without recording anything: undo is the business
// of setRelatedObject. A deleted object stands in no inverse list, so for one only its own pointer
// changes, and attachToInverses enters it again when the deletion is undone.
void ObjectContext::linkToOne(ManagedObject *object, int relationship, ManagedObject *target)
{
    const RelationshipDescription &description = object->entity().relationships[relationship];
    const int inverse = description.inverse;
    const bool inverseIsToMany =
        entityDescription(description.target).relationships[inverse].toMany;
    ManagedObject *old = object->m_toOne[size_t(relationship)];
    if (old && !object->m_deleted) {
        if (inverseIsToMany)
            removeFromToMany(old->m_toMany[size_t(inverse)], object);
        else if (old->m_toOne[size_t(inverse)] == object)
            old->m_toOne[size_t(inverse)] = nullptr;
    }
    object->m_toOne[size_t(relationship)] = target;
    if (target && !object->m_deleted) {
        if (inverseIsToMany) {
            target->m_toMany[size_t(inverse)].append(object);
        } else {
            // In a one-to-one link the target can have one partner. The previous one loses its
            // link and is marked dirty, or its row in the store would go on naming the same
            // target.
            ManagedObject *previous = target->m_toOne[size_t(inverse)];
            if (previous && previous != object) {
                previous->m_toOne[size_t(relationship)] = nullptr;
                previous->m_dirty = true;
                markChanged(previous);
            }
            target->m_toOne[size_t(inverse)] = object;
        }
    }
}

// Changes both lists of a many-to-many pair. The side that owns the join is the one marked for
// saving, because writeJoins writes the rows from there; marking the other side would save
// nothing.
void ObjectContext::linkMany(ManagedObject *object, int relationship, ManagedObject *target,
                             bool add)
{
    const RelationshipDescription &description = object->entity().relationships[relationship];
    const int inverse = description.inverse;
    if (add) {
        object->m_toMany[size_t(relationship)].append(target);
        target->m_toMany[size_t(inverse)].append(object);
    } else {
        removeFromToMany(object->m_toMany[size_t(relationship)], target);
        removeFromToMany(target->m_toMany[size_t(inverse)], object);
    }
    ManagedObject *owner = description.ownsJoin ? object : target;
    owner->m_joinDirty = true;
    markChanged(owner);
}

// Takes the object out of the lists and links of its targets, while its own to-one pointers stay.
// attachToInverses needs them to put it back.
void ObjectContext::detachFromInverses(ManagedObject *object)
{
    const EntityDescription &entity = object->entity();
    for (int r = 0; r < entity.relationships.size(); ++r) {
        const RelationshipDescription &relationship = entity.relationships[r];
        ManagedObject *target = object->m_toOne[size_t(r)];
        if (!relationship.hasColumn() || !target)
            continue;
        if (entityDescription(relationship.target).relationships[relationship.inverse].toMany)
            removeFromToMany(target->m_toMany[size_t(relationship.inverse)], object);
        else if (target->m_toOne[size_t(relationship.inverse)] == object)
            target->m_toOne[size_t(relationship.inverse)] = nullptr;
    }
}

// Reverses detachFromInverses from the pointers the object kept. In a to-many list it returns at
// the end, not at its old place.
void ObjectContext::attachToInverses(ManagedObject *object)
{
    const EntityDescription &entity = object->entity();
    for (int r = 0; r < entity.relationships.size(); ++r) {
        const RelationshipDescription &relationship = entity.relationships[r];
        ManagedObject *target = object->m_toOne[size_t(r)];
        if (!relationship.hasColumn() || !target)
            continue;
        if (entityDescription(relationship.target).relationships[relationship.inverse].toMany)
            target->m_toMany[size_t(relationship.inverse)].append(object);
        else
            target->m_toOne[size_t(relationship.inverse)] = object;
    }
}

// The flag on the object and the one in m_live say the same thing in two places, so both change
// here together; searches and fetches can then go by slot.
void ObjectContext::setDeletedFlag(ManagedObject *object, bool deleted)
{
    object->m_deleted = deleted;
    m_live[size_t(object->kind())][size_t(object->m_slot)] = deleted ? 0 : 1;
    markChanged(object);
}

// Keeps m_changed to the objects that still have something to save and schedules one announcement.
// However many changes follow in the same turn of the event loop, such as the 500 items of an
// import, objectsDidChange is emitted once for them.
void ObjectContext::markChanged(ManagedObject *object)
{
    ++m_changeCount;
    if (object->hasChanges())
        m_changed.insert(object);
    else
        m_changed.remove(object);
    if (!m_changeAnnounced) {
        m_changeAnnounced = true;
        QTimer::singleShot(0, this, &ObjectContext::processPendingChanges);
    }
}

void ObjectContext::processPendingChanges()
{
    if (!m_changeAnnounced)
        return;
    // Cleared before the signal, so that a change made by a listener schedules an announcement of
    // its own. When undo, redo or save has called this early, the timer finds the flag down and
    // does nothing.
    m_changeAnnounced = false;
    emit objectsDidChange();
}

// Adds a change to the open undo group, starting one if needed. While apply replays changes,
// recording is off.
void ObjectContext::record(ContextChange change)
{
    if (!m_registeringUndo)
        return;
    openUndoGroup();
    m_openGroup->append(std::move(change));
}

void ObjectContext::openUndoGroup()
{
    if (m_openGroup)
        return;
    m_openGroup = std::make_unique<ContextUndoCommand>(this);
    // The timer fires once control is back in the event loop, so the changes made by one user
    // action form one undo step without the callers having to say where it begins and ends.
    QTimer::singleShot(0, this, &ObjectContext::endUndoGrouping);
}

// May come before the first change, since it opens the group itself. If no change follows,
// endUndoGrouping drops the group along with its name.
void ObjectContext::setUndoActionName(const QString &name)
{
    openUndoGroup();
    m_openGroup->setText(name);
}

// Replays one recorded change, forward for redo and backward for undo, through the same methods
// that made it, so both ends of links, text columns and dirty flags follow. Recording is switched
// off meanwhile, or the replay would make new undo steps.
void ObjectContext::apply(const ContextChange &change, bool forward)
{
    const bool wasRegistering = m_registeringUndo;
    m_registeringUndo = false;
    ManagedObject *object = change.object;
    switch (change.kind) {
    case ContextChange::Value:
        setValue(object, change.index, forward ? change.newValue : change.oldValue);
        break;
    case ContextChange::ToOne:
        setRelatedObject(object, change.index, forward ? change.newTarget : change.oldTarget);
        break;
    case ContextChange::ManyAdd:
    case ContextChange::ManyRemove: {
        // Redoing an addition adds and undoing it removes; undoing a removal gives false == false,
        // which is true, so it adds.
        const bool add = (change.kind == ContextChange::ManyAdd) == forward;
        // An addition recorded its partner as newTarget and a removal as oldTarget; the other
        // field is null.
        ManagedObject *target = change.newTarget ? change.newTarget : change.oldTarget;
        if (add)
            addRelatedObject(object, change.index, target);
        else
            removeRelatedObject(object, change.index, target);
        break;
    }
    case ContextChange::Insert:
        // Undoing an insertion merely flags the object as deleted, which is why redo can bring
        // back the same object under the same id. Its values and links were recorded as changes of
        // their own.
        setDeletedFlag(object, !forward);
        break;
    case ContextChange::Delete:
        // Partners are not touched here: deleteObject recorded the cascaded deletions and cleared
        // links as separate changes, which are replayed by themselves.
        if (forward) {
            detachFromInverses(object);
            setDeletedFlag(object, true);
        } else {
            setDeletedFlag(object, false);
            attachToInverses(object);
        }
        break;
    }
    m_registeringUndo = wasRegistering;
}

// Closes the group and hands it to the stack, unless it is empty. The timer calls this, and so do
// undo, redo and commitEditing when they cannot wait for it. push also discards the steps that
// could have been redone.
void ObjectContext::endUndoGrouping()
{
    std::unique_ptr<ContextUndoCommand> group = std::move(m_openGroup);
    if (group && !group->isEmpty())
        m_undoStack.push(group.release()); // the stack owns its commands
}

void ObjectContext::undo()
{
    // Without this, changes made in the same turn of the event loop would not be on the stack yet,
    // and undo would take back the step before them.
    endUndoGrouping();
    m_undoStack.undo();
    processPendingChanges();
}

void ObjectContext::redo()
{
    // If changes are waiting in the open group, pushing them clears what could be redone, and the
    // redo below then has nothing to do.
    endUndoGrouping();
    m_undoStack.redo();
    processPendingChanges();
}

bool ObjectContext::commitEditing()
{
    endUndoGrouping();
    return true;
}

// Empty both when there is no image and when it could not be read. Code that must tell these apart
// uses readImage.
QByteArray ObjectContext::imageData(const ManagedObject *object, int attribute) const
{
    return readImage(object, attribute).value_or(QByteArray());
}

// Returns bytes held in memory directly and fetches them from the image table when the slot holds
// the marker. Nothing comes back when the store is closed or the query fails; an empty array means
// that there is no image.
std::optional<QByteArray> ObjectContext::readImage(const ManagedObject *object, int attribute) const
{
    const QVariant &value = object->m_values[size_t(attribute)];
    if (!imageIsInStore(value))
        return value.toByteArray();
    if (!m_db.isOpen())
        return std::nullopt;
    const EntityDescription &entity = object->entity();
    SqliteStatement select = m_db.prepare(
        QStringLiteral("SELECT image FROM %1 WHERE %2 = ?").arg(entity.imageTable(), entity.name));
    select.bindInt64(1, object->m_id);
    QByteArray bytes;
    if (!select.forEachRow([&] { bytes = select.blob(0); }))
        return std::nullopt;
    return bytes;
}

StoreError ObjectContext::saveError(const QString &reason) const
{
    return {StoreErrors::fileDomain, StoreErrors::SaveFailed,
            QCoreApplication::translate("ObjectContext", "The file “%1” couldn’t be saved.")
                .arg(fileName(m_path)),
            reason};
}

// Builds the error from the connection's last result, so it has to be called before another
// statement, such as ROLLBACK, replaces that result.
StoreError ObjectContext::failedWrite() const
{
    if (isFolderWriteFailure(m_db.lastResult()))
        return saveError(folderNotWritableReason(m_path));
    return saveError(m_db.lastError());
}

// From now on save and setCurrencyCode refuse with this reason. The block lasts until
// repairIndexes finds the store intact.
void ObjectContext::stopSaving(const QString &reason)
{
    m_savingStopped = reason;
}

// Rebuilds the indexes from their tables and then checks the whole file, listing up to 20
// problems. Only the single row "ok" counts as intact and allows saving again. findings may be
// null; after a success it is empty.
bool ObjectContext::repairIndexes(QStringList *findings)
{
    QStringList found;
    if (!m_db.isOpen()) {
        found << QCoreApplication::translate("ObjectContext", "The store is not open.");
    } else if (!m_db.exec(QStringLiteral("REINDEX"))) {
        found << m_db.lastError();
    } else {
        SqliteStatement check = m_db.prepare(QStringLiteral("PRAGMA integrity_check(20)"));
        if (!check.forEachRow([&] { found << check.text(0); }))
            found << m_db.lastError();
    }
    const bool intact = found == QStringList{QStringLiteral("ok")};
    if (intact)
        m_savingStopped.clear();
    if (findings)
        *findings = intact ? QStringList() : found;
    return intact;
}

// Copies the committed state of the store into a new file; edits not yet saved are not in it.
// error must not be null, and an existing target is refused rather than overwritten.
bool ObjectContext::copyStoreTo(const QString &target, QString *error) const
{
    if (!m_db.isOpen()) {
        *error = QCoreApplication::translate("ObjectContext", "The store is not open.");
        return false;
    }
    if (QFileInfo::exists(target)) {
        *error = QCoreApplication::translate("ObjectContext", "“%1” already exists.")
                     .arg(QDir::toNativeSeparators(target));
        return false;
    }
    sqlite3 *copy = nullptr;
    int result = sqlite3_open_v2(QFile::encodeName(target).constData(), &copy,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK) {
        // The backup interface reads through the connection, so it includes pages that are still
        // in the write-ahead log, which a plain copy of the main file would miss.
        sqlite3_backup *backup = sqlite3_backup_init(copy, "main", m_db.handle(), "main");
        if (backup) {
            // With -1 the remaining pages are copied in a single step, which ends with SQLITE_DONE
            // rather than SQLITE_OK.
            result = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (result == SQLITE_DONE)
                result = SQLITE_OK;
        } else {
            result = sqlite3_errcode(copy);
        }
    }
    // The message belongs to the connection, so it is copied before the connection closes. A
    // failed open can still return a handle, which has to be closed as well.
    const QString reason = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(result));
    sqlite3_close_v2(copy);
    if (result != SQLITE_OK) {
        *error = result == SQLITE_FULL
                     ? QCoreApplication::translate("ObjectContext", "The disk is full.")
                     : reason;
        // Removes the partial copy with its side files; left there, it would make the next attempt
        // fail because the target exists.
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(target + QLatin1String(suffix));
        return false;
    }
    return true;
}

// Writes the changed objects in one transaction: either the store takes them together or it stays
// as it was. After a failure the objects keep their flags and their place in m_changed, so a later
// save tries them again. With nothing changed it succeeds without emitting didSave.
bool ObjectContext::save(StoreError *error)
{
    StoreError ignored;
    StoreError &err = error ? *error : ignored;
    err = {};
    if (!m_db.isOpen()) {
        err = saveError(QCoreApplication::translate("ObjectContext", "The store is not open."));
        return false;
    }
    if (savingStopped()) {
        err = saveError(m_savingStopped);
        err.code = StoreErrors::SavingStopped;
        return false;
    }
    // Listeners hear of waiting changes first, so that edits they make in response are part of
    // this save.
    processPendingChanges();
    if (m_changed.isEmpty())
        return true;

    QList<ManagedObject *> objects(m_changed.begin(), m_changed.end());
    // Rows are written by kind and then by id, whatever order m_changed yields them in.
    std::sort(objects.begin(), objects.end(), [](const ManagedObject *a, const ManagedObject *b) {
        return a->kind() != b->kind() ? a->kind() < b->kind() : a->m_id < b->m_id;
    });

    if (!m_db.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        err = failedWrite();
        if ((m_db.lastResult() & 0xff) == SQLITE_CORRUPT)
            emit saveMetDamage();
        return false;
    }
    if (!writeChanges(objects) || !m_db.exec(QStringLiteral("COMMIT"))) {
        err = failedWrite();
        // Read before the rollback, which sets a new last result.
        const bool damaged = (m_db.lastResult() & 0xff) == SQLITE_CORRUPT;
        if (!m_db.exec(QStringLiteral("ROLLBACK")))
            OWLog(QStringLiteral("The failed save could not be rolled back: %1")
                      .arg(m_db.lastError()));
        if (damaged)
            emit saveMetDamage();
        return false;
    }

    // The transaction is committed: only now does the in-memory state follow it.
    for (ManagedObject *object : objects) {
        // A deleted object no longer has a row. If its deletion is undone after this save, the
        // next save therefore inserts it again instead of updating a row that is gone.
        object->m_stored = !object->m_deleted;
        object->m_dirty = object->m_joinDirty = object->m_imageDirty = false;
        const int imageAttribute = object->entity().imageAttribute();
        if (imageAttribute >= 0 && object->m_stored) {
            // An image that exists goes back to the marker, which frees its bytes until readImage
            // fetches them again. A slot without a value stays that way.
            QVariant &slot = object->m_values[size_t(imageAttribute)];
            if (slot.isValid())
                slot = true; // drop the bytes: they are in the store now
        }
        if (object->m_deleted && imageAttribute >= 0 &&
            object->m_values[size_t(imageAttribute)].isValid())
            object->m_imageDirty = true; // an undo of the deletion writes the bytes again
    }
    m_changed.clear();
    for (ManagedObject *object : objects) {
        if (object->m_deleted && object->m_imageDirty)
            m_changed.remove(object); // nothing to write while it stays deleted
    }
    emit didSave();
    return true;
}

// Writes each object's row, image and join rows, or removes them for a deleted one. It runs inside
// the transaction that save began and stops at the first failure, leaving the rollback to save.
bool ObjectContext::writeChanges(const QList<ManagedObject *> &objects)
{
    for (ManagedObject *object : objects) {
        const EntityDescription &entity = object->entity();
        const int imageAttribute = entity.imageAttribute();

        if (object->m_deleted) {
            // Made and deleted between two saves: the store has never heard of it.
            if (!object->m_stored)
                continue;
            if (imageAttribute >= 0 && imageIsInStore(object->m_values[size_t(imageAttribute)])) {
                // An undo of the deletion writes the bytes again, so they are kept.
                const std::optional<QByteArray> bytes = readImage(object, imageAttribute);
                // Failing the save is preferred to deleting a picture that could not be read
                // first, since its undo would have nothing to bring back.
                if (!bytes)
                    return false;
                object->m_values[size_t(imageAttribute)] = *bytes;
            }
            QList<const QString *> statements = {
                &saveStatement(&entity, SaveStatement::Delete, [&] {
                    return QStringLiteral("DELETE FROM %1 WHERE id = ?1").arg(entity.name);
                })};
            if (imageAttribute >= 0)
                statements << &saveStatement(&entity, SaveStatement::DeleteImage, [&] {
                    return QStringLiteral("DELETE FROM %1 WHERE %2 = ?1")
                        .arg(entity.imageTable(), entity.name);
                });
            // Join rows go from either side, whichever owns the join, because a row names both
            // objects by id.
            for (const RelationshipDescription &relationship : entity.relationships) {
                if (relationship.isManyToMany())
                    statements << &saveStatement(&relationship, SaveStatement::DeleteJoins, [&] {
                        return QStringLiteral("DELETE FROM %1 WHERE %2 = ?1")
                            .arg(relationship.joinTable, entity.name);
                    });
            }
            for (const QString *sql : statements) {
                SqliteStatement remove = m_db.prepareCached(*sql);
                remove.bindInt64(1, object->m_id);
                if (!remove.exec())
                    return false;
            }
            continue;
        }

        // Objects that are not stored include new ones and those whose saved deletion was undone;
        // both need a full insert even when no attribute was edited.
        if (!object->m_stored || object->m_dirty) {
            // The two statements number their parameters alike, ?1 for the id and the columns from
            // ?2, so the binding below serves both. With three columns the update sets ?2 to ?4
            // where the id is ?1, and the insert lists ?1 to ?4.
            const QString &sql =
                object->m_stored
                    ? saveStatement(
                          &entity, SaveStatement::Update,
                          [&] {
                              const QStringList columns = StoreSchema::columnNames(entity);
                              QStringList assignments;
                              for (int i = 0; i < columns.size(); ++i)
                                  assignments
                                      << QStringLiteral("%1 = ?%2").arg(columns[i]).arg(i + 2);
                              return QStringLiteral("UPDATE %1 SET %2 WHERE id = ?1")
                                  .arg(entity.name, assignments.join(QStringLiteral(", ")));
                          })
                    : saveStatement(&entity, SaveStatement::Insert, [&] {
                          const QStringList columns = StoreSchema::columnNames(entity);
                          QStringList placeholders;
                          for (int i = 0; i <= columns.size(); ++i)
                              placeholders << QStringLiteral("?%1").arg(i + 1);
                          return QStringLiteral("INSERT INTO %1 (id, %2) VALUES (%3)")
                              .arg(entity.name, columns.join(QStringLiteral(", ")),
                                   placeholders.join(QStringLiteral(", ")));
                      });
            SqliteStatement write = m_db.prepareCached(sql);
            write.bindInt64(1, object->m_id);
            int parameter = 2;
            // Follows the column order of StoreSchema::columnNames, attributes first and links
            // after them. Skipping an image must not advance the parameter, or the values behind
            // it would land in the wrong columns.
            for (int a = 0; a < entity.attributes.size(); ++a) {
                const AttributeType type = entity.attributes[a].type;
                const QVariant &value = object->m_values[size_t(a)];
                if (type == AttributeType::Image)
                    continue;
                if (type == AttributeType::Date && value.isValid())
                    write.bindText(parameter, StoreSchema::dateToText(value.toDateTime()));
                else
                    write.bind(parameter, value);
                ++parameter;
            }
            for (int r = 0; r < entity.relationships.size(); ++r) {
                if (!entity.relationships[r].hasColumn())
                    continue;
                ManagedObject *target = object->m_toOne[size_t(r)];
                if (target)
                    write.bindInt64(parameter, target->m_id);
                else
                    write.bindNull(parameter);
                ++parameter;
            }
            if (!write.exec())
                return false;
        }

        if (imageAttribute >= 0 && (object->m_imageDirty || !object->m_stored)) {
            // Bytes in memory are written; no image removes the row; `true` is already stored.
            const QVariant &value = object->m_values[size_t(imageAttribute)];
            if (!imageIsInStore(value)) {
                SqliteStatement write = m_db.prepareCached(
                    value.isValid()
                        ? saveStatement(&entity, SaveStatement::WriteImage,
                                        [&] {
                                            return QStringLiteral("INSERT OR REPLACE INTO %1 "
                                                                  "(%2, image) VALUES (?1, ?2)")
                                                .arg(entity.imageTable(), entity.name);
                                        })
                        : saveStatement(&entity, SaveStatement::DeleteImage, [&] {
                              return QStringLiteral("DELETE FROM %1 WHERE %2 = ?1")
                                  .arg(entity.imageTable(), entity.name);
                          }));
                write.bindInt64(1, object->m_id);
                if (value.isValid())
                    write.bindBlob(2, value.toByteArray());
                if (!write.exec())
                    return false;
            }
        }

        // An object that is not stored writes its joins without the flag, for after an undone
        // deletion its old join rows are gone.
        if (object->m_joinDirty || !object->m_stored) {
            if (!writeJoins(object))
                return false;
        }
    }
    return true;
}

// Builds each SQL text the first time it is needed and keeps it, so saving 1000 changed items puts
// the item update together once. The key holds the address of an entity or relationship
// description, so those descriptions must stay where they are as long as the context lives.
const QString &ObjectContext::saveStatement(const void *about, SaveStatement purpose,
                                            const std::function<QString()> &make)
{
    const QPair<const void *, int> key(about, int(purpose));
    auto found = m_saveStatements.find(key);
    if (found == m_saveStatements.end())
        found = m_saveStatements.insert(key, make());
    return *found;
}

// Replaces the object's join rows instead of comparing them: the old ones are cleared and the
// present list is written. It covers the relationships whose join this side owns; linkMany has
// marked the owner for that reason.
bool ObjectContext::writeJoins(const ManagedObject *object)
{
    const EntityDescription &entity = object->entity();
    for (int r = 0; r < entity.relationships.size(); ++r) {
        const RelationshipDescription &relationship = entity.relationships[r];
        if (!relationship.isManyToMany() || !relationship.ownsJoin)
            continue;
        // A new object has no rows to clear yet.
        if (object->m_stored) {
            SqliteStatement clear =
                m_db.prepareCached(saveStatement(&relationship, SaveStatement::ClearJoins, [&] {
                    return QStringLiteral("DELETE FROM %1 WHERE %2 = ?1")
                        .arg(relationship.joinTable, entity.name);
                }));
            clear.bindInt64(1, object->m_id);
            if (!clear.exec())
                return false;
        }
        if (object->m_toMany[size_t(r)].isEmpty())
            continue;
        SqliteStatement insert =
            m_db.prepareCached(saveStatement(&relationship, SaveStatement::InsertJoin, [&] {
                return QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3) VALUES (?1, ?2)")
                    .arg(relationship.joinTable, entity.name,
                         entityDescription(relationship.target).name);
            }));
        for (const ManagedObject *target : object->m_toMany[size_t(r)]) {
            // A deleted target has no row for the join to refer to.
            if (target->m_deleted)
                continue;
            // One prepared statement serves the whole list; both ids are bound anew for each
            // target.
            insert.bindInt64(1, object->m_id);
            insert.bindInt64(2, target->m_id);
            if (!insert.exec())
                return false;
        }
    }
    return true;
}
