#pragma once

#include "content/OWImportProgress.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;
class QWidget;

// Shows how an import of version-one data goes, with the counts of rooms and items done and
// a Cancel button, and keeps the application answering while it runs: between two pieces of
// the import it lets the event loop run for a moment. The dialog is application-modal, so
// nothing else can change the store meanwhile.
class OWImportProgressDialog : public OWImportProgress
{
public:
    explicit OWImportProgressDialog(QWidget *parent);
    ~OWImportProgressDialog() override;
    OWImportProgressDialog(const OWImportProgressDialog &) = delete;
    OWImportProgressDialog &operator=(const OWImportProgressDialog &) = delete;

    QProgressDialog *dialog() const;
    // A step before the import, of unknown length (copying the chosen folder).
    void showBusy(const QString &text);

    void importDidProgress(const OWImportCounts &counts) override;
    bool importShouldStop() override;

    static QString textForCounts(const OWImportCounts &counts);

private:
    void letEventsRun(bool now);

    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_sinceEvents;
    bool m_canceled = false;
    bool m_busy = false;
};
