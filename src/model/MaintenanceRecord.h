#pragma once

#include "model/ManagedObject.h"

class Attachment;
class MaintenanceTask;
class ObjectContext;

// One entry of a task's history: when it was done, what it cost, a note, and optionally a file
// such as the invoice (an attachment of the task's item).
class MaintenanceRecord : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::MaintenanceRecord;
    enum Attribute
    {
        Date,
        Cost,
        Note,
        Uid
    };
    enum Relationship
    {
        ForTask,
        Invoice
    };

    MaintenanceRecord() : ManagedObject(Kind) {}

    QDateTime date() const { return ManagedObject::date(Date); }
    void setDate(const QDateTime &v) { setValue(Date, v); }
    bool hasCost() const { return has(Cost); }
    double cost() const { return real(Cost); }
    void setCost(double v) { setValue(Cost, v); }
    QString note() const { return text(Note); }
    void setNote(const QString &v) { setValue(Note, v); }
    QString uid() const { return text(Uid); }
    void setUid(const QString &v) { setValue(Uid, v); }

    MaintenanceTask *forTask() const;
    void setForTask(MaintenanceTask *task);
    // The file kept with the entry; none when it has none or it was deleted.
    Attachment *invoice() const;
    void setInvoice(Attachment *attachment);
};
