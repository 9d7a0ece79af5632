#pragma once

#include "report_gui/OWClaimDialog.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// The claim report and the claim spreadsheet from the main window: asks what the claim is
// about and its details (OWClaimDialog, remembered per building), then exports, prints or
// previews the report, or exports the spreadsheet. Failures are told through OWAlerts.
class OWClaimController : public QObject
{
    Q_OBJECT

public:
    OWClaimController(QWidget *window, QObject *parent);

    // The dialog offers the choices, the one at `chosen` first.
    void runClaimReport(const QList<OWClaimDialog::Choice> &choices, int chosen);
    void runClaimSpreadsheet(const QList<OWClaimDialog::Choice> &choices, int chosen);

    // Tests answer the dialog and the file chooser here: the dialog is shown to the hook, which
    // fills it and ends it; the chooser answers the file for a suggested name and a filter.
    using DialogHook = std::function<void(OWClaimDialog &)>;
    static void setDialogHook(DialogHook hook);
    using SaveFileChooser = std::function<QString(const QString &suggested, const QString &filter)>;
    static void setSaveFileChooser(SaveFileChooser chooser);

    // The work itself, once the answers are known; each answers whether it was done.
    bool exportPdf(const OWClaimScope &scope, const OWClaimDetails &details, const QString &path);
    bool exportSpreadsheet(const OWClaimScope &scope, const OWClaimDetails &details,
                           const QString &path);

signals:
    void finished(bool done, const QString &path);

private:
    bool ask(OWClaimDialog &dialog);
    QString chooseFile(const QString &suggested, const QString &filter) const;
    QString suggestedName(const OWClaimScope &scope, const QString &suffix) const;
    void print(const OWClaimScope &scope, const OWClaimDetails &details);
    void preview(const OWClaimScope &scope, const OWClaimDetails &details);
    void showFailure(const QString &message, const QString &reason) const;

    QPointer<QWidget> m_window;
};
