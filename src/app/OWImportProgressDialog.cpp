/*
 * Shows an import's counts in a modal progress dialog while the work holds the GUI thread. The
 * import reports through importDidProgress, which refreshes the dialog and runs the event loop
 * about every 30 ms. A click on Cancel is delivered in such a turn and sets a flag that is not
 * cleared again; importShouldStop hands it to the import.
 */
#include "app/OWImportProgressDialog.h"

#include <QApplication>
#include <QLocale>
#include <QProgressDialog>

namespace {

// How long the import works between two turns of the event loop.
constexpr qint64 kWorkSliceMs = 30;
// Lets the bar move within a room; a collection counts as one step.
constexpr int kStepsPerRoom = 1000;

} // namespace

OWImportProgressDialog::OWImportProgressDialog(QWidget *parent)
    : m_dialog(new QProgressDialog(parent))
{
    m_dialog->setObjectName(QStringLiteral("importProgressDialog"));
    m_dialog->setWindowTitle(QObject::tr("Import Version 1 Data"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setCancelButtonText(QObject::tr("Cancel"));
    // Otherwise the dialog would reset and hide itself on reaching its maximum.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setMinimumWidth(420);
    m_dialog->setLabelText(QObject::tr("Looking for version 1 data…"));
    m_dialog->setRange(0, 0);
    m_dialog->show();
    QObject::connect(m_dialog, &QProgressDialog::canceled, m_dialog, [this] { m_canceled = true; });
    m_sinceEvents.start();
}

OWImportProgressDialog::~OWImportProgressDialog()
{
    // Null when the parent widget has already deleted the dialog.
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
}

QProgressDialog *OWImportProgressDialog::dialog() const
{
    return m_dialog;
}

void OWImportProgressDialog::showBusy(const QString &text)
{
    m_dialog->setLabelText(text);
    m_dialog->setRange(0, 0);
    m_dialog->setCancelButton(nullptr); // a copy is not stopped half-way
    m_busy = true;
    m_dialog->show();
    // Forced, so that the text is painted before the blocking step begins.
    letEventsRun(true);
}

QString OWImportProgressDialog::textForCounts(const OWImportCounts &counts)
{
    const QLocale locale;
    QString text = QObject::tr("Importing version 1 data…");
    text += QLatin1Char('\n');
    // Without collections the finished rooms stay on show instead of "0 of 0".
    if (counts.roomsDone < counts.roomFiles || counts.collectionFiles == 0) {
        text += QObject::tr("Rooms: %1 of %2")
                    .arg(locale.toString(counts.roomsDone), locale.toString(counts.roomFiles));
        if (!counts.currentRoom.isEmpty())
            text += QStringLiteral(" — ") + counts.currentRoom;
    } else {
        text += QObject::tr("Collections: %1 of %2")
                    .arg(locale.toString(counts.collectionsDone),
                         locale.toString(counts.collectionFiles));
    }
    text += QLatin1Char('\n');
    text += QObject::tr("Items: %1").arg(locale.toString(counts.itemsDone));
    return text;
}

void OWImportProgressDialog::importDidProgress(const OWImportCounts &counts)
{
    if (!m_dialog)
        return;
    if (m_busy) {
        m_busy = false;
        m_dialog->setCancelButtonText(QObject::tr("Cancel"));
    }
    const int rooms = std::max(1, counts.roomFiles);
    // With 4 rooms and 2 collections the maximum is 4002. One room done and item 5 of 20 in the
    // next give 1000 + 250 = 1250. The cap on rooms keeps the product within an int.
    const int maximum = std::min(rooms, 1'000'000) * kStepsPerRoom + counts.collectionFiles;
    int value = std::min(counts.roomsDone, rooms) * kStepsPerRoom;
    if (counts.itemsInRoom > 0 && counts.roomsDone < counts.roomFiles)
        value += int(qint64(counts.itemInRoom) * kStepsPerRoom / counts.itemsInRoom);
    value += counts.collectionsDone;
    if (m_dialog->maximum() != maximum)
        m_dialog->setRange(0, maximum);
    const bool slice = m_sinceEvents.elapsed() >= kWorkSliceMs;
    if (slice) {
        // On a modal dialog setValue processes events itself, so it too waits for the time slice.
        m_dialog->setValue(std::min(value, maximum));
        m_dialog->setLabelText(textForCounts(counts));
    }
    letEventsRun(slice);
}

bool OWImportProgressDialog::importShouldStop()
{
    return m_canceled;
}

void OWImportProgressDialog::letEventsRun(bool now)
{
    if (!now && m_sinceEvents.elapsed() < kWorkSliceMs)
        return;
    QCoreApplication::processEvents();
    m_sinceEvents.restart();
}
