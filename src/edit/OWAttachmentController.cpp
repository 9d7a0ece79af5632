/*
 * Runs an item's attachments popover: a sortable table, buttons and keys to add, remove and
 * preview, and a background copy that brings a chosen file in. setCurrentItem says which item the
 * actions work on, while setUpDataSourceForItem fills the table, so showing an item takes both.
 * Adding goes from addAttachment to startCopy, on to a QtConcurrent worker, and back to
 * finishCopy, which discards the copy, reports its failure, or creates the attachment, saves and
 * reloads the table. These steps share m_copy, which is set while a copy is pending. Selection
 * changes update the buttons and an open preview. Dialogs can close the popover, so the code notes
 * that it was open and shows it again.
 */
#include "edit/OWAttachmentController.h"

#include "edit/OWPreviewWindow.h"
#include "model/Item.h"
#include "model/OWAttachmentDataSource.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWFileDialogs.h"
#include "widgets/OWPopover.h"
#include "widgets/OWStoreSave.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <algorithm>

namespace {

// Copies that end sooner than this never show the progress dialog.
constexpr int progressDelayMs = 400;
// Progress is counted in thousandths of the total rather than in bytes, because QProgressDialog
// works in int and a large file's byte count would not fit.
constexpr int progressSteps = 1000;

} // namespace

// MARK: - OWAttachmentTableModel

OWAttachmentTableModel::OWAttachmentTableModel(QObject *parent) : QAbstractTableModel(parent) {}

// Reads the disk once, when the row is made: kind and size are kept, so a file that changes later
// shows its new values after the next setAttachments. A path that does not exist leaves the kind
// empty, which data() shows as "Missing". A folder gets size -1, which data() shows as blank.
OWAttachmentTableModel::Row OWAttachmentTableModel::rowFor(Attachment *attachment)
{
    Row row;
    row.attachment = attachment;
    const QFileInfo info(attachment->path());
    if (info.exists()) {
        row.kind = OWPreviewWindow::kindDescription(info.filePath());
        row.size = info.isDir() ? -1 : info.size();
    }
    return row;
}

// Takes the attachments in the order given and does not sort them. The reset drops the view's
// selection, so a caller that wants a row selected has to select it afterwards.
void OWAttachmentTableModel::setAttachments(const QList<Attachment *> &attachments)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(attachments.size());
    for (Attachment *attachment : attachments)
        m_rows.append(rowFor(attachment));
    endResetModel();
}

// The order is that of the rows now, so it follows the last sort.
QList<Attachment *> OWAttachmentTableModel::attachments() const
{
    QList<Attachment *> result;
    result.reserve(m_rows.size());
    for (const Row &row : m_rows)
        result.append(row.attachment);
    return result;
}

// Gives null for a row outside the table, so callers can pass on a row without checking it first.
Attachment *OWAttachmentTableModel::attachmentAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].attachment : nullptr;
}

// Compares pointers, not names or paths, and gives -1 for an attachment that is not listed.
int OWAttachmentTableModel::rowOfAttachment(const Attachment *attachment) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].attachment == attachment)
            return row;
    }
    return -1;
}

// A valid parent is a cell, and cells of a flat table have no rows below them.
int OWAttachmentTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OWAttachmentTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OWAttachmentTableModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes of another model, out of range or with a parent, so the row lookup below
    // stays within m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return row.attachment->name();
        case KindColumn:
            return row.kind.isEmpty() ? tr("Missing") : row.kind;
        case SizeColumn:
            // A negative size means there is no figure to show, as for folders, so the cell stays
            // empty instead of reading as zero bytes.
            return row.size < 0 ? QString() : QLocale().formattedDataSize(row.size);
        }
        break;
    case Qt::DecorationRole:
        if (index.column() == NameColumn)
            return QFileIconProvider().icon(QFileInfo(row.attachment->path()));
        break;
    case Qt::ToolTipRole:
        return row.attachment->path();
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return {};
}

QVariant OWAttachmentTableModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return tr("Name");
    case KindColumn:
        return tr("Kind");
    case SizeColumn:
        return tr("Size");
    }
    return {};
}

