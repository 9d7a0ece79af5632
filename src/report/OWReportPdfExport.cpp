/*
 * Writes a report to a PDF file page by page. begin() opens the file and starts the print job,
 * writeNextPage() is repeated until isDone(), and finish() commits the file; run() does all of it
 * in one call. The job prints to the writer and the writer writes to the file, so they are
 * released in that order everywhere. cancel() abandons the file at any stage.
 */
#include "report/OWReportPdfExport.h"

#include "model/OWDurableFile.h"

#include <QDir>

#include <QLocale>
#include <QPdfWriter>

OWReportPdfExport::OWReportPdfExport(OWReportPrintable &report,
                                     const OWReportPageDecoration &decoration, const QString &path)
    : m_view(report), m_decoration(decoration), m_path(path)
{
}

// After finish() the file pointer is already empty, so this abandons only an export that was not
// finished.
OWReportPdfExport::~OWReportPdfExport()
{
    cancel();
}

// Letter paper for the United States and Canada, A4 elsewhere, with margins of 36 points, half an
// inch.
QPageLayout OWReportPdfExport::defaultPageLayout()
{
    const QLocale::Territory territory = QLocale().territory();
    const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(36, 36, 36, 36), QPageLayout::Point);
}

bool OWReportPdfExport::begin(QString *error)
{
    m_file = std::make_unique<OWDurableFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        if (error)
            *error = tr("The file “%1” could not be written: %2")
                         .arg(QDir::toNativeSeparators(m_path), m_file->errorString());
        m_file.reset();
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(kResolution);
    m_writer->setPageLayout(defaultPageLayout());
    m_writer->setCreator(QStringLiteral("Belvane"));
    m_writer->setTitle(
        m_decoration.buildingName.isEmpty()
            ? m_decoration.title
            : QStringLiteral("%1 – %2").arg(m_decoration.buildingName, m_decoration.title));
    m_job = std::make_unique<OWReportPrintJob>(m_view, m_decoration);
    if (!m_job->begin(m_writer.get(), error)) {
        cancel();
        return false;
    }
    return true;
}

bool OWReportPdfExport::writeNextPage()
{
    return m_job && m_job->printNextPage();
}

bool OWReportPdfExport::finish(QString *error)
{
    if (!m_job || !m_file) {
        if (error)
            *error = tr("The report was not exported.");
        return false;
    }
    // The result is kept before the job goes, and the writer must go before the commit below, or
    // the file would lack the end of the document.
    const bool printed = m_job->end();
    m_job.reset();
    m_writer.reset(); // the writer finishes the document when it goes
    if (!printed) {
        // The file's error text has to be read before the file is cancelled and released.
        if (error)
            *error = m_file->errorString().isEmpty()
                         ? tr("The file “%1” could not be written.")
                               .arg(QDir::toNativeSeparators(m_path))
                         : tr("The file “%1” could not be written: %2")
                               .arg(QDir::toNativeSeparators(m_path), m_file->errorString());
        m_file->cancelWriting();
        m_file.reset();
        return false;
    }
    const bool committed = m_file->commit();
    if (!committed && error)
        *error = tr("The file “%1” could not be written: %2")
                     .arg(QDir::toNativeSeparators(m_path), m_file->errorString());
    m_file.reset();
    return committed;
}

void OWReportPdfExport::cancel()
{
    m_job.reset();
    m_writer.reset();
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
}

bool OWReportPdfExport::run(QString *error,
                            const std::function<bool(qsizetype, qsizetype)> &progress)
{
    if (!begin(error))
        return false;
    // A page that fails ends the loop early, and finish() then decides the outcome from what the
    // job's end() answers.
    while (!isDone()) {
        if (!writeNextPage())
            break;
        // Asked after every page, the last one included, so the export can still be stopped before
        // the file is committed.
        if (progress && !progress(pagesWritten(), pageCount())) {
            cancel();
            // Stopping answers false with an empty error, which lets the caller tell it from a
            // failure that carries a message.
            if (error)
                error->clear();
            return false;
        }
    }
    return finish(error);
}
