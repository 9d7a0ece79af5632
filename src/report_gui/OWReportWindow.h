#pragma once

#include "report/OWReportContents.h"
#include "report/OWReportPrintJob.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class OWPrintableReportView;
class OWReportPdfExport;
class OWReportPrintJob;
class OWReportViewDelegate;
class QAction;
class QPrinter;
class QProgressDialog;
class QTimer;

// The report window: the report table with Print…, Print Preview and Export as PDF…. Printing
// and exporting run a page at a time under a progress dialog with Cancel, so the application
// keeps answering while a long report is written.
class OWReportWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit OWReportWindow(QWidget *parent);
    ~OWReportWindow() override;

    OWPrintableReportView *reportTable() const { return m_reportTable; }
    OWReportViewDelegate *reportViewer() const { return m_reportViewer; }
    QAction *printAction() const { return m_printAction; }
    QAction *printPreviewAction() const { return m_printPreviewAction; }
    QAction *exportPdfAction() const { return m_exportPdfAction; }

    // Shows a report: its rows in the table, its names on the window and on printed pages.
    void showContents(const OWReportContents &contents);
    const OWReportContents &contents() const { return m_contents; }
    // True while a print or an export runs; the report is not changed meanwhile.
    bool isBusy() const;

    // Actions.
    void print(QObject *sender = nullptr);
    void printPreview(QObject *sender = nullptr);
    void exportPdf(QObject *sender = nullptr);
    // Writes the report to `path` page by page; exportFinished tells how it ended.
    void exportPdfToFile(const QString &path);
    // Prints on an already set-up printer, page by page; printFinished tells how it ended.
    void printOnPrinter(QPrinter *printer);

    // Asks where to save the PDF (a test answers without a dialog); empty means cancelled.
    using SaveFileChooser = std::function<QString(QWidget *parent, const QString &suggestedPath)>;
    static void setSaveFileChooser(SaveFileChooser chooser);

signals:
    void exportFinished(bool written, const QString &path);
    void printFinished(bool printed);

private:
    void buildActions();
    void updateActions();
    void startProgress(qsizetype pages);
    void showProgress(qsizetype done, qsizetype pages);
    void step();
    void stopProgress();
    void finishExport(bool cancelled);
    void finishPrint(bool cancelled);
    void showFailure(const QString &message, const QString &reason);
    OWReportPageDecoration decoration() const;
    QString suggestedFileName() const;

    OWPrintableReportView *m_reportTable;
    OWReportViewDelegate *m_reportViewer;
    QAction *m_printAction = nullptr;
    QAction *m_printPreviewAction = nullptr;
    QAction *m_exportPdfAction = nullptr;
    OWReportContents m_contents;

    // The job in progress, at most one.
    std::unique_ptr<OWReportPdfExport> m_export;
    std::unique_ptr<OWReportPrintJob> m_printJob;
    std::unique_ptr<QPrinter> m_printer;
    QString m_exportPath;
    QString m_progressLabel; // "…page %1 of %2…"
    QProgressDialog *m_progress = nullptr;
    QTimer *m_stepTimer;
    bool m_cancelRequested = false;
};