Qt::ItemFlags OWAttachmentTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Orders the stored rows in place, called by the view when a header is clicked. Persistent indexes
// are moved along with their attachments, which keeps the selection on the same attachment instead
// of the same row number.
void OWAttachmentTableModel::sort(int column, Qt::SortOrder order)
{
    // A header without a sort indicator passes -1, which leaves the order as it is.
    if (column < 0 || column >= ColumnCount)
        return;
    // Names compare plainly, case-sensitive; the other columns fall back to the name.
    auto byName = [](const Row &a, const Row &b) {
        return a.attachment->name().compare(b.attachment->name(), Qt::CaseSensitive);
    };
    auto compare = [&](const Row &a, const Row &b) {
        int result = 0;
        // Compares the stored kind, not the text shown: a missing file has an empty kind and so
        // comes first in ascending order, not among the words starting with M.
        if (column == KindColumn)
            result = a.kind.compare(b.kind, Qt::CaseSensitive);
        else if (column == SizeColumn)
            result = a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
        if (result == 0)
            result = byName(a, b);
        // Descending order turns the name tie-break round as well: of two 5 KB files "a" and "b",
        // "b" comes first. Both tests are strict, as std::stable_sort requires, so equal rows do
        // not count as less than each other.
        return order == Qt::AscendingOrder ? result < 0 : result > 0;
    };

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The attachments behind the persistent indexes must be noted before sorting, since afterwards
    // the old row numbers point at other rows.
    const QModelIndexList before = persistentIndexList();
    QList<Attachment *> persistentAttachments;
    for (const QModelIndex &index : before)
        persistentAttachments.append(attachmentAt(index.row()));
    std::stable_sort(m_rows.begin(), m_rows.end(), compare);
    QModelIndexList after;
    // Looks each attachment up at its new row and keeps its column, so that the two lists match
    // entry by entry as changePersistentIndexList expects.
    for (int i = 0; i < before.size(); ++i)
        after.append(index(rowOfAttachment(persistentAttachments[i]), before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// MARK: - OWAttachmentController

OWAttachmentController::OWAttachmentController(QWidget *window, QObject *parent)
    : QObject(parent), m_window(window)
{
    buildPopover();
}

OWAttachmentController::~OWAttachmentController()
{
    if (m_copy) {
        // Stop the copy and wait for its thread to let go of the files, then tidy up.
        m_copy->canceled->store(true);
        // Keeps finishCopy from running on a controller that is being destroyed; the discardCopy
        // below does the tidying instead.
        m_copy->watcher->disconnect(this);
        // Blocks until the worker returns. Discarding earlier could remove files that the worker
        // is still writing.
        m_copy->watcher->waitForFinished();
        Attachment::discardCopy(m_copy->plan);
    }
}

// Builds the popover's contents once, from the constructor. The order matters in places: the model
// is set before the header's sections are configured and before the selection model is connected,
// and the event filters go in after the child widgets exist.
void OWAttachmentController::buildPopover()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("attachmentView"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    m_model = new OWAttachmentTableModel(this);
    m_attachmentTable = new QTableView(content);
    // Lets Tab move on to the buttons instead of stepping through the cells.
    m_attachmentTable->setTabKeyNavigation(false);
    m_attachmentTable->setObjectName(QStringLiteral("attachmentTable"));
    m_attachmentTable->setModel(m_model);
    m_attachmentTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_attachmentTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_attachmentTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_attachmentTable->setShowGrid(false);
    m_attachmentTable->setAlternatingRowColors(true);
    m_attachmentTable->setWordWrap(false);
    m_attachmentTable->setTextElideMode(Qt::ElideMiddle);
    m_attachmentTable->verticalHeader()->hide();
    QHeaderView *header = m_attachmentTable->horizontalHeader();
    // Sections exist only once the model is set, so the per-column settings have to follow
    // setModel. The name column takes up whatever width the other two leave.
    header->setSectionResizeMode(OWAttachmentTableModel::NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(OWAttachmentTableModel::KindColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(OWAttachmentTableModel::SizeColumn, QHeaderView::Interactive);
    header->resizeSection(OWAttachmentTableModel::KindColumn, 130);
    header->resizeSection(OWAttachmentTableModel::SizeColumn, 80);
    header->setHighlightSections(false);
    // Set before sorting is enabled, because setSortingEnabled(true) sorts at once by the section
    // and order that the indicator shows.
    header->setSortIndicator(OWAttachmentTableModel::NameColumn, Qt::AscendingOrder);
    m_attachmentTable->setSortingEnabled(true);
    m_attachmentTable->setMinimumSize(440, 200);
    layout->addWidget(m_attachmentTable);

    auto *buttons = new QHBoxLayout;
    m_addButton = new QPushButton(tr("Add…"), content);
    m_addButton->setObjectName(QStringLiteral("addAttachmentButton"));
    m_addButton->setToolTip(tr("Attach a file to this item"));
    m_deleteButton = new QPushButton(tr("Delete"), content);
    m_deleteButton->setObjectName(QStringLiteral("deleteAttachmentButton"));
    m_deleteButton->setToolTip(tr("Remove the selected attachment (Delete)"));
    m_previewButton = new QPushButton(tr("Preview"), content);
    m_previewButton->setObjectName(QStringLiteral("previewAttachmentButton"));
    m_previewButton->setToolTip(tr("Preview the selected attachment (Space)"));
    for (QPushButton *button : {m_addButton, m_deleteButton, m_previewButton})
        button->setAutoDefault(false);
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_deleteButton);
    buttons->addStretch();
    buttons->addWidget(m_previewButton);
    layout->addLayout(buttons);

    m_attachmentPopover = std::make_unique<OWPopover>(content, m_window);
    m_attachmentPopover->setObjectName(QStringLiteral("attachmentPopover"));

    connect(m_addButton, &QPushButton::clicked, this, [this] { addAttachment(this); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteAttachment(this); });
    connect(m_previewButton, &QPushButton::clicked, this, [this] { togglePreviewPanel(this); });
    connect(m_attachmentTable, &QTableView::doubleClicked, this,
            [this] { togglePreviewPanel(this); });
    // setModel gives the table a new selection model, so a later change of model would leave these
    // two connections on the old one.
    connect(m_attachmentTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OWAttachmentController::updateButtons);
    connect(m_attachmentTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OWAttachmentController::previewFollowsSelection);
    // A selection model cleared by a model reset does not emit selectionChanged, so without this
    // connection Delete and Preview could stay enabled with no row selected.
    connect(m_model, &QAbstractItemModel::modelReset, this, &OWAttachmentController::updateButtons);

    // Keys typed in the popover: Space and Delete act on the table's row, and any key closes
    // an open preview (the popover keeps the keyboard while it is open).
    m_attachmentPopover->installEventFilter(this);
    // The search is recursive, so it also reaches the table's viewport, which eventFilter checks
    // for. A widget added to the popover later needs the filter installed separately.
    for (QWidget *child : m_attachmentPopover->findChildren<QWidget *>())
        child->installEventFilter(this);
    updateButtons();
}

// Changes the item that Add and Delete work on and refreshes the buttons, but leaves the table's
// rows alone; setUpDataSourceForItem loads those.
void OWAttachmentController::setCurrentItem(Item *item)
{
    m_currentItem = item;
    updateButtons();
}

QList<Attachment *> OWAttachmentController::dataSource() const
{
    return m_model->attachments();
}

// Reloads the table from the item's context. A null item, one without a context, or a lookup that
// gives no list results in an empty table.
void OWAttachmentController::setUpDataSourceForItem(Item *item)
{
    QList<Attachment *> attachments;
    if (item && item->managedObjectContext()) {
        if (auto list = OWAttachmentDataSource::listOfAttachmentsForItem(
                item, *item->managedObjectContext()))
            attachments = *list;
    }
    // The list comes by name; show the table sorted that way too.
    const QSignalBlocker blocker(m_attachmentTable->horizontalHeader());
    m_attachmentTable->horizontalHeader()->setSortIndicator(OWAttachmentTableModel::NameColumn,
                                                            Qt::AscendingOrder);
    m_model->setAttachments(attachments);
}

// The table selects whole rows, one at a time, so the first selected row is the selection; null
// when there is none.
Attachment *OWAttachmentController::selectedAttachment() const
{
    const QModelIndexList rows = m_attachmentTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : m_model->attachmentAt(rows.first().row());
}

// Gives the preview only while it is visible. A closed window stays in m_previewPanel until the
// next preview replaces it, so testing the member alone would take a closed preview for an open
// one.
OWPreviewWindow *OWAttachmentController::previewPanel() const
{
    return m_previewPanel && m_previewPanel->isVisible() ? m_previewPanel.get() : nullptr;
}

// Lists the folder the running copy was planned into, or nothing when there is no copy or its plan
// has no folder.
QStringList OWAttachmentController::copiesUnderWay() const
{
    if (!m_copy || m_copy->plan.folder.isEmpty())
        return {};
    return {m_copy->plan.folder};
}

QProgressDialog *OWAttachmentController::copyProgressDialog() const
{
    return m_copy ? m_copy->progress.get() : nullptr;
}

// Called after a change of item, selection, rows or copy state, since each of these can enable or
// disable a button. Add stays off during a copy, because m_copy has room for one job.
void OWAttachmentController::updateButtons()
{
    const bool selected = selectedAttachment() != nullptr;
    m_deleteButton->setEnabled(selected);
    m_previewButton->setEnabled(selected);
    m_addButton->setEnabled(m_currentItem != nullptr && !isCopying());
}

QString OWAttachmentController::chooseFileToAttach()
{
    return OWFileDialogs::ask(m_window, {.mode = OWFileRequest::Open,
                                         .title = tr("Select File to Attach"),
                                         .acceptLabel = tr("Attach"),
                                         .objectName = QStringLiteral("attachFileDialog")})
        .path;
}

void OWAttachmentController::addAttachment(QObject *)
{
    // startCopy asks the item's context which folders may not be copied, and would replace a job
    // already in m_copy, so both are checked before the file dialog opens.
    if (!m_currentItem || !m_currentItem->managedObjectContext() || isCopying())
        return;
    // The open panel takes the keyboard, which closes the popover; it comes back afterwards.
    const bool popoverWasShown = m_attachmentPopover->isShown();
    const QString chosen = chooseFileToAttach();
    if (popoverWasShown)
        reopenPopover();
    if (chosen.isEmpty())
        return;
    startCopy(chosen, m_currentItem);
}

// Plans the copy, sets up its progress dialog and starts the worker, then returns at once;
// finishCopy does the rest when the watcher reports the end. The caller makes sure that the item
// has a context and that no copy is running.
void OWAttachmentController::startCopy(const QString &path, Item *item)
{
    m_copy = std::make_unique<CopyJob>();
    CopyJob &job = *m_copy;
    job.plan =
        Attachment::planCopy(path, Attachment::foldersNeverCopied(item->managedObjectContext()));
    job.item = item;
    job.canceled = std::make_shared<std::atomic_bool>(false);

    job.progress = std::make_unique<QProgressDialog>(tr("Copying “%1”…").arg(job.plan.name),
                                                     tr("Cancel"), 0, progressSteps, m_window);
    QProgressDialog *progress = job.progress.get();
    progress->setObjectName(QStringLiteral("attachmentCopyProgress"));
    progress->setWindowTitle(tr("Attaching File"));
    // Not modal: the window stays usable while a long copy runs (and a modal progress
    // dialog would run the event loop from inside setValue).
    progress->setWindowModality(Qt::NonModal);
    // Without these two, the dialog would hide and reset itself on reaching 1000, though the job
    // is not over until finishCopy has dealt with it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(progressDelayMs);
    // Starting from the minimum lets the dialog time the work against its minimum duration.
    progress->setValue(0);
    connect(progress, &QProgressDialog::canceled, this, &OWAttachmentController::cancelCopy);

    // A progress dialog that shows itself closes the popover; it comes back when the copy ends.
    connect(m_attachmentPopover.get(), &OWPopover::closed, progress, [this, progress] {
        if (m_copy && progress->isVisible())
            m_copy->reopenPopover = true;
    });

    job.watcher = std::make_unique<QFutureWatcher<CopyResult>>();
    // The signals are connected before setFuture, since a short copy could otherwise finish before
    // anyone listens. The watcher delivers them on its own thread, not the worker's, so the slots
    // may touch widgets.
    connect(job.watcher.get(), &QFutureWatcher<CopyResult>::progressValueChanged, progress,
            &QProgressDialog::setValue);
    connect(job.watcher.get(), &QFutureWatcher<CopyResult>::finished, this,
            &OWAttachmentController::finishCopy);

    Attachment::CopyOptions options;
    options.chunkSize = copyChunkSize;
    // The worker gets its own copies of the plan and the callback and shares the cancel flag, so
    // it does not touch m_copy or the controller from its thread.
    const std::shared_ptr<std::atomic_bool> canceled = job.canceled;
    const std::function<void(qint64)> chunkCopied = copyChunkCopied;
    const Attachment::PlannedCopy plan = job.plan;
    job.watcher->setFuture(QtConcurrent::run(
        [plan, options, canceled, chunkCopied](QPromise<CopyResult> &promise) mutable {
            promise.setProgressRange(0, progressSteps);
            // Stops for the flag set by cancelCopy or the destructor, and also for a cancellation
            // of the future itself. Both callbacks refer to locals of this call, so they must not
            // be used after it returns.
            options.isCanceled = [&] { return canceled->load() || promise.isCanceled(); };
            options.progress = [&](qint64 copied, qint64 total) {
                // Scales bytes to steps: 3 MB of 12 MB gives 250 of 1000. A total of zero counts
                // as done, which also avoids dividing by zero.
                promise.setProgressValue(total > 0 ? int(copied * progressSteps / total)
                                                   : progressSteps);
                // Runs on the worker's thread, so a callback given here must not touch widgets.
                if (chunkCopied)
                    chunkCopied(copied);
            };
            CopyResult result;
            result.outcome = Attachment::copy(plan, options, &result.error, &result.skippedLinks);
            promise.addResult(result);
        }));
    updateButtons();
}

// Only raises the flag. The worker still has to stop, after which finishCopy removes the files and
// the dialog.
void OWAttachmentController::cancelCopy()
{
    if (m_copy)
        m_copy->canceled->store(true);
}

// Ends a copy on one of three paths: canceled or without its item, it is discarded; failed, it is
// reported; otherwise it becomes an attachment. All three then restore the popover if needed,
// refresh the buttons and emit copyFinished, so that signal does not mean success.
void OWAttachmentController::finishCopy()
{
    if (!m_copy)
        return;
    // Taking the job out of m_copy first makes cancelCopy and the popover's closed handler do
    // nothing from here on.
    const std::unique_ptr<CopyJob> job = std::move(m_copy);
    CopyResult result;
    // QFuture::result() needs a result to be there, and a future canceled before the worker added
    // one has none.
    if (job->watcher->future().resultCount() > 0)
        result = job->watcher->future().result();
    // The watcher is still sending the signal that got here, and the dialog's going would
    // move the focus from the popover that comes back below: both go once this is over.
    job->watcher.release()->deleteLater();
    job->progress->hide();
    job->progress.release()->deleteLater();

    const bool canceled =
        job->canceled->load() || result.outcome == Attachment::CopyOutcome::Canceled;
    // The window stays usable during a copy, so the item may have been deleted or have lost its
    // context since startCopy.
    const bool itemGone = job->item->isDeleted() || !job->item->managedObjectContext();
    // A failed copy is still reported when its item is gone, because the failure branch does not
    // use the item; the success branch needs its context.
    if (canceled || (result.outcome != Attachment::CopyOutcome::Failed && itemGone)) {
        // Even a copy that ended just as the user canceled leaves nothing behind, and so does
        // one whose item went away while its file was copied.
        Attachment::discardCopy(job->plan);
    } else if (result.outcome == Attachment::CopyOutcome::Failed) {
        OWLog(QStringLiteral("Error: %1").arg(result.error));
        // The alert closes the popover too; it comes back afterwards.
        job->reopenPopover = job->reopenPopover || m_attachmentPopover->isShown();
        reportFailedCopy(job->plan.name.isEmpty() ? QFileInfo(job->plan.source).filePath()
                                                  : job->plan.name,
                         result.error);
    } else {
        Attachment *attachment =
            Attachment::attachmentForCopy(job->plan, job->item, *job->item->managedObjectContext());
        // A save the store refused is presented; the attachment stays pending for the next.
        if (ObjectContext *context = job->item->managedObjectContext(); context->hasChanges())
            OWStoreSave::saveOrPresentError(*context);
        // Reloads for the current item, which may no longer be the one the file was copied for.
        // The new attachment is then not listed, its row is -1, and the selection is left alone.
        setUpDataSourceForItem(m_currentItem);
        const int row = m_model->rowOfAttachment(attachment);
        if (row >= 0)
            m_attachmentTable->selectRow(row);
        emit attachmentAdded(attachment);
        if (!result.skippedLinks.isEmpty()) {
            // The closed handler set up in startCopy does nothing now that m_copy is empty, so the
            // popover's state has to be noted here before the alert closes it.
            job->reopenPopover = job->reopenPopover || m_attachmentPopover->isShown();
            reportSkippedLinks(job->plan.name, result.skippedLinks);
        }
    }
    if (job->reopenPopover)
        reopenPopover();
    updateButtons();
    emit copyFinished();
}

// Shows the popover at the place and edge it last had; does nothing when it is already open.
void OWAttachmentController::reopenPopover()
{
    if (!m_attachmentPopover->isShown())
        m_attachmentPopover->showRelativeToRect(m_attachmentPopover->anchorRect(), nullptr,
                                                m_attachmentPopover->shownEdge());
}

void OWAttachmentController::reportFailedCopy(const QString &name, const QString &error)
{
    OWAlertRequest alert;
    alert.message = tr("“%1” could not be attached.").arg(name);
    alert.informativeText = error;
    alert.buttons = {tr("OK")};
    alert.critical = true;
    OWAlerts::current().runAlert(alert);
}

void OWAttachmentController::reportSkippedLinks(const QString &name, const QStringList &links)
{
    OWAlertRequest alert;
    alert.message =
        links.size() == 1
            ? tr("“%1” was attached without one symbolic link.").arg(name)
            : tr("“%1” was attached without %2 symbolic links.").arg(name).arg(links.size());
    // Names at most ten links to keep the alert short: 12 links show as ten names and "and 2
    // more".
    QStringList shown = links.mid(0, 10);
    if (links.size() > shown.size())
        shown.append(tr("and %1 more").arg(links.size() - shown.size()));
    alert.informativeText =
        tr("Links that point outside the folder are left out, because their files are not part "
           "of it:\n%1")
            .arg(shown.join(QLatin1Char('\n')));
    alert.buttons = {tr("OK")};
    OWAlerts::current().runAlert(alert);
}

// Removes the selected attachment's record after a confirmation, then saves and reloads the table.
// The reload clears the selection, which disables Delete and Preview.
void OWAttachmentController::deleteAttachment(QObject *)
{
    Attachment *attachment = selectedAttachment();
    if (!attachment || !m_currentItem || !m_currentItem->managedObjectContext())
        return;
    // Asked first, from the key as from the button: the list gives no other warning.
    const int answer = OWAlerts::current().runAlert(
        {tr("Remove the attachment “%1”?").arg(attachment->name()),
         tr("Its copy stays in the attachment folder, and Edit ▸ Undo brings it back."),
         {tr("Remove"), tr("Cancel")}});
    // The answer is the index of the button pressed, so anything but 0, the Remove button, leaves
    // the attachment in place.
    if (answer != 0)
        return;
    ObjectContext &context = *m_currentItem->managedObjectContext();
    context.setUndoActionName(tr("Remove Attachment"));
    context.deleteObject(attachment);
    // A failed save is presented; the removal stays pending for the next save.
    OWStoreSave::saveOrPresentError(context);
    // The copy and its folder stay where they are.
    setUpDataSourceForItem(m_currentItem);
}

// Closes an open preview or opens one for the selected row. With no row selected it does nothing,
// and an open preview stays.
void OWAttachmentController::togglePreviewPanel(QObject *)
{
    Attachment *attachment = selectedAttachment();
    if (!attachment)
        return;
    if (previewPanel()) {
        m_previewPanel->close();
        return;
    }
    showPreviewFor(attachment, QRect());
}

void OWAttachmentController::previewFollowsSelection()
{
    // Like a preview panel, an open preview shows the row selected now.
    Attachment *attachment = selectedAttachment();
    // The rectangle mixes the frame's corner with the contents' size because move() places the
    // frame while resize() sets the contents. With the frame's size instead, a 600×400 preview
    // with 16×48 of borders would grow to 616×448 at the next row.
    if (previewPanel() && attachment && attachment != m_previewedAttachment)
        showPreviewFor(attachment,
                       QRect(m_previewPanel->frameGeometry().topLeft(), m_previewPanel->size()));
}

// `geometry` holds the frame's position and the contents' size; invalid: a place of its own.
void OWAttachmentController::showPreviewFor(Attachment *attachment, const QRect &geometry)
{
    // A window is made for each attachment shown, and the assignment destroys the previous one, so
    // pointers from previewPanel() do not outlive this call.
    m_previewPanel = std::make_unique<OWPreviewWindow>(attachment->previewItemURL().toLocalFile(),
                                                       attachment->previewItemTitle(), m_window);
    m_previewedAttachment = attachment;
    // Opened from the popover, the preview leaves it the keyboard, and the popover's keys then
    // close the preview.
    const bool fromPopover = m_attachmentPopover->isShown();
    // Has to be set before show(), which is when the window would take the focus.
    m_previewPanel->setAttribute(Qt::WA_ShowWithoutActivating, fromPopover);
    if (geometry.isValid()) {
        m_previewPanel->resize(geometry.size());
        m_previewPanel->move(geometry.topLeft());
    } else if (fromPopover)
        placePreviewBesidePopover();
    m_previewPanel->show();
    m_previewPanel->raise();
    if (!fromPopover)
        m_previewPanel->activateWindow();
}

void OWAttachmentController::placePreviewBesidePopover()
{
    // The popover stays in front of other windows; the preview goes beside it, on the side
    // with the most room, made smaller where it must.
    const QRect popover = m_attachmentPopover->frameGeometry();
    const QScreen *screen = m_attachmentPopover->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    constexpr int gap = 8;
    // The four strips of the screen to the left of, to the right of, above and below the popover,
    // each kept 8 pixels away from it.
    const QRect sides[] = {
        QRect(QPoint(available.left(), available.top()),
              QPoint(popover.left() - gap, available.bottom())),
        QRect(QPoint(popover.right() + gap, available.top()), available.bottomRight()),
        QRect(available.topLeft(), QPoint(available.right(), popover.top() - gap)),
        QRect(QPoint(available.left(), popover.bottom() + gap), available.bottomRight()),
    };
    // Room for the window's title bar and borders, which the window manager adds.
    const QSize decoration(16, 48);
    const QSize wanted = m_previewPanel->size() + decoration;
    QRect best;
    qint64 bestArea = -1;
    for (const QRect &side : sides) {
        // A popover at or near a screen edge leaves a strip with no width or height there.
        if (side.width() <= 0 || side.height() <= 0)
            continue;
        // Sides are ranked by how much of the wanted window fits, not by their own area. For a
        // wanted 816×648, a strip of 713×1040 gives 713×648 and beats one of 1920×293, which gives
        // 816×293. On a tie the earlier side stays, so a preview that fits everywhere goes to the
        // left.
        const QSize fitted = wanted.boundedTo(side.size());
        const qint64 area = qint64(fitted.width()) * fitted.height();
        if (area > bestArea) {
            bestArea = area;
            best = QRect(QPoint(), fitted);
            // Centred in the strip first; the branches below then move it along one axis, so it
            // stays centred on the other.
            best.moveCenter(side.center());
            // As near the popover as the side allows.
            if (side.left() > popover.right())
                best.moveLeft(side.left());
            else if (side.right() < popover.left())
                best.moveRight(side.right());
            else if (side.top() > popover.bottom())
                best.moveTop(side.top());
            else
                best.moveBottom(side.bottom());
        }
    }
    // No side had room, so the preview keeps its own size and position.
    if (bestArea <= 0)
        return;
    // The borders added to the wanted size come off again, because resize() takes the size of the
    // contents while move() takes the frame's corner.
    m_previewPanel->resize(best.size() - decoration);
    m_previewPanel->move(best.topLeft());
}

// Sees key presses for the popover and its children before they do. Returning true uses the key
// up; the rest go on to the widget as usual.
bool OWAttachmentController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Repeats are used up here so that holding Space, which opens a preview, does not close it
    // again at once.
    if (previewPanel()) {
        // The preview is in front: a key closes it and does nothing else.
        if (key->isAutoRepeat())
            return true;
        if (OWPreviewWindow::closesOnKey(key)) {
            m_previewPanel->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    // Space and Delete act only from the table, so Space still presses a focused button.
    // Combinations such as Ctrl+Delete pass through.
    const bool inTable = watched == m_attachmentTable || watched == m_attachmentTable->viewport();
    if (inTable && key->modifiers() == Qt::NoModifier) {
        if (key->key() == Qt::Key_Space) {
            // A held key acts once, but its repeats are still used up so that the table does not
            // handle them itself.
            if (!key->isAutoRepeat())
                togglePreviewPanel(this);
            return true;
        }
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            if (!key->isAutoRepeat())
                deleteAttachment(this);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
