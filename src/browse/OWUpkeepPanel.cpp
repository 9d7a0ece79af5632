/*
 * Lists an item's upkeep tasks in a tree, with their history entries as child rows.
 * showTasksOfItem rebuilds the tree from the model, and each row carries its task's pointer, from
 * which selectedTask finds what the buttons act on. The panel changes no task itself: it emits a
 * signal, and the listener has to call showTasksOfItem again for a change to appear. Rows only
 * borrow the tasks, which must stay allocated while the tree refers to them.
 */
#include "browse/OWUpkeepPanel.h"

#include "model/Attachment.h"
#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/MaintenanceTask.h"
#include "model/OWClock.h"
#include "model/OWDueDates.h"
#include "model/OWFormatting.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Set on task rows and entry rows alike, so that choosing a history entry also chooses its task.
constexpr int TaskRole = Qt::UserRole + 1;

// A count of 1 has its own wording, such as "Every week" against "Every 2 weeks". A unit outside
// the four cases gives an empty text.
QString intervalText(const MaintenanceTask &task)
{
    const qint64 n = task.intervalCount();
    switch (task.intervalUnit()) {
    case MaintenanceTask::Days:
        return n == 1 ? OWUpkeepPanel::tr("Every day") : OWUpkeepPanel::tr("Every %1 days").arg(n);
    case MaintenanceTask::Weeks:
        return n == 1 ? OWUpkeepPanel::tr("Every week")
                      : OWUpkeepPanel::tr("Every %1 weeks").arg(n);
    case MaintenanceTask::Months:
        return n == 1 ? OWUpkeepPanel::tr("Every month")
                      : OWUpkeepPanel::tr("Every %1 months").arg(n);
    case MaintenanceTask::Years:
        return n == 1 ? OWUpkeepPanel::tr("Every year")
                      : OWUpkeepPanel::tr("Every %1 years").arg(n);
    }
    return {};
}

} // namespace

OWUpkeepPanel::OWUpkeepPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("upkeepPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_empty = new QLabel(tr("No upkeep tasks."), this);
    m_empty->setObjectName(QStringLiteral("noUpkeepLabel"));
    layout->addWidget(m_empty);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("upkeepTree"));
    m_tree->setAccessibleName(tr("Upkeep tasks and their history"));
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({tr("Task"), tr("Due / Cost"), tr("Note")});
    m_tree->header()->setStretchLastSection(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setMinimumHeight(110);
    m_tree->setColumnWidth(0, 140);
    m_tree->setColumnWidth(1, 140);
    layout->addWidget(m_tree);
    auto *buttons = new QHBoxLayout;
    m_add = new QPushButton(tr("Add Task…"), this);
    m_add->setObjectName(QStringLiteral("addTaskButton"));
    m_done = new QPushButton(tr("Mark as Done…"), this);
    m_done->setObjectName(QStringLiteral("markAsDoneButton"));
    m_remove = new QPushButton(tr("Remove Task"), this);
    m_remove->setObjectName(QStringLiteral("removeTaskButton"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_done);
    buttons->addStretch();
    buttons->addWidget(m_remove);
    layout->addLayout(buttons);

    // Rebuilding the tree or picking a row changes which task the buttons would act on, so their
    // state follows the selection.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &OWUpkeepPanel::updateButtons);
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_item)
            emit addTaskRequested(m_item);
    });
    connect(m_done, &QPushButton::clicked, this, [this] {
        if (MaintenanceTask *task = selectedTask())
            emit markAsDoneRequested(task);
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (MaintenanceTask *task = selectedTask())
            emit removeTaskRequested(task);
    });
    // Activating a row, on many platforms a double click, does the same as the Mark as Done
    // button. The task comes from the selection, so an entry row works too.
    connect(m_tree, &QTreeWidget::itemActivated, this, [this] {
        if (MaintenanceTask *task = selectedTask())
            emit markAsDoneRequested(task);
    });
    updateButtons();
}

