#pragma once

#include "model/ManagedObject.h"
#include "model/ObjectSelection.h"
#include "model/SqliteDatabase.h"
#include "model/StoreError.h"
#include "model/TextColumnIndex.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ContextUndoCommand;
struct ContextChange;

// The one object context of the process over one SQLite store file.
//
// Every stored row is loaded as one object owned by the context. Fetches answer from the
// context's current state, unsaved insertions, changes and deletions included. `save` writes
// what changed in one transaction; when it fails, nothing is written and every change stays
// pending. Each change registers its inverse with the undo stack; the changes made during one
// turn of the event loop form one undo step.
class ObjectContext : public QObject
{
    Q_OBJECT

public:
    // Opens (creating when missing) and migrates the store at `path`. On failure returns
    // nothing and fills `error`; the file is left as it was.
    static std::unique_ptr<ObjectContext> open(const QString &path, StoreError *error);
    ~ObjectContext() override;

    QString storePath() const { return m_path; }
    // False once the store has been closed; fetches then fail and saves report an error.
    bool isOpen() const { return m_db.isOpen(); }
    void close();

    // The ISO 4217 code of the currency the store's amounts are in ("USD"). A store records it
    // once: one that has none yet (new, or written by an older version) takes the locale's
    // when it is opened. Amounts are formatted in it (OWFormatting) while the store is open.
    QString currencyCode() const { return m_currencyCode; }
    // Records another currency at once, in a transaction of its own, outside undo. The amounts
    // stay as they are. False with `error` set when the code is not a currency or the store
    // could not be written; nothing changes then.
    [[nodiscard]] bool setCurrencyCode(const QString &code, StoreError *error = nullptr);

    template <class T> T *insertNewObject() { return static_cast<T *>(insertNewObject(T::Kind)); }
    ManagedObject *insertNewObject(EntityKind kind);
    // Label codes: every new item and room gets one that no object of this store ever had.
    // The codes given are remembered in the store, so that a code is never given twice.
    bool isLabelCodeIssued(const QString &code) const { return m_issuedLabelCodes.contains(code); }
    // Gives an item or room `code` (a normalized label code) when the store never gave it;
    // answers whether it did. Used to keep the codes of items brought in from a file.
    bool claimLabelCode(ManagedObject *object, const QString &code);
    // The attribute holding the label code of a kind, or -1 for kinds without one.
    static int labelCodeAttribute(EntityKind kind);

    // Deletes the object, applying the delete rules of its relationships. The object stays
    // readable (its own to-one relationships included) but no fetch returns it.
    void deleteObject(ManagedObject *object);

    enum class Order
    {
        Store,
        ByName
    };
    // Every live object of T that satisfies `predicate`, in store order or by name (plain
    // case-sensitive comparison). Returns nothing when the context is not open.
    template <class T>
    std::optional<QList<T *>> fetch(const std::function<bool(const T *)> &predicate = {},
                                    Order order = Order::Store) const
    {
        if (!isOpen())
            return std::nullopt;
        QList<T *> result;
        for (ManagedObject *object : m_objects[size_t(T::Kind)]) {
            if (object->isDeleted())
                continue;
            T *typed = static_cast<T *>(object);
            if (!predicate || predicate(typed))
                result.append(typed);
        }
        if (order == Order::ByName)
            sortByName(result);
        return result;
    }

    // Every object of T the context holds, in store order, deleted ones included: undo or
    // redo can bring those back while the context lives.
    template <class T> QList<T *> objectsIncludingDeleted() const
    {
        QList<T *> result;
        for (ManagedObject *object : m_objects[size_t(T::Kind)])
            result.append(static_cast<T *>(object));
        return result;
    }

    // Sorts by name, ascending, with the plain case-sensitive comparison; equal names keep
    // their store order. Uses the kind's name column, so it stays fast for long lists.
    template <class T> void sortByName(QList<T *> &objects) const
    {
        const std::vector<qint32> &ranks = nameRanks(T::Kind);
        std::sort(objects.begin(), objects.end(), [&ranks](const T *a, const T *b) {
            return ranks[size_t(a->slot())] < ranks[size_t(b->slot())];
        });
    }

