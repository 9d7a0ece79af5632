/*
 * Shows a report and runs its printing, preview and PDF export. An export or print job is created
 * and begun, then startProgress starts a timer whose step() does a few pages per turn of the event
 * loop, until finishExport or finishPrint closes the job and emits the result. The job pointers
 * double as the busy state, which blocks new jobs and new contents. The preview is different: it
 * draws all its pages inside one signal handler, with a job of its own.
 */
#include "report_gui/OWReportWindow.h"

#include "report/OWReportPdfExport.h"
#include "report/OWReportPrintJob.h"
#include "report_gui/OWPrintableReportView.h"
#include "report_gui/OWReportViewDelegate.h"
#include "widgets/OWAlerts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>

namespace {

// The printer's page range, when the print dialog asked for one.
void takePageRange(OWReportPrintJob &job, const QPrinter &printer)
{
    // A range of 3 to 5 is passed on as it is. With another choice, or a first page of 0, which is
    // how QPrinter says that no range was set, the job keeps its own default.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        job.setPageRange(printer.fromPage(), printer.toPage());
}

OWReportWindow::SaveFileChooser &saveFileChooser()
{
    // Shared by all report windows and made on first use, so it can be set before a window exists.
    // While it is empty, askForSaveFile opens the system's file dialog.
    static OWReportWindow::SaveFileChooser chooser;
    return chooser;
}

QString askForSaveFile(QWidget *parent, const QString &suggested)
{
    if (saveFileChooser())
        return saveFileChooser()(parent, suggested);
    return QFileDialog::getSaveFileName(parent, OWReportWindow::tr("Export as PDF"), suggested,
                                        OWReportWindow::tr("PDF Documents (*.pdf)"));
}

constexpr int kStepBudgetMs = 40; // pages written per turn of the event loop, at most this long
constexpr qsizetype kFullResolutionPreviewRows = 400;

} // namespace

OWReportWindow::OWReportWindow(QWidget *parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("reportWindow"));
    setWindowTitle(tr("Report"));
    resize(720, 800);
    m_reportTable = new OWPrintableReportView(this);
    setCentralWidget(m_reportTable);
    m_reportViewer = new OWReportViewDelegate(this);
    m_reportViewer->setReportTable(m_reportTable);
    m_stepTimer = new QTimer(this);
    // With an interval of 0 the timer fires on each turn of the event loop, once the waiting
    // events are handled. It does not run until startProgress starts it.
    m_stepTimer->setInterval(0);
    connect(m_stepTimer, &QTimer::timeout, this, &OWReportWindow::step);
    buildActions();
    updateActions();
}

OWReportWindow::~OWReportWindow()
{
    m_stepTimer->stop();
    // The job goes before the printer it was set up on. Left to the members' own destruction,
    // which runs in reverse order of declaration, m_printer would be freed first.
    m_printJob.reset();
    m_export.reset();
}

void OWReportWindow::setSaveFileChooser(SaveFileChooser chooser)
{
    saveFileChooser() = std::move(chooser);
}

