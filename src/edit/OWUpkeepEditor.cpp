/*
 * Builds the two upkeep dialogs and carries out adding, completing and removing a task. The
 * dialogs only gather input in public widgets; OWUpkeepEditor reads them after acceptance and
 * makes the changes. Each operation asks m_context for the current context, checks its arguments,
 * names the undo step, changes the objects and saves. tasksChanged is emitted only when the save
 * succeeded, so listeners do not refresh for a change that was not stored.
 */
#include "edit/OWUpkeepEditor.h"

#include "model/Attachment.h"
#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/MaintenanceTask.h"
#include "model/OWClock.h"
#include "model/OWFormatting.h"
#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWStoreSave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Takes the day from OWClock rather than QDate::currentDate, so the date fields start on the
// application's own idea of now.
QDate today()
{
    return OWFormatting::calendarDay(OWClock::now());
}

// Returns the box and hands the accepting button back through `ok`, which must not be null. The
// box is wired to the dialog's accept and reject, so the result of exec tells which button was
// used.
QDialogButtonBox *buttonBox(QDialog *dialog, const QString &okText, QPushButton **ok)
{
    auto *box = new QDialogButtonBox(dialog);
    *ok = box->addButton(okText, QDialogButtonBox::AcceptRole);
    (*ok)->setDefault(true);
    box->addButton(QDialogButtonBox::Cancel);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

QDateEdit *dateField(QWidget *parent, const QString &name)
{
    auto *field = new QDateEdit(today(), parent);
    field->setObjectName(name);
    field->setCalendarPopup(true);
    field->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    return field;
}

} // namespace

OWMaintenanceTaskDialog::OWMaintenanceTaskDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("maintenanceTaskDialog"));
    setWindowTitle(tr("Add Upkeep Task"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    title = new QLineEdit(this);
    title->setObjectName(QStringLiteral("taskTitle"));
    title->setPlaceholderText(tr("Change the filter"));
    title->setMaxLength(200);
    everyCount = new QSpinBox(this);
    everyCount->setObjectName(QStringLiteral("taskEveryCount"));
    // The minimum of 1 keeps the interval from being zero or negative.
    everyCount->setRange(1, 999);
    everyCount->setValue(1);
    everyUnit = new QComboBox(this);
    everyUnit->setObjectName(QStringLiteral("taskEveryUnit"));
    everyUnit->addItems({tr("days"), tr("weeks"), tr("months"), tr("years")});
    // Index 2 is months, so with the count of 1 an untouched dialog proposes once a month.
    // addTaskToItem casts this index to the unit, so the items cannot be reordered alone.
    everyUnit->setCurrentIndex(2);
    auto *every = new QHBoxLayout;
    every->addWidget(everyCount);
    every->addWidget(everyUnit, 1);
    // A QDateEdit always holds a date, so this box is what expresses that the task was never done
    // before.
    doneBefore = new QCheckBox(tr("Last done on:"), this);
    doneBefore->setObjectName(QStringLiteral("taskDoneBefore"));
    doneBefore->setChecked(true);
    lastDone = dateField(this, QStringLiteral("taskLastDone"));
    // Both start out switched on, so they agree before the first toggle.
    connect(doneBefore, &QCheckBox::toggled, lastDone, &QWidget::setEnabled);
    notes = new QPlainTextEdit(this);
    notes->setObjectName(QStringLiteral("taskNotes"));
    // Tab moves on to the next field instead of typing a tab into the notes.
    notes->setTabChangesFocus(true);
    notes->setFixedHeight(60);
    form->addRow(tr("&Task:"), title);
    form->addRow(tr("&Every:"), every);
    form->addRow(doneBefore, lastDone);
    form->addRow(tr("&Notes:"), notes);
    layout->addLayout(form);
    layout->addWidget(buttonBox(this, tr("Add Task"), &addButton));
    addButton->setObjectName(QStringLiteral("addTaskConfirmButton"));
    // The title starts empty and textChanged has not fired yet, so the button has to be disabled
    // by hand; a title of blanks alone keeps it disabled.
    addButton->setEnabled(false);
    connect(title, &QLineEdit::textChanged, this,
            [this](const QString &text) { addButton->setEnabled(!text.trimmed().isEmpty()); });
}

OWMarkAsDoneDialog::OWMarkAsDoneDialog(const QString &taskTitle, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("markAsDoneDialog"));
    setWindowTitle(tr("Mark “%1” as Done").arg(taskTitle));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    date = dateField(this, QStringLiteral("doneDate"));
    cost = new QLineEdit(this);
    cost->setObjectName(QStringLiteral("doneCost"));
    // Only a hint of the format: a field left empty means no cost, not a cost of zero.
    cost->setPlaceholderText(OWFormatting::currency(0));
    note = new QLineEdit(this);
    note->setObjectName(QStringLiteral("doneNote"));
    note->setMaxLength(1000);
    fileName = new QLabel(tr("None"), this);
    fileName->setObjectName(QStringLiteral("doneFileName"));
    chooseFile = new QPushButton(tr("Choose…"), this);
    chooseFile->setObjectName(QStringLiteral("doneChooseFile"));
    auto *file = new QHBoxLayout;
    file->addWidget(fileName, 1);
    file->addWidget(chooseFile);
    form->addRow(tr("&Done on:"), date);
    form->addRow(tr("&Cost:"), cost);
    form->addRow(tr("N&ote:"), note);
    form->addRow(tr("Invoice or &file:"), file);
    layout->addLayout(form);
    layout->addWidget(buttonBox(this, tr("Mark as Done"), &doneButton));
    doneButton->setObjectName(QStringLiteral("doneConfirmButton"));
    fileChooser = [this] {
        return QFileDialog::getOpenFileName(this, tr("Choose the Invoice or File"));
    };
    // The chooser is looked up at each click, so a function put in fileChooser after construction
    // is the one that runs.
    connect(chooseFile, &QPushButton::clicked, this, [this] {
        const QString chosen = fileChooser ? fileChooser() : QString();
        // A cancelled chooser gives an empty path, and a file chosen earlier then stays chosen.
        if (chosen.isEmpty())
            return;
        filePath = chosen;
        fileName->setText(QFileInfo(chosen).fileName());
    });
}