    // Text searches over the kinds' text columns: "contains", case- and diacritic-sensitive
    // unless asked to fold both away.
    using Matching = TextColumnIndex::Matching;
    ObjectSelection emptySelection(EntityKind kind) const;
    // Adds to `into` the live objects any of whose `attributes` contains `text`, looking only
    // at objects in `within` when given. Adds nothing when the context is not open.
    void selectContaining(ObjectSelection &into, const QList<int> &attributes, QStringView text,
                          const ObjectSelection *within = nullptr,
                          Matching matching = Matching::Exact) const;
    // The live objects of a selection, in store order or by name.
    template <class T>
    QList<T *> objectsInSelection(const ObjectSelection &selection,
                                  Order order = Order::Store) const
    {
        QList<T *> result;
        const auto &objects = m_objects[size_t(T::Kind)];
        const auto &live = m_live[size_t(T::Kind)];
        const auto &flags = selection.flags();
        const size_t count = std::min(flags.size(), objects.size());
        if (order == Order::ByName) {
            for (qint32 slot : nameOrder(T::Kind)) {
                if (size_t(slot) < count && flags[size_t(slot)] && live[size_t(slot)])
                    result.append(static_cast<T *>(objects[size_t(slot)]));
            }
        } else {
            for (size_t slot = 0; slot < count; ++slot) {
                if (flags[slot] && live[slot])
                    result.append(static_cast<T *>(objects[slot]));
            }
        }
        return result;
    }
    template <class T>
    std::optional<QList<T *>> fetchContaining(const QList<int> &attributes, QStringView text,
                                              Order order = Order::Store,
                                              Matching matching = Matching::Exact) const
    {
        if (!isOpen())
            return std::nullopt;
        ObjectSelection selection = emptySelection(T::Kind);
        selectContaining(selection, attributes, text, nullptr, matching);
        return objectsInSelection<T>(selection, order);
    }

    bool hasChanges() const { return !m_changed.isEmpty(); }
    // Grows with every change made to any object; equal counts mean nothing changed between.
    quint64 changeCount() const { return m_changeCount; }
    [[nodiscard]] bool save(StoreError *error = nullptr);
    // Stops every later save, which then fails with `reason` (code SavingStopped): the file
    // was found damaged, and nothing more may be written into it. Changes stay in memory.
    void stopSaving(const QString &reason);
    bool savingStopped() const { return !m_savingStopped.isEmpty(); }
    // Rebuilds every index of the store from its tables (REINDEX), then checks the whole file
    // (integrity_check). When it is intact, saving resumes and true is answered: what is
    // pending can be saved. Otherwise `findings` says what is still wrong, and saving stays
    // as it was.
    [[nodiscard]] bool repairIndexes(QStringList *findings);
    // Writes a page-for-page copy of the store as it is now (damage included, since nothing is
    // read through its tables) to the new file `target`, so that a repair can be undone and
    // nothing of the original is lost. False, with the reason in `error`, when it cannot.
    [[nodiscard]] bool copyStoreTo(const QString &target, QString *error) const;
    // Ends the undo step in progress; editors have nothing else pending in this design.
    [[nodiscard]] bool commitEditing();

    QUndoStack *undoManager() { return &m_undoStack; }
    // Names the undo step in progress after the user's action ("Rename Item"), so that the
    // Edit menu reads "Undo Rename Item"; the step opens now if none is open. The one place
    // where undo steps open, so every step can carry its action's name.
    void setUndoActionName(const QString &name);
    void endUndoGrouping();
    void undo();
    void redo();
    // Announces the changes made since the last announcement (objectsDidChange) now instead
    // of at the end of the current event. Saving does this first.
    void processPendingChanges();

