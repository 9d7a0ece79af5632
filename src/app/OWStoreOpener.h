#pragma once

#include <QObject>
#include <QString>

#include <memory>

class ObjectContext;
struct StoreError;
class OWSingleInstance;

// Opens the inventory for this process: makes the folder that holds the store, takes the store
// for this process or hands the launch over to the process that has it, and opens the store.
// Whatever stops it is presented to the user.
class OWStoreOpener : public QObject
{
    Q_OBJECT

public:
    explicit OWStoreOpener(QObject *parent);
    ~OWStoreOpener() override;

    // Opens the store; null when it cannot be opened (the reason has been presented) or
    // belongs to another process.
    std::unique_ptr<ObjectContext> open();
    // Takes the store for this process, or hands the launch over to the process that has it.
    bool claim(const QString &storeFile);
    // The store belongs to another running process: this launch ends without a word more.
    bool claimedElsewhere() const { return m_claimedElsewhere; }
    // ... and that process was asked to come to the front.
    bool handedOver() const { return m_handedOver; }
    // The process that had the store before ended without closing it (a crash or a kill).
    bool lastRunEndedUncleanly() const;

signals:
    // A second launch on this store asks this one to come to the front.
    void activationRequested();

private:
    // A restore that died during its swap is finished or undone, and the user is told.
    void finishInterruptedRestore();
    // The store cannot be read (`error`): offers to restore a backup in its place. True when
    // the open is to be tried again.
    bool restoreInPlaceOf(const StoreError &error);

    std::unique_ptr<OWSingleInstance> m_singleInstance;
    bool m_claimedElsewhere = false;
    bool m_handedOver = false;
};
