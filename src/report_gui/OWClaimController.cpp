/*
 * Runs a claim from the question to the result: a dialog collects scope, details and the wanted
 * outcome, then the matching export, print or preview is carried out. Both entry points go through
 * the same asking step, which fills in the building's last answers and stores the new ones unless
 * the dialog was cancelled. Exports then need a file path, and giving none ends the run quietly.
 * Exports and completed print attempts end with the finished signal; cancelled dialogs and
 * previews do not send it.
 */
#include "report_gui/OWClaimController.h"

#include "claim/OWClaimReport.h"
#include "claim/OWClaimSpreadsheet.h"
#include "widgets/OWAlerts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>

namespace {

// One hook for the whole process, shared by all controllers and created on first use. Setting an
// empty function brings the real dialog back, since callers test the hook before using it. The
// file chooser below works the same way.
OWClaimController::DialogHook &dialogHook()
{
    static OWClaimController::DialogHook hook;
    return hook;
}

OWClaimController::SaveFileChooser &saveFileChooser()
{
    static OWClaimController::SaveFileChooser chooser;
    return chooser;
}

} // namespace

// The window is the parent of the dialogs and is held weakly: once it is destroyed the pointer
// reads as null, and dialogs open without a parent.
OWClaimController::OWClaimController(QWidget *window, QObject *parent)
    : QObject(parent), m_window(window)
{
}

void OWClaimController::setDialogHook(DialogHook hook)
{
    dialogHook() = std::move(hook);
}

void OWClaimController::setSaveFileChooser(SaveFileChooser chooser)
{
    saveFileChooser() = std::move(chooser);
}

// Returns false when the dialog was cancelled, and then nothing is remembered. The scope is read
// again after the dialog closes, because the user may have switched to another building. Answers
// are stored before a file is chosen, so they are kept even if that step is cancelled.
bool OWClaimController::ask(OWClaimDialog &dialog)
{
    dialog.setDetails(OWClaimDetails::rememberedFor(dialog.scope().building));
    if (dialogHook())
        dialogHook()(dialog);
    else
        dialog.exec();
    if (dialog.outcome() == OWClaimDialog::Cancelled)
        return false;
    dialog.details().rememberFor(dialog.scope().building);
    return true;
}

QString OWClaimController::chooseFile(const QString &suggested, const QString &filter) const
{
    if (saveFileChooser())
        return saveFileChooser()(suggested, filter);
    return QFileDialog::getSaveFileName(m_window, tr("Export"), suggested, filter);
}

QString OWClaimController::suggestedName(const OWClaimScope &scope, const QString &suffix) const
{
    // Slashes, backslashes and colons would be read as folders or drives, or be refused in a file
    // name. The title "A/B: C" therefore becomes "Claim – A-B- C", and the suffix, which brings
    // its own dot, is added last.
    QString name = tr("Claim – %1").arg(scope.title);
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            c = QLatin1Char('-');
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(name + suffix);
}

void OWClaimController::showFailure(const QString &message, const QString &reason) const
{
    OWAlerts::current().runAlert(
        {.message = message, .informativeText = reason, .buttons = {tr("OK")}, .critical = true});
}

void OWClaimController::runClaimReport(const QList<OWClaimDialog::Choice> &choices, int chosen)
{
    // The dialog clamps the chosen index to the list, which needs at least one choice.
    if (choices.isEmpty())
        return;
    OWClaimDialog dialog(OWClaimDialog::Report, choices, chosen, m_window);
    if (!ask(dialog))
        return;
    const OWClaimScope scope = dialog.scope();
    const OWClaimDetails details = dialog.details();
    switch (dialog.outcome()) {
    case OWClaimDialog::ExportPdf: {
        QString path =
            chooseFile(suggestedName(scope, QStringLiteral(".pdf")), tr("PDF Documents (*.pdf)"));
        if (path.isEmpty())
            return;
        // A name typed without the extension gets it: "claim" becomes "claim.pdf", while
        // "claim.PDF" is left alone.
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        exportPdf(scope, details, path);
        break;
    }
    case OWClaimDialog::Print:
        print(scope, details);
        break;
    case OWClaimDialog::Preview:
        preview(scope, details);
        break;
    // Cancelled has already returned above, and a Report dialog has no spreadsheet button.
    default:
        break;
    }
}