    // Image bytes of an image attribute: pending bytes, or read from the store.
    QByteArray imageData(const ManagedObject *object, int attribute) const;

    // Used by ManagedObject's setters.
    void setValue(ManagedObject *object, int attribute, const QVariant &value);
    void setRelatedObject(ManagedObject *object, int relationship, ManagedObject *target);
    void addRelatedObject(ManagedObject *object, int relationship, ManagedObject *target);
    void removeRelatedObject(ManagedObject *object, int relationship, ManagedObject *target);

signals:
    // Objects were inserted, changed or deleted (also by undo and redo); sent once for the
    // changes of one event, or earlier by processPendingChanges.
    void objectsDidChange();
    void didSave();
    // A save failed because SQLite found the file damaged ("database disk image is
    // malformed"); the changes stay pending. Sent once for each such failure.
    void saveMetDamage();
    // The store's currency changed: every amount shown reads differently now.
    void currencyDidChange();

private:
    friend class ContextUndoCommand;

    explicit ObjectContext(const QString &path);
    [[nodiscard]] bool load(StoreError *error);
    // Reads the store's currency, recording the locale's when it has none yet.
    void loadCurrency();
    [[nodiscard]] bool writeSetting(const QString &name, const QString &value, StoreError *error);
    void registerLoaded(std::unique_ptr<ManagedObject> object);
    void addSlot(ManagedObject *object);
    void ensureColumn(EntityKind kind, int attribute) const;
    const std::vector<qint32> &nameOrder(EntityKind kind) const;
    const std::vector<qint32> &nameRanks(EntityKind kind) const;
    void record(ContextChange change);
    void openUndoGroup();
    void markChanged(ManagedObject *object);
    void apply(const ContextChange &change, bool forward);
    void setDeletedFlag(ManagedObject *object, bool deleted);
    void detachFromInverses(ManagedObject *object);
    void attachToInverses(ManagedObject *object);
    void linkToOne(ManagedObject *object, int relationship, ManagedObject *target);
    void linkMany(ManagedObject *object, int relationship, ManagedObject *target, bool add);
    [[nodiscard]] bool writeChanges(const QList<ManagedObject *> &objects);
    [[nodiscard]] bool writeJoins(const ManagedObject *object);
    // The text of a statement that saving runs for each object, made by `make` the first time
    // it is asked for with `about` (an entity or relationship description) and `purpose`.
    enum class SaveStatement
    {
        Insert,
        Update,
        Delete,
        DeleteImage,
        WriteImage,
        DeleteJoins,
        ClearJoins,
        InsertJoin
    };
    const QString &saveStatement(const void *about, SaveStatement purpose,
                                 const std::function<QString()> &make);
    // Image bytes from memory or the store; nothing when the store cannot be read.
    std::optional<QByteArray> readImage(const ManagedObject *object, int attribute) const;
    StoreError saveError(const QString &reason) const;
    // The error of the write that just failed; a folder that cannot be written is named.
    StoreError failedWrite() const;

    QString m_path;
    SqliteDatabase m_db;
    std::vector<std::unique_ptr<ManagedObject>> m_owned;
    std::vector<std::vector<ManagedObject *>> m_objects;       // by kind, in store order
    std::vector<qint64> m_nextId;                              // by kind
    std::vector<std::vector<char>> m_live;                     // by kind and slot: not deleted
    mutable std::vector<TextColumnIndex> m_textColumns;        // by kind
    QHash<QPair<const void *, int>, QString> m_saveStatements; // see saveStatement()
    QSet<ManagedObject *> m_changed;
    QUndoStack m_undoStack;
    std::unique_ptr<ContextUndoCommand> m_openGroup;
    bool m_registeringUndo = true;
    bool m_changeAnnounced = false;
    quint64 m_changeCount = 0;
    QString m_savingStopped; // why saving stopped; empty while saves are allowed
    QString m_currencyCode;
    QSet<QString> m_issuedLabelCodes; // stored, and given in this session
};