void OWUpkeepPanel::showTasksOfItem(Item *item)
{
    // The choice has to be read before clear() removes the rows. It is kept only for the same
    // item; for another item the selection starts afresh.
    MaintenanceTask *chosen = item == m_item ? selectedTask() : nullptr;
    m_item = item;
    m_tree->clear();
    // Without an item the list is empty, which leads to the label being shown in place of the tree
    // below.
    const QList<MaintenanceTask *> tasks =
        item ? item->containsMaintenanceTasks() : QList<MaintenanceTask *>();
    const QDateTime now = OWClock::now();
    QTreeWidgetItem *select = nullptr;
    for (MaintenanceTask *task : tasks) {
        const QDateTime due = OWDueDates::nextDue(*task, now);
        // When no day count is available 0 is used, so the row is not marked as overdue.
        const qint64 left = OWDueDates::daysLeft(now, due).value_or(0);
        auto *row = new QTreeWidgetItem(m_tree);
        row->setText(0, task->title());
        row->setToolTip(0, task->notes().isEmpty()
                               ? intervalText(*task)
                               : intervalText(*task) + QLatin1Char('\n') + task->notes());
        row->setText(
            1, tr("%1 (%2)").arg(Item::displayDateForDate(due), OWDueDates::daysLeftText(left)));
        // A task due today has 0 days left and keeps the normal colour; red starts at -1.
        if (left < 0)
            row->setForeground(1, QColor(Qt::red).darker(130));
        const QList<MaintenanceRecord *> records = task->containsRecords();
        // The total appears only once there is history; until then the column holds just the
        // interval.
        row->setText(2, records.isEmpty() ? intervalText(*task)
                                          : tr("%1 · total %2")
                                                .arg(intervalText(*task),
                                                     OWFormatting::currency(task->totalCost())));
        row->setData(0, TaskRole, QVariant::fromValue(static_cast<void *>(task)));
        // Newest entry first.
        for (auto it = records.crbegin(); it != records.crend(); ++it) {
            const MaintenanceRecord *record = *it;
            auto *entry = new QTreeWidgetItem(row);
            entry->setText(0, Item::displayDateForDate(record->date()));
            entry->setText(1,
                           record->hasCost() ? OWFormatting::currency(record->cost()) : QString());
            QString note = record->note();
            // Note and file name go through a single arg() call, so a note that contains "%2" is
            // kept as typed instead of being filled with the name.
            if (const Attachment *invoice = record->invoice())
                note = note.isEmpty() ? tr("File: %1").arg(invoice->name())
                                      : tr("%1 · file: %2").arg(note, invoice->name());
            entry->setText(2, note);
            entry->setToolTip(2, note);
            entry->setData(0, TaskRole, QVariant::fromValue(static_cast<void *>(task)));
        }
        // A sole task is selected when nothing was chosen before, so the buttons work at once.
        // With two tasks and no earlier choice, no row is selected here. A chosen task that has
        // since been deleted counts as no choice, because selectedTask returned null for it.
        if (task == chosen || (!chosen && tasks.size() == 1))
            select = row;
    }
    m_tree->expandAll();
    // An earlier choice comes back on the task's own row, even if one of its entries was selected.
    if (select)
        m_tree->setCurrentItem(select);
    m_tree->setVisible(!tasks.isEmpty());
    m_empty->setVisible(tasks.isEmpty());
    // The selection signal can't be relied on here: going from no item to an item without tasks
    // changes no selection, yet the Add button has to become enabled.
    updateButtons();
}

MaintenanceTask *OWUpkeepPanel::selectedTask() const
{
    // The tree is in single selection mode, so the first row is the only one.
    const QList<QTreeWidgetItem *> rows = m_tree->selectedItems();
    if (rows.isEmpty())
        return nullptr;
    auto *task = static_cast<MaintenanceTask *>(rows.first()->data(0, TaskRole).value<void *>());
    // A row can outlast its task's deletion until the next rebuild, and this check keeps the
    // buttons from acting on such a task.
    return task && !task->isDeleted() ? task : nullptr;
}

void OWUpkeepPanel::selectTask(MaintenanceTask *task)
{
    // Only task rows are searched, so the task itself is selected and not an entry that carries
    // the same pointer. If the task isn't listed, the selection stays as it was.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_tree->topLevelItem(i);
        if (row->data(0, TaskRole).value<void *>() == task) {
            m_tree->setCurrentItem(row);
            return;
        }
    }
}

void OWUpkeepPanel::updateButtons()
{
    // Adding needs just an item, while the other two need a chosen task that has not been deleted.
    m_add->setEnabled(m_item != nullptr);
    const bool chosen = selectedTask() != nullptr;
    m_done->setEnabled(chosen);
    m_remove->setEnabled(chosen);
}
