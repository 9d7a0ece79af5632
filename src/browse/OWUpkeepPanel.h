#pragma once

#include <QWidget>

class Item;
class MaintenanceTask;
class QLabel;
class QPushButton;
class QTreeWidget;

// The detail pane's upkeep: the item's tasks, each with its next due date and the total cost
// of its history, the history entries under each task, and the buttons that add a task, mark
// the chosen one as done and remove it. It reports the buttons; what they do is decided by
// whoever listens.
class OWUpkeepPanel : public QWidget
{
    Q_OBJECT

public:
    explicit OWUpkeepPanel(QWidget *parent = nullptr);

    // Shows the item's tasks as they are now; the chosen task stays chosen when it is still
    // there.
    void showTasksOfItem(Item *item);
    Item *item() const { return m_item; }
    // The task of the chosen row (a task or one of its entries); none when no row is chosen.
    MaintenanceTask *selectedTask() const;
    void selectTask(MaintenanceTask *task);

    QTreeWidget *taskTree() const { return m_tree; }
    QPushButton *addTaskButton() const { return m_add; }
    QPushButton *markAsDoneButton() const { return m_done; }
    QPushButton *removeTaskButton() const { return m_remove; }

signals:
    void addTaskRequested(Item *item);
    void markAsDoneRequested(MaintenanceTask *task);
    void removeTaskRequested(MaintenanceTask *task);

private:
    void updateButtons();

    Item *m_item = nullptr;
    QTreeWidget *m_tree;
    QLabel *m_empty;
    QPushButton *m_add;
    QPushButton *m_done;
    QPushButton *m_remove;
};