void OWReportWindow::buildActions()
{
    m_printAction =
        new QAction(QIcon::fromTheme(QStringLiteral("document-print")), tr("&Print…"), this);
    m_printAction->setObjectName(QStringLiteral("printAction"));
    m_printAction->setShortcut(QKeySequence::Print);
    // The lambda drops the checked flag of triggered, which does not fit the QObject parameter of
    // print.
    connect(m_printAction, &QAction::triggered, this, [this] { print(this); });

    m_printPreviewAction = new QAction(QIcon::fromTheme(QStringLiteral("document-print-preview")),
                                       tr("Print Pre&view"), this);
    m_printPreviewAction->setObjectName(QStringLiteral("printPreviewAction"));
    connect(m_printPreviewAction, &QAction::triggered, this, [this] { printPreview(this); });

    m_exportPdfAction = new QAction(QIcon::fromTheme(QStringLiteral("document-save-as")),
                                    tr("&Export as PDF…"), this);
    m_exportPdfAction->setObjectName(QStringLiteral("exportPdfAction"));
    m_exportPdfAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    connect(m_exportPdfAction, &QAction::triggered, this, [this] { exportPdf(this); });

    auto *close = new QAction(tr("&Close"), this);
    close->setObjectName(QStringLiteral("closeReportAction"));
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(m_printAction);
    file->addAction(m_printPreviewAction);
    file->addAction(m_exportPdfAction);
    file->addSeparator();
    file->addAction(close);

    QToolBar *toolBar = addToolBar(tr("Report"));
    toolBar->setObjectName(QStringLiteral("reportToolBar"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addAction(m_printAction);
    toolBar->addAction(m_printPreviewAction);
    toolBar->addAction(m_exportPdfAction);
}

void OWReportWindow::updateActions()
{
    const bool enabled = !isBusy();
    m_printAction->setEnabled(enabled);
    m_printPreviewAction->setEnabled(enabled);
    m_exportPdfAction->setEnabled(enabled);
}

void OWReportWindow::showContents(const OWReportContents &contents)
{
    // A running job works on the table, so its rows must not be replaced before the job ends.
    if (isBusy())
        return;
    m_contents = contents;
    const QString title = contents.title.isEmpty() ? tr("Report") : contents.title;
    // The two-argument arg fills both places in one pass, so a building name that itself contains
    // %2 is left alone. Building "Home" and title "Kitchen" give "Home – Kitchen".
    setWindowTitle(
        contents.buildingName.isEmpty() ? title : tr("%1 – %2").arg(contents.buildingName, title));
    m_reportViewer->loadReportWithDataSource(contents.rows);
}

bool OWReportWindow::isBusy() const
{
    // Each pointer is set when its job is created and emptied at the start of finishExport or
    // finishPrint, or when begin fails.
    return m_export || m_printJob;
}

OWReportPageDecoration OWReportWindow::decoration() const
{
    // The time is read once when a job is created, so all its pages carry the same one.
    return {.buildingName = m_contents.buildingName,
            .title = m_contents.title.isEmpty() ? tr("Report") : m_contents.title,
            .printedAt = QDateTime::currentDateTime()};
}

QString OWReportWindow::suggestedFileName() const
{
    QString name = m_contents.title.isEmpty() ? tr("Report") : m_contents.title;
    if (!m_contents.buildingName.isEmpty())
        name = m_contents.buildingName + QStringLiteral(" – ") + name;
    // Characters that name folders or are refused by common file systems.
    name.replace(QStringLiteral(": "), QStringLiteral(" - "));
    // A colon followed by a space is already " - " here. "Rooms: Attic/Loft" has become "Rooms -
    // Attic/Loft" and now ends as "Rooms - Attic-Loft"; in the other order it would read "Rooms-
    // Attic-Loft".
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            c = QLatin1Char('-');
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void OWReportWindow::exportPdf(QObject *)
{
    if (isBusy())
        return;
    QString path = askForSaveFile(this, suggestedFileName());
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    exportPdfToFile(path);
}

void OWReportWindow::exportPdfToFile(const QString &path)
{
    // Checked again although exportPdf did so, because this can be called directly and because
    // events are handled while the file dialog is open.
    if (isBusy())
        return;
    m_export = std::make_unique<OWReportPdfExport>(*m_reportTable, decoration(), path);
    m_exportPath = path;
    QString error;
    if (!m_export->begin(&error)) {
        // Neither the timer nor the progress dialog has started yet, so dropping the job is all
        // the cleanup. It is done before the alert and the signal, so that isBusy is already false
        // for whoever handles them.
        m_export.reset();
        showFailure(tr("The report could not be exported as PDF."), error);
        emit exportFinished(false, path);
        return;
    }
    m_progressLabel = tr("Exporting page %1 of %2…");
    // The page count is taken only after begin has succeeded.
    startProgress(m_export->pageCount());
}

void OWReportWindow::print(QObject *)
{
    if (isBusy())
        return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(OWReportPdfExport::defaultPageLayout());
    printer->setDocName(decoration().title);
    QPrintDialog dialog(printer.get(), this);
    dialog.setWindowTitle(tr("Print Report"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The printer must outlive this function, since the pages are printed later from the timer.
    // Moving the pointer leaves the QPrinter where it is, so the dialog's pointer to it stays
    // valid.
    m_printer = std::move(printer);
    printOnPrinter(m_printer.get());
}

void OWReportWindow::printOnPrinter(QPrinter *printer)
{
    if (isBusy())
        return;
    // The job does not take over the printer. A caller that passes its own must keep it alive
    // until printFinished.
    m_printJob = std::make_unique<OWReportPrintJob>(*m_reportTable, decoration());
    takePageRange(*m_printJob, *printer);
    QString error;
    if (!m_printJob->begin(printer, &error)) {
        m_printJob.reset();
        m_printer.reset();
        showFailure(tr("The report could not be printed."), error);
        emit printFinished(false);
        return;
    }
    m_progressLabel = tr("Printing page %1 of %2…");
    startProgress(m_printJob->pagesToPrint());
}

void OWReportWindow::printPreview(QObject *)
{
    if (isBusy())
        return;
    // The preview keeps every page it draws as a picture, photos included: a long report is
    // previewed at the screen's resolution so that it fits in memory.
    QPrinter printer(m_reportTable->numberOfRows() > kFullResolutionPreviewRows
                         ? QPrinter::ScreenResolution
                         : QPrinter::HighResolution);
    printer.setPageLayout(OWReportPdfExport::defaultPageLayout());
    printer.setDocName(decoration().title);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("reportPrintPreview"));
    dialog.setWindowTitle(tr("Print Preview"));
    dialog.resize(900, 900);
    // Sent from within exec, and again whenever the preview has to be rebuilt, for instance after
    // a change of page layout; each run therefore starts a fresh job. The captured dialog outlives
    // all of them because exec returns only when it is closed.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, &dialog](QPrinter *target) {
        // The preview draws every page at once; a long report shows its progress and can
        // stop early, previewing the pages drawn so far.
        OWReportPrintJob job(*m_reportTable, decoration());
        takePageRange(job, *target);
        QString error;
        if (!job.begin(target, &error))
            return;
        QProgressDialog progress(tr("Preparing page 1 of %1…").arg(job.pagesToPrint()),
                                 tr("Cancel"), 0, int(job.pagesToPrint()), &dialog);
        progress.setObjectName(QStringLiteral("reportPreviewProgress"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        progress.setMinimumWidth(320);
        while (!job.isDone() && !progress.wasCanceled() && job.printNextPage()) {
            // Names the page about to be drawn: after 3 of 10 it says 4, and after the last one
            // std::min keeps it at 10 instead of 11.
            progress.setLabelText(tr("Preparing page %1 of %2…")
                                      .arg(std::min(job.pagesPrinted() + 1, job.pagesToPrint()))
                                      .arg(job.pagesToPrint()));
            // For a modal dialog setValue also handles waiting events, and that is how a click on
            // Cancel gets through during this loop.
            progress.setValue(int(job.pagesPrinted()));
        }
        job.end();
        m_reportTable->viewport()->update();
    });
    dialog.exec();
}

void OWReportWindow::startProgress(qsizetype pages)
{
    // A cancel left over from the job before would end this one at its first step.
    m_cancelRequested = false;
    // The job already exists, so this disables the three actions.
    updateActions();
    m_progress =
        new QProgressDialog(m_progressLabel.arg(1).arg(pages), tr("Cancel"), 0, int(pages), this);
    m_progress->setMinimumWidth(320);
    m_progress->setObjectName(QStringLiteral("reportProgress"));
    m_progress->setWindowTitle(windowTitle());
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->setMinimumDuration(500);
    // By default the dialog resets and hides itself on reaching the maximum. Here it has to stay
    // until stopProgress, since the job still has to be closed after its last page.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setValue(0);
    // Only notes the wish. The signal can arrive from setValue in the middle of step(), where
    // ending the job at once would delete it while it is in use.
    connect(m_progress, &QProgressDialog::canceled, this, [this] { m_cancelRequested = true; });
    m_stepTimer->start();
}

void OWReportWindow::step()
{
    if (m_cancelRequested) {
        if (m_export)
            finishExport(true);
        else
            finishPrint(true);
        return;
    }
    QElapsedTimer budget;
    budget.start();
    if (m_export) {
        // The time is checked between pages, so a page once begun is always completed. With pages
        // of 15 ms, three start at 0, 15 and 30 ms and the turn ends at about 45 ms; a single slow
        // page can take longer than the whole budget.
        while (!m_export->isDone() && budget.elapsed() < kStepBudgetMs) {
            if (!m_export->writeNextPage())
                break;
        }
        showProgress(m_export->pagesWritten(), m_export->pageCount());
        // When the budget is used up, the next timer turn goes on from here. Time left over with
        // pages still to do means that a page failed, and finishExport then gets the outcome from
        // the job.
        if (m_export->isDone() || budget.elapsed() < kStepBudgetMs)
            finishExport(false);
    } else if (m_printJob) {
        while (!m_printJob->isDone() && budget.elapsed() < kStepBudgetMs) {
            if (!m_printJob->printNextPage())
                break;
        }
        showProgress(m_printJob->pagesPrinted(), m_printJob->pagesToPrint());
        if (m_printJob->isDone() || budget.elapsed() < kStepBudgetMs)
            finishPrint(false);
    } else {
        stopProgress();
    }
}

void OWReportWindow::showProgress(qsizetype done, qsizetype pages)
{
    if (!m_progress)
        return;
    // m_progressLabel keeps its %1 and %2 and is filled anew each time; std::min stops the number
    // at the last page when all are done.
    m_progress->setLabelText(m_progressLabel.arg(std::min(done + 1, pages)).arg(pages));
    m_progress->setValue(int(done));
}

void OWReportWindow::stopProgress()
{
    m_stepTimer->stop();
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
        m_progress = nullptr;
    }
}

void OWReportWindow::finishExport(bool cancelled)
{
    // The timer must stop first: a failure alert below handles events while it is open, and step()
    // would otherwise run again in the meantime.
    stopProgress();
    // Taking the job out of the member makes isBusy false from here on, so updateActions below
    // enables the actions again.
    std::unique_ptr<OWReportPdfExport> job = std::move(m_export);
    bool written = false;
    if (cancelled) {
        job->cancel();
    } else {
        QString error;
        written = job->finish(&error);
        if (!written)
            showFailure(tr("The report could not be exported as PDF."), error);
    }
    // The job is gone before the signal is sent, so a receiver finds the window free for another
    // one. A cancelled export is reported as not written.
    job.reset();
    updateActions();
    m_reportTable->viewport()->update();
    emit exportFinished(written, m_exportPath);
}

void OWReportWindow::finishPrint(bool cancelled)
{
    stopProgress();
    std::unique_ptr<OWReportPrintJob> job = std::move(m_printJob);
    bool printed = false;
    if (cancelled) {
        // m_printer is set only for a print started from the print dialog. A printer given
        // straight to printOnPrinter belongs to the caller and is not touched here.
        if (m_printer)
            m_printer->abort();
        job.reset();
    } else {
        printed = job->end();
        job.reset();
        if (!printed)
            showFailure(tr("The report could not be printed."), QString());
    }
    // Freed only after both branches have destroyed the job that was set up on it.
    m_printer.reset();
    updateActions();
    m_reportTable->viewport()->update();
    emit printFinished(printed);
}

void OWReportWindow::showFailure(const QString &message, const QString &reason)
{
    OWAlerts::current().runAlert({.message = message,
                                  .informativeText = reason,
                                  .buttons = {tr("OK")},
                                  .asSheet = false,
                                  .critical = true});
}
