#pragma once

#include <QDate>
#include <QDialog>
#include <QObject>

#include <functional>
#include <optional>

class Item;
class MaintenanceTask;
class ObjectContext;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// Adding an upkeep task to an item.
class OWMaintenanceTaskDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OWMaintenanceTaskDialog(QWidget *parent);

    QLineEdit *title;
    QSpinBox *everyCount;
    QComboBox *everyUnit; // in the order of MaintenanceTask::Unit
    QCheckBox *doneBefore;
    QDateEdit *lastDone;
    QPlainTextEdit *notes;
    QPushButton *addButton;
};

// Recording that a task was done: when, what it cost, a note and an optional file.
class OWMarkAsDoneDialog : public QDialog
{
    Q_OBJECT

public:
    OWMarkAsDoneDialog(const QString &taskTitle, QWidget *parent);

    QDateEdit *date;
    QLineEdit *cost;
    QLineEdit *note;
    QLabel *fileName;
    QPushButton *chooseFile;
    QPushButton *doneButton;
    // The file to keep with the entry; empty for none.
    QString filePath;
    // Asks for the file; tests replace it.
    std::function<QString()> fileChooser;

    // The amount typed, or nothing when none was; a refused text fills `problem`.
    std::optional<double> amount(QString *problem) const;
};

// What the detail pane's upkeep buttons do: each one undoable step, saved at once.
class OWUpkeepEditor : public QObject
{
    Q_OBJECT

public:
    OWUpkeepEditor(std::function<ObjectContext *()> context, QWidget *window,
                   QObject *parent = nullptr);

    void addTaskToItem(Item *item);
    void markTaskAsDone(MaintenanceTask *task);
    void removeTask(MaintenanceTask *task);

    // Runs a dialog modally; answers true when it was accepted. Tests replace them.
    std::function<bool(OWMaintenanceTaskDialog &)> runTaskDialog;
    std::function<bool(OWMarkAsDoneDialog &)> runDoneDialog;

signals:
    // A change was saved; the task that changed (or none when it was removed).
    void tasksChanged(Item *item, MaintenanceTask *task);

private:
    std::function<ObjectContext *()> m_context;
    QWidget *m_window;
};
