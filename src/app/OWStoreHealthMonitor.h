#pragma once

#include "model/OWStoreIntegrityCheck.h"

#include <QObject>
#include <QPointer>

class ObjectContext;

// Looks for damage in the open store once the window shows, in the background. When the
// file turns out damaged, saving stops at once (nothing more is written into it), the user is
// told plainly and chooses between working on read-only and quitting.
class OWStoreHealthMonitor : public QObject
{
    Q_OBJECT

public:
    explicit OWStoreHealthMonitor(QObject *parent = nullptr);

    // Starts the check of the context's store file; once per open store.
    void checkInBackground(ObjectContext *context);
    bool isChecking() const { return m_check.isRunning(); }

    // The alert's buttons, in order.
    enum Choice
    {
        KeepWorkingReadOnly,
        Quit
    };

signals:
    // The user chose to quit after damage was found; nothing is left to save.
    void quitRequested();

private:
    void checkFinished(const OWStoreIntegrityCheck::Result &result);

    OWStoreIntegrityCheck m_check;
    QPointer<ObjectContext> m_context;
};
