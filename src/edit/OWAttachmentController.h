#pragma once

#include "model/Attachment.h"
#include "widgets/OWPopover.h"

#include <QAbstractTableModel>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class Item;
class OWPreviewWindow;
class QProgressDialog;
class QPushButton;
class QTableView;

// The rows of the attachment table: one attachment each, with its name, the kind of file and
// its size. Sorting reorders the list itself, so the list is always in the table's order.
class OWAttachmentTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn,
        KindColumn,
        SizeColumn,
        ColumnCount
    };

    explicit OWAttachmentTableModel(QObject *parent = nullptr);

    void setAttachments(const QList<Attachment *> &attachments);
    QList<Attachment *> attachments() const;
    Attachment *attachmentAt(int row) const;
    int rowOfAttachment(const Attachment *attachment) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Row
    {
        Attachment *attachment = nullptr;
        QString kind;     // the file's type in words; empty when the copy is missing
        qint64 size = -1; // -1 when the copy is missing
    };
    static Row rowFor(Attachment *attachment);

    QList<Row> m_rows;
};

// The attachments of one item: the popover with their table and its Add, Delete and Preview
// buttons, attaching a file (copied on a worker thread, with a progress dialog for long
// copies), removing one, and previewing the selected one.
class OWAttachmentController : public QObject
{
    Q_OBJECT

public:
    // `window` is the window over which dialogs and the preview open.
    explicit OWAttachmentController(QWidget *window = nullptr, QObject *parent = nullptr);
    ~OWAttachmentController() override;

    OWPopover *attachmentPopover() const { return m_attachmentPopover.get(); }
    QTableView *attachmentTable() const { return m_attachmentTable; }
    OWAttachmentTableModel *tableModel() const { return m_model; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *previewButton() const { return m_previewButton; }

    // The attachments of the item shown, in the table's order.
    QList<Attachment *> dataSource() const;
    Item *currentItem() const { return m_currentItem; }
    // Sets the item whose attachments are attached to and removed; the table changes only
    // with setUpDataSourceForItem.
    void setCurrentItem(Item *item);
    // Lists the item's attachments by name in the table.
    void setUpDataSourceForItem(Item *item);

    // The attachment of the table's selected row; null when no row is selected.
    Attachment *selectedAttachment() const;
    // The preview window while it is open; null otherwise.
    OWPreviewWindow *previewPanel() const;

    // A copy is running; another cannot start until it ends.
    bool isCopying() const { return m_copy != nullptr; }
    // The folder of the running copy; it holds no attachment yet but is in use.
    QStringList copiesUnderWay() const;
    // The progress dialog of the running copy (it shows itself only for a long copy).
    QProgressDialog *copyProgressDialog() const;

    // Copies run in chunks of this many bytes.
    qint64 copyChunkSize = 1 << 20;
    // Called on the copying thread after each chunk with the bytes copied so far (tests).
    std::function<void(qint64 copied)> copyChunkCopied;

public slots:
    // Lets the user choose one file and attaches it to the current item.
    void addAttachment(QObject *sender = nullptr);
    // Removes the selected row's attachment; its copy stays on disk.
    void deleteAttachment(QObject *sender = nullptr);
    // Opens the preview of the selected row, or closes the open preview.
    void togglePreviewPanel(QObject *sender = nullptr);
    // Stops the running copy; what it had written is removed and nothing is attached.
    void cancelCopy();

signals:
    // A copy finished and its attachment was made.
    void attachmentAdded(Attachment *attachment);
    // A copy ended: attached, failed or canceled.
    void copyFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct CopyResult
    {
        Attachment::CopyOutcome outcome = Attachment::CopyOutcome::Canceled;
        QString error;
        QStringList skippedLinks;
    };
    struct CopyJob
    {
        Attachment::PlannedCopy plan;
        Item *item = nullptr;
        std::shared_ptr<std::atomic_bool> canceled;
        std::unique_ptr<QFutureWatcher<CopyResult>> watcher;
        std::unique_ptr<QProgressDialog> progress;
        bool reopenPopover = false;
    };

    void buildPopover();
    void startCopy(const QString &path, Item *item);
    void finishCopy();
    void reportFailedCopy(const QString &name, const QString &error);
    void reportSkippedLinks(const QString &name, const QStringList &links);
    void updateButtons();
    void previewFollowsSelection();
    void showPreviewFor(Attachment *attachment, const QRect &geometry);
    void placePreviewBesidePopover();
    void reopenPopover();
    // The file the user chose to attach; empty when they cancelled.
    QString chooseFileToAttach();

    // The window outlives the controller; the popover, the preview and the copy's progress
    // dialog are the controller's, shown over it.
    QWidget *m_window;
    std::unique_ptr<OWPopover> m_attachmentPopover;
    QTableView *m_attachmentTable = nullptr;
    OWAttachmentTableModel *m_model = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    Item *m_currentItem = nullptr;
    std::unique_ptr<OWPreviewWindow> m_previewPanel;
    Attachment *m_previewedAttachment = nullptr; // what the preview shows
    std::unique_ptr<CopyJob> m_copy;
};
