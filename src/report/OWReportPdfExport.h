#pragma once

#include "report/OWReportPrintJob.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class OWReportPrintable;
class QPdfWriter;
class OWDurableFile;

// Writes a report as a PDF file through the report's print job. The file appears only
// when every page has been written: a failed or cancelled export leaves what was there before.
class OWReportPdfExport
{
    Q_DECLARE_TR_FUNCTIONS(OWReportPdfExport)

public:
    OWReportPdfExport(OWReportPrintable &report, const OWReportPageDecoration &decoration,
                      const QString &path);
    ~OWReportPdfExport();

    // The page of an export: Letter in the United States and Canada, A4 elsewhere, with
    // half-inch margins.
    static QPageLayout defaultPageLayout();
    // Photos are drawn at 300 pixels per inch, the usual resolution of printed photos; text and
    // lines are vectors at any resolution.
    static constexpr int kResolution = 300;

    bool begin(QString *error);
    qsizetype pageCount() const { return m_job ? m_job->pageCount() : 0; }
    qsizetype pagesWritten() const { return m_job ? m_job->pagesPrinted() : 0; }
    bool isDone() const { return !m_job || m_job->isDone(); }
    bool writeNextPage();
    // Finishes the file; false with a message when it could not be written.
    bool finish(QString *error);
    // Drops what was written.
    void cancel();

    // Begin, every page, finish. `progress` hears the pages written and may answer false to
    // cancel (the call then answers false with an empty message).
    bool run(QString *error, const std::function<bool(qsizetype, qsizetype)> &progress = {});

private:
    OWReportPrintable &m_view;
    OWReportPageDecoration m_decoration;
    QString m_path;
    std::unique_ptr<OWDurableFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<OWReportPrintJob> m_job;
};
