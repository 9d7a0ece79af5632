/*
 * Lets the user move attachment folders that are no longer referred to into the Trash.
 * removeUnusedAttachmentFiles drives it: it collects the copies, shows a dialog with one checked
 * row per copy, and after acceptance moves the folders still checked. Rows stand in the order of
 * m_copies, which is how a check box leads back to its copy. Changing a box runs updateSummary,
 * which also turns the Trash button on or off.
 */
#include "edit/OWUnusedAttachmentsDialog.h"

#include "widgets/OWAlerts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// By default formattedDataSize uses two decimals and units based on 1024, so 1536 bytes reads
// "1.50 KiB" in an English locale.
QString sizeText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes);
}

} // namespace

OWUnusedAttachmentsDialog::OWUnusedAttachmentsDialog(
    const QList<OWAttachmentDataSource::UnusedCopy> &copies, QWidget *parent)
    : QDialog(parent), m_copies(copies), m_summary(new QLabel(this)), m_list(new QTreeWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("unusedAttachmentsDialog"));
    setWindowTitle(tr("Remove Unused Attachment Files"));
    m_summary->setObjectName(QStringLiteral("unusedAttachmentsSummary"));
    m_summary->setWordWrap(true);
    auto *note = new QLabel(tr("Files of attachments removed since Belvane was opened are not "
                               "listed until its next launch, so that Undo can still bring "
                               "them back. Moved files can be restored from the Trash."),
                            this);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);

    m_list->setObjectName(QStringLiteral("unusedAttachmentsList"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({tr("File"), tr("Size")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // A tree view's header stretches its last section by default, which would override the size
    // column's fit to its contents.
    m_list->header()->setStretchLastSection(false);
    // Row n must stay m_copies[n], because chosenCopies pairs them by position; sorting the list
    // would make it return the wrong folders.
    for (const OWAttachmentDataSource::UnusedCopy &copy : copies) {
        auto *row = new QTreeWidgetItem(m_list);
        // A copy without file names still gets a row, as its folder can be moved like the others;
        // the tooltip tells such rows apart by path.
        const QString name =
            copy.names.isEmpty() ? tr("(empty folder)") : copy.names.join(QStringLiteral(", "));
        row->setText(0, name);
        row->setToolTip(0, QDir::toNativeSeparators(copy.folder));
        row->setText(1, sizeText(copy.size));
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setCheckState(0, Qt::Checked);
    }
    // Connected after the rows are filled, since setting their texts and check states emits
    // itemChanged too; the updateSummary call at the end of the constructor covers them all at
    // once.
    connect(m_list, &QTreeWidget::itemChanged, this, &OWUnusedAttachmentsDialog::updateSummary);

    // A button with the destructive role does not make the box emit accepted, so its click is
    // connected to accept directly.
    QPushButton *trash =
        m_buttons->addButton(tr("&Move to Trash"), QDialogButtonBox::DestructiveRole);
    trash->setObjectName(QStringLiteral("moveToTrashButton"));
    trash->setDefault(true);
    connect(trash, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addWidget(note);
    layout->addWidget(m_buttons);
    resize(520, 360);
    updateSummary();
}

QList<OWAttachmentDataSource::UnusedCopy> OWUnusedAttachmentsDialog::chosenCopies() const
{
    QList<OWAttachmentDataSource::UnusedCopy> chosen;
    // Reads the check boxes at the time of the call, so it also works after exec has returned, as
    // long as the dialog exists.
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        if (m_list->topLevelItem(row)->checkState(0) == Qt::Checked)
            chosen.append(m_copies[row]);
    }
    return chosen;
}

void OWUnusedAttachmentsDialog::updateSummary()
{
    const QList<OWAttachmentDataSource::UnusedCopy> chosen = chosenCopies();
    // The total covers all listed copies, checked or not, so the text stays the same while boxes
    // change; only the button follows the choice.
    const QString total = sizeText(OWAttachmentDataSource::totalSize(m_copies));
    m_summary->setText(
        m_copies.size() == 1
            ? tr("One attachment copy is no longer used by any item and takes %1. If it stays "
                 "checked, it is moved to the Trash.")
                  .arg(total)
            : tr("%1 attachment copies are no longer used by any item and take %2 in all. The "
                 "checked ones are moved to the Trash.")
                  .arg(m_copies.size())
                  .arg(total));
    // The class keeps no pointer to this button, so it is found by the object name given in the
    // constructor; the two strings must match.
    if (QPushButton *trash = findChild<QPushButton *>(QStringLiteral("moveToTrashButton")))
        trash->setEnabled(!chosen.isEmpty());
}

int OWUnusedAttachmentsDialog::removeUnusedAttachmentFiles(const ObjectContext &context,
                                                           const QStringList &inUse,
                                                           QWidget *parent)
{
    const QList<OWAttachmentDataSource::UnusedCopy> copies =
        OWAttachmentDataSource::unusedCopies(context, inUse);
    // Nothing found means nothing to choose, so an alert takes the dialog's place and the answer
    // is 0, as it is after Cancel.
    if (copies.isEmpty()) {
        OWAlerts::current().runAlert(
            {tr("There are no unused attachment files."),
             tr("Every file in the attachment folder belongs to an item's attachment."),
             {tr("OK")}});
        return 0;
    }
    OWUnusedAttachmentsDialog dialog(copies, parent);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    int moved = 0;
    QStringList failed;
    // Each folder is moved on its own, so a failure does not stop the rest: with three chosen and
    // one refused, the answer is 2 and the alert below names the one that stayed.
    for (const OWAttachmentDataSource::UnusedCopy &copy : dialog.chosenCopies()) {
        if (QFile::moveToTrash(copy.folder))
            ++moved;
        else
            failed.append(copy.names.isEmpty() ? QDir::toNativeSeparators(copy.folder)
                                               : copy.names.join(QStringLiteral(", ")));
    }
    if (!failed.isEmpty()) {
        OWAlerts::current().runAlert(
            {failed.size() == 1
                 ? tr("One file could not be moved to the Trash.")
                 : tr("%1 files could not be moved to the Trash.").arg(failed.size()),
             tr("They stay in the attachment folder (%1): %2. The desktop may have no Trash for "
                "that disk.")
                 .arg(QDir::toNativeSeparators(OWAttachmentDataSource::attachmentFolder()),
                      failed.join(QStringLiteral("; "))),
             {tr("OK")},
             false,
             true});
    }
    return moved;
}
