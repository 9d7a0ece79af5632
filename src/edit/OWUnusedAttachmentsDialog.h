#pragma once

#include "model/OWAttachmentDataSource.h"

#include <QDialog>
#include <QList>

class ObjectContext;
class QDialogButtonBox;
class QLabel;
class QTreeWidget;

// "Remove Unused Attachment Files…": lists the copies in the attachment folder that no
// attachment refers to, with their total size, and moves the ones the user keeps checked to
// the desktop trash.
class OWUnusedAttachmentsDialog : public QDialog
{
    Q_OBJECT

public:
    OWUnusedAttachmentsDialog(const QList<OWAttachmentDataSource::UnusedCopy> &copies,
                              QWidget *parent);

    QTreeWidget *copyList() const { return m_list; }
    QDialogButtonBox *buttons() const { return m_buttons; }
    // The copies whose rows are checked.
    QList<OWAttachmentDataSource::UnusedCopy> chosenCopies() const;

    // Finds the unused copies of `context` (leaving out the folders in `inUse`), tells the
    // user when there are none, and otherwise runs the dialog and moves what the user chose
    // to the trash, saying what could not be moved. Answers the number of copies moved.
    static int removeUnusedAttachmentFiles(const ObjectContext &context, const QStringList &inUse,
                                           QWidget *parent);

private:
    void updateSummary();

    QList<OWAttachmentDataSource::UnusedCopy> m_copies;
    QLabel *m_summary;
    QTreeWidget *m_list;
    QDialogButtonBox *m_buttons;
};