// An empty field and a refused text both return nullopt. Callers tell them apart by `problem`,
// which is written only on refusal and so must be empty on entry.
std::optional<double> OWMarkAsDoneDialog::amount(QString *problem) const
{
    const QString text = cost->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const OWFormatting::AmountInput input = OWFormatting::parseAmount(text);
    if (!input.ok()) {
        *problem = OWFormatting::amountProblemText(text, input.problem);
        return std::nullopt;
    }
    return input.amount;
}

// The context comes as a function and is asked for at the start of each operation, so the editor
// does not hold on to one that has been replaced.
OWUpkeepEditor::OWUpkeepEditor(std::function<ObjectContext *()> context, QWidget *window,
                               QObject *parent)
    : QObject(parent), m_context(std::move(context)), m_window(window)
{
    runTaskDialog = [](OWMaintenanceTaskDialog &dialog) {
        return dialog.exec() == QDialog::Accepted;
    };
    runDoneDialog = [](OWMarkAsDoneDialog &dialog) { return dialog.exec() == QDialog::Accepted; };
}

void OWUpkeepEditor::addTaskToItem(Item *item)
{
    ObjectContext *context = m_context ? m_context() : nullptr;
    if (!context || !item || item->isDeleted())
        return;
    OWMaintenanceTaskDialog dialog(m_window);
    // The dialog runs an event loop in which the item may be deleted, so it is checked again. The
    // title is checked here as well because a replaced runTaskDialog can answer true without the
    // Add button.
    if (!runTaskDialog(dialog) || dialog.title->text().trimmed().isEmpty() || item->isDeleted())
        return;
    context->setUndoActionName(tr("Add Upkeep Task"));
    // A null QDateTime stands for a task not done before; otherwise the start of the chosen day is
    // stored.
    const QDateTime lastDone = dialog.doneBefore->isChecked()
                                   ? OWFormatting::startOfCalendarDay(dialog.lastDone->date())
                                   : QDateTime();
    // currentIndex is -1 when no unit is selected; the clamp turns that into 0, days, so the cast
    // gets a value from 0 to 3.
    MaintenanceTask *task = MaintenanceTask::taskWithTitle(
        dialog.title->text().trimmed(), dialog.everyCount->value(),
        MaintenanceTask::Unit(std::clamp(dialog.everyUnit->currentIndex(), 0, 3)), lastDone, item,
        *context);
    const QString notes = dialog.notes->toPlainText().trimmed();
    if (!notes.isEmpty())
        task->setNotes(notes);
    if (OWStoreSave::saveOrPresentError(*context))
        emit tasksChanged(item, task);
}

void OWUpkeepEditor::markTaskAsDone(MaintenanceTask *task)
{
    ObjectContext *context = m_context ? m_context() : nullptr;
    if (!context || !task || task->isDeleted() || !task->forItem())
        return;
    // Created outside the loop, so the date, note, file and typed cost are still there when the
    // dialog returns after a refused cost.
    OWMarkAsDoneDialog dialog(task->title(), m_window);
    std::optional<double> cost;
    for (;;) {
        if (!runDoneDialog(dialog) || task->isDeleted())
            return;
        // Must be fresh on each pass, since amount does not clear it. After a refused text,
        // emptying the field leaves it empty, and the loop ends with no cost.
        QString problem;
        cost = dialog.amount(&problem);
        if (problem.isEmpty())
            break;
        OWAlerts::current().runAlert({tr("The cost cannot be read."), problem, {tr("OK")}});
    }
    Item *item = task->forItem();
    context->setUndoActionName(tr("Mark as Done"));
    // The file is taken in before the task is touched, so one that cannot be kept ends the
    // operation with the task still not done.
    Attachment *invoice = nullptr;
    if (!dialog.filePath.isEmpty()) {
        invoice = Attachment::attachmentWithPath(dialog.filePath, item, *context);
        if (!invoice) {
            OWAlerts::current().runAlert(
                {tr("“%1” could not be kept with the entry.")
                     .arg(QFileInfo(dialog.filePath).fileName()),
                 tr("The task was not marked as done. Check that the file can be read and that "
                    "there is room on the disk, then try again."),
                 {tr("OK")}});
            return;
        }
    }
    task->markAsDone(OWFormatting::startOfCalendarDay(dialog.date->date()), cost,
                     dialog.note->text().trimmed(), invoice);
    if (OWStoreSave::saveOrPresentError(*context))
        emit tasksChanged(item, task);
}

void OWUpkeepEditor::removeTask(MaintenanceTask *task)
{
    ObjectContext *context = m_context ? m_context() : nullptr;
    if (!context || !task || task->isDeleted())
        return;
    // Fetched before the deletion because the signal needs it afterwards. Unlike markTaskAsDone,
    // this accepts a task without an item, and the signal then carries a null one.
    Item *item = task->forItem();
    context->setUndoActionName(tr("Remove Upkeep Task"));
    context->deleteObject(task);
    if (OWStoreSave::saveOrPresentError(*context))
        emit tasksChanged(item, nullptr);
}