void OWClaimController::runClaimSpreadsheet(const QList<OWClaimDialog::Choice> &choices, int chosen)
{
    if (choices.isEmpty())
        return;
    OWClaimDialog dialog(OWClaimDialog::Spreadsheet, choices, chosen, m_window);
    if (!ask(dialog))
        return;
    QString path = chooseFile(suggestedName(dialog.scope(), QStringLiteral(".xlsx")),
                              tr("Excel Workbooks (*.xlsx)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    exportSpreadsheet(dialog.scope(), dialog.details(), path);
}

bool OWClaimController::exportPdf(const OWClaimScope &scope, const OWClaimDetails &details,
                                  const QString &path)
{
    OWClaimReport report(scope, details);
    // A range of 0 to 0 shows a busy bar until the first callback brings the number of pages.
    QProgressDialog progress(tr("Writing the claim report…"), tr("Cancel"), 0, 0, m_window);
    progress.setObjectName(QStringLiteral("claimProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QString error;
    // Called by the writer as it goes. The maximum is set before the value so that the value lies
    // within the range, and events are processed so that a click on Cancel is noticed while
    // writePdf holds this thread. The answer turns false once the user has cancelled.
    const bool written = report.writePdf(path, &error, [&progress](int done, int pages) {
        progress.setMaximum(pages);
        progress.setValue(done);
        progress.setLabelText(tr("Writing page %1 of %2…").arg(done).arg(pages));
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
    // A failure without an error text opens no alert; callers learn of it from the signal and the
    // result.
    if (!written && !error.isEmpty())
        showFailure(tr("The claim report could not be exported as PDF."), error);
    emit finished(written, path);
    return written;
}

bool OWClaimController::exportSpreadsheet(const OWClaimScope &scope, const OWClaimDetails &details,
                                          const QString &path)
{
    QString error;
    // Override cursors form a stack, so each one set must be restored. This happens before the
    // alert, which would otherwise appear under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = OWClaimSpreadsheet::write(scope, details, path, &error);
    QApplication::restoreOverrideCursor();
    if (!written)
        showFailure(tr("The claim spreadsheet could not be exported."), error);
    emit finished(written, path);
    return written;
}

void OWClaimController::print(const OWClaimScope &scope, const OWClaimDetails &details)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(OWClaimReport::defaultPageLayout());
    printer.setDocName(tr("Claim Report"));
    QPrintDialog dialog(&printer, m_window);
    dialog.setWindowTitle(tr("Print Claim Report"));
    // The dialog writes the user's choices into this same printer, which the report then prints
    // to.
    if (dialog.exec() != QDialog::Accepted)
        return;
    OWClaimReport report(scope, details);
    QString error;
    const bool printed = report.print(&printer, &error);
    if (!printed && !error.isEmpty())
        showFailure(tr("The claim report could not be printed."), error);
    // The path is empty because no file of ours was written.
    emit finished(printed, QString());
}

void OWClaimController::preview(const OWClaimScope &scope, const OWClaimDetails &details)
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageLayout(OWClaimReport::defaultPageLayout());
    printer.setDocName(tr("Claim Report"));
    QPrintPreviewDialog dialog(&printer, m_window);
    dialog.setObjectName(QStringLiteral("claimPrintPreview"));
    dialog.setWindowTitle(tr("Claim Report"));
    dialog.resize(900, 900);
    // The preview asks for painting when it opens and again when its page settings change, so a
    // fresh report is built each time. Capturing by reference works because exec() returns only
    // after the preview closes, while scope and details are still alive.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
        OWClaimReport report(scope, details);
        QString error;
        report.print(target, &error);
    });
    dialog.exec();
}
