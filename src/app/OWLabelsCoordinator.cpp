/*
 * Links printed labels and barcodes to the main window: it prints labels, shows what a code stands
 * for and moves scanned items into a room. Codes come from keys pressed in the window, from a
 * picture, from a camera or from a caller's text, and OWCodeLookup::find resolves them.
 * openScannedCode then shows the result or explains a miss, while moveScannedItem changes the
 * item's room. An application-wide event filter gathers key presses, since a barcode scanner types
 * like a keyboard. The moves of one scanning session share an undo macro, whose state is a
 * property of the open dialog.
 */
#include "app/OWLabelsCoordinator.h"

#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "browse/OWCollectionViewController.h"
#include "labels/OWCodeReader.h"
#include "labels/OWLabelSheet.h"
#include "labels_gui/OWCameraScanDialog.h"
#include "labels_gui/OWPrintLabelsDialog.h"
#include "labels_gui/OWScanIntoRoomDialog.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWCodeLookup.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "widgets/OWAlerts.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QUndoStack>

namespace {

// One chooser serves the whole process. While it is empty, scanPicture asks with the file dialog.
OWLabelsCoordinator::PictureChooser &pictureChooser()
{
    static OWLabelsCoordinator::PictureChooser chooser;
    return chooser;
}

// A scanner types a whole code within moments; keys further apart are a person's.
constexpr qint64 kScannerPauseMs = 1500;

bool takesText(const QWidget *widget)
{
    if (!widget)
        return false;
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
        qobject_cast<const QPlainTextEdit *>(widget) ||
        qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    // A combo box with a fixed list takes no text, so a scan made while it has the focus is still
    // gathered.
    const auto *combo = qobject_cast<const QComboBox *>(widget);
    return combo && combo->isEditable();
}

// Only digits, as long as the product codes are (EAN-8 to GTIN-14).
bool looksLikeAProductCode(const QString &text)
{
    if (text.size() < 8 || text.size() > 14)
        return false;
    // Only length and digits count; the check digit is not verified.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// A code the user meant as a label code: a "belvane:" code, or one written with its hyphen.
bool meantAsLabel(const OWScannedCode &code)
{
    // A label code without its hyphen can look like an ordinary word, so it does not count as
    // meant.
    return code.kind == OWScannedCode::Kind::ItemLink ||
           code.kind == OWScannedCode::Kind::RoomLink ||
           (code.kind == OWScannedCode::Kind::LabelCode && code.text.contains(u'-'));
}

QString placeOf(const Item *item)
{
    const Room *room = item->inRoom();
    if (!room)
        return {};
    const Building *building = room->inBuilding();
    // Both names are filled in by one call, so a "%1" inside a building's name is not taken for a
    // placeholder. An item in "Kitchen" of "House" gives "House · Kitchen".
    return building ? QStringLiteral("%1 · %2").arg(building->name(), room->name()) : room->name();
}

} // namespace

void OWLabelsCoordinator::setPictureChooser(PictureChooser chooser)
{
    pictureChooser() = std::move(chooser);
}

OWLabelsCoordinator::OWLabelsCoordinator(OWAppDelegate &delegate)
    : QObject(&delegate), m_delegate(delegate)
{
    // A filter on the application sees the events of all its widgets before they do, so no widget
    // has to pass its keys on.
    qApp->installEventFilter(this);
}

OWLabelsCoordinator::~OWLabelsCoordinator()
{
    qApp->removeEventFilter(this);
}

void OWLabelsCoordinator::addCommands(QMenu *file)
{
    auto add = [this, file](const QString &text, const char *name,
                            void (OWLabelsCoordinator::*slot)()) {
        QAction *action = file->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(tr("Pri&nt Labels…"), "printLabelsAction", &OWLabelsCoordinator::printLabels);
    add(tr("Scan &with Camera…"), "scanWithCameraAction", &OWLabelsCoordinator::scanWithCamera);
    add(tr("Sc&an Picture…"), "scanPictureAction", &OWLabelsCoordinator::scanPicture);
    // Kept because its state depends on the selection. It is refreshed only when the menu is about
    // to show, so scanItemsIntoThisRoom checks the room again.
    m_scanIntoRoomAction = add(tr("Scan Items into This R&oom…"), "scanItemsIntoRoomAction",
                               &OWLabelsCoordinator::scanItemsIntoThisRoom);
    connect(file, &QMenu::aboutToShow, this, &OWLabelsCoordinator::updateCommands);
}

void OWLabelsCoordinator::updateCommands()
{
    if (m_scanIntoRoomAction)
        m_scanIntoRoomAction->setEnabled(selectedRoom() != nullptr);
}

Room *OWLabelsCoordinator::selectedRoom() const
{
    ManagedObject *selected = m_delegate.selectedRoom();
    // The selection can be another kind of object or one already deleted. The cast is valid only
    // after the test of the kind.
    return selected && selected->kind() == EntityKind::Room && !selected->isDeleted()
               ? static_cast<Room *>(selected)
               : nullptr;
}

void OWLabelsCoordinator::tell(const QString &message, const QString &detail)
{
    OWAlerts::current().runAlert({.message = message,
                                  .informativeText = detail,
                                  .buttons = {tr("OK")},
                                  .asSheet = false,
                                  .critical = false});
}

// Answers true when the code was dealt with, by showing something or by a message; false leaves
// the text to the caller. The source decides how much is said about a miss: a scan is always
// answered unless the lookup finds nothing to look for, while keys and typed text may be ordinary
// words and are answered only when they look like a code.
bool OWLabelsCoordinator::openScannedCode(const QString &text, Source source)
{
    ObjectContext *context = m_delegate.managedObjectContext();
    if (!context || !context->isOpen())
        return false;
    const OWCodeLookup found = OWCodeLookup::find(text, *context);
    using O = OWCodeLookup::Outcome;
    switch (found.outcome) {
    case O::Nothing:
        return false;
    case O::FoundItem:
        m_delegate.revealItem(found.item);
        return true;
    case O::FoundRoom:
        m_delegate.revealRoom(found.room);
        return true;
    case O::FoundItems:
        if (source == Typed)
            return false; // the search lists the items carrying it
        // Several items share the code, so the search lists them instead of one being picked.
        m_delegate.searchFor(found.code.text);
        return true;
    case O::Deleted:
        // For text that was not scanned, a deleted item's code written with its hyphen gets the
        // message; without the hyphen it goes back to the caller.
        if (source != Scanned && !meantAsLabel(found.code))
            return false;
        tell(tr("The item or room labelled %1 was deleted.").arg(found.code.labelCode),
             tr("Its label code is not given to anything else."));
        return true;
    case O::OtherStore:
        // A link can't be mistaken for ordinary text, so it is reported for all sources. If it
        // carries no label code, its uid is shown instead.
        if (found.code.kind == OWScannedCode::Kind::ItemLink ||
            found.code.kind == OWScannedCode::Kind::RoomLink) {
            tell(tr("This label belongs to another Belvane inventory."),
                 tr("No item or room of this inventory has the label code %1.")
                     .arg(found.code.labelCode.isEmpty() ? found.code.uid : found.code.labelCode));
            return true;
        }
        if (source != Scanned && !meantAsLabel(found.code))
            return false;
        tell(tr("No item or room has the label code %1.").arg(found.code.labelCode),
             tr("The label may belong to another Belvane inventory."));
        return true;
    case O::NotFound:
        // If neither is found, "12345678" followed by Enter in the window gets the message, while
        // "lamp" does not. Typed text is left to the caller in both cases.
        if (source == Typed || (source == Window && !looksLikeAProductCode(found.code.text)))
            return false;
        tell(tr("No item carries the code “%1”.").arg(found.code.text),
             tr("Add a product’s barcode to its item in the item editor."));
        return true;
    }
    return false;
}

// Gathers printable keys in m_typed until Return or Enter, then tries them as a code. That closing
// key is the only one ever held back, and only when openScannedCode dealt with the text.
bool OWLabelsCoordinator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    OWMainWindow *window = m_delegate.window();
    QWidget *focus = QApplication::focusWidget();
    // Each key once, where it is first delivered: to the focus widget, or to the window.
    if (!window || (watched != focus && !(focus == nullptr && watched == window)))
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Keys for another window, a modal dialog or a text field are not a scan. What was gathered is
    // dropped so that it can't join a later code.
    if (!widget || widget->window() != window || QApplication::activeModalWidget() ||
        takesText(focus)) {
        m_typed.clear();
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const QString typed = m_typed;
        // Emptied before the code is opened, because openScannedCode may run an alert, and the
        // keys pressed there come through this filter too.
        m_typed.clear();
        // Fewer than four characters are not tried, and Return then does its usual work in the
        // list.
        return typed.size() >= 4 && openScannedCode(typed, Window);
    }
    const QString text = key->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!printable) {
        // Shift arrives as a key press of its own before a capital letter, so it must not break a
        // code. Other keys without text, such as the arrows, and Ctrl or Alt combinations do.
        if (key->key() != Qt::Key_Shift)
            m_typed.clear();
        return false;
    }
    // The timer is invalid until the first key. A key that comes 1600 ms after the last one begins
    // a new code.
    if (!m_sinceLastKey.isValid() || m_sinceLastKey.elapsed() > kScannerPauseMs)
        m_typed.clear();
    // Restarted with each key, so the limit applies to the gap between two keys and not to the
    // whole code.
    m_sinceLastKey.start();
    m_typed += text;
    return false; // the keys still do what they do (a list's type-ahead)
}

// Prepares the labels for all choices before the dialog opens: the selected items and the chosen
// room where there are any, then the building's items and its rooms. The last two are added even
// when empty, so the dialog has at least two choices.
void OWLabelsCoordinator::printLabels()
{
    ObjectContext *context = m_delegate.managedObjectContext();
    Building *building = m_delegate.currentBuilding();
    if (!context || !building)
        return;
    QList<OWPrintLabelsDialog::Subject> subjects;
    // Takes the list by value because sorting reorders it. Deleted items are left out here, for
    // all the choices made of items.
    auto labelsOf = [context](QList<Item *> items) {
        context->sortByName(items);
        QList<OWLabelContent> labels;
        for (const Item *item : std::as_const(items)) {
            if (!item->isDeleted())
                labels.append(OWLabelContent::forItem(item));
        }
        return labels;
    };
    OWCollectionViewController *list = m_delegate.collectionViewController();
    const QList<Item *> selected = list->selectedItems(list->itemTable());
    if (!selected.isEmpty())
        subjects.append({tr("Selected items (%1)").arg(selected.size()), tr("Selected Items"),
                         labelsOf(selected)});
    if (Room *room = selectedRoom())
        subjects.append({tr("The items of %1").arg(room->name()), room->name(),
                         labelsOf(room->containsItems())});
    QList<Room *> rooms = building->containsRooms();
    // Done before the items are collected, so the contents of a deleted room stay out of the
    // building's labels as well.
    rooms.erase(std::remove_if(rooms.begin(), rooms.end(),
                               [](const Room *room) { return room->isDeleted(); }),
                rooms.end());
    context->sortByName(rooms);
    QList<Item *> everything;
    QList<OWLabelContent> roomLabels;
    for (Room *room : std::as_const(rooms)) {
        roomLabels.append(OWLabelContent::forRoom(room));
        // The items are joined first and sorted later by labelsOf, so they run by name through the
        // whole building and not room by room.
        everything += room->containsItems();
    }
    subjects.append(
        {tr("Every item of %1").arg(building->name()), building->name(), labelsOf(everything)});
    subjects.append({tr("The rooms of %1").arg(building->name()),
                     tr("Rooms of %1").arg(building->name()), roomLabels});
    OWPrintLabelsDialog dialog(subjects, m_delegate.window());
    dialog.exec();
}

void OWLabelsCoordinator::scanPicture()
{
    QWidget *parent = m_delegate.window();
    QStringList patterns;
    // The filter offers the formats that the installed Qt image plugins can read, for example
    // "*.png *.jpg".
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.%1").arg(QString::fromLatin1(format)));
    const QString path = pictureChooser()
                             ? pictureChooser()(parent)
                             : QFileDialog::getOpenFileName(
                                   parent, tr("Scan Picture"), QString(),
                                   tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' '))));
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    // Turns the picture as its orientation data says; photos are often stored sideways.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        tell(tr("The picture couldn’t be read."), reader.errorString());
        return;
    }
    const QStringList codes = OWCodeReader::read(picture);
    if (codes.isEmpty()) {
        tell(tr("No code was found in the picture."),
             tr("Take the picture closer to the label, straight on and in good light."));
        return;
    }
    // A picture of several labels: the first one that names something here.
    for (const QString &code : codes) {
        // This lookup only tests the code; openScannedCode looks it up again and acts on it. If
        // the first of two codes is unknown and the second names an item, the item is shown
        // without a message about the first.
        const OWCodeLookup found = OWCodeLookup::find(code, *m_delegate.managedObjectContext());
        if (found.outcome == OWCodeLookup::Outcome::FoundItem ||
            found.outcome == OWCodeLookup::Outcome::FoundRoom ||
            found.outcome == OWCodeLookup::Outcome::FoundItems)
            return void(openScannedCode(code, Scanned));
    }
    // No code names anything here, so the first one goes through for the sake of its message.
    openScannedCode(codes.first(), Scanned);
}

void OWLabelsCoordinator::scanWithCamera()
{
    OWCameraScanDialog dialog(m_delegate.window());
    if (!dialog.hasCamera()) {
        tell(tr("No camera was found."),
             tr("Connect a camera, or use Scan Picture… with a photo of the label."));
        return;
    }
    connect(&dialog, &OWCameraScanDialog::codeScanned, this, [this, &dialog](const QString &text) {
        const OWCodeLookup found = OWCodeLookup::find(text, *m_delegate.managedObjectContext());
        // Something found closes the camera and shows it; anything else is said and the
        // camera keeps looking.
        if (found.outcome == OWCodeLookup::Outcome::FoundItem ||
            found.outcome == OWCodeLookup::Outcome::FoundRoom ||
            found.outcome == OWCodeLookup::Outcome::FoundItems) {
            // Accepting hides the modal dialog, so what is found then appears in the main window
            // with nothing in front of it.
            dialog.accept();
            openScannedCode(text, Scanned);
        } else if (found.outcome == OWCodeLookup::Outcome::OtherStore) {
            dialog.setStatus(tr("“%1” belongs to another inventory.").arg(text));
        } else if (found.outcome == OWCodeLookup::Outcome::Deleted) {
            dialog.setStatus(
                tr("The item or room labelled %1 was deleted.").arg(found.code.labelCode));
        } else {
            dialog.setStatus(tr("No item carries the code “%1”.").arg(text));
        }
    });
    dialog.exec();
}

// Tries to move the item that the code names and returns the line to show, whether it worked or
// not. Sets moved to true only after a real move. Needs m_scanIntoRoom, so it may be called only
// while scanItemsIntoThisRoom has its dialog open.
QString OWLabelsCoordinator::moveScannedItem(const QString &text, Room *room, bool *moved)
{
    *moved = false;
    ObjectContext &context = *m_delegate.managedObjectContext();
    const OWCodeLookup found = OWCodeLookup::find(text, context);
    using O = OWCodeLookup::Outcome;
    QList<Item *> items;
    // A product code carried by a single item is as clear as that item's own label. With two or
    // more the list stays empty, and the switch below asks for the label.
    if (found.outcome == O::FoundItem)
        items = {found.item};
    else if (found.outcome == O::FoundItems && found.items.size() == 1)
        items = found.items;
    switch (found.outcome) {
    case O::FoundRoom:
        return tr("%1 is a room’s label, not an item’s.").arg(found.room->name());
    case O::FoundItems:
        if (items.isEmpty())
            return tr("Several items carry the code “%1”: scan an item’s own label.")
                .arg(found.code.text);
        break;
    case O::Deleted:
        return tr("The item labelled %1 was deleted.").arg(found.code.labelCode);
    case O::OtherStore:
        return tr("“%1” belongs to another inventory.").arg(found.code.text);
    case O::NotFound:
    case O::Nothing:
        return tr("No item carries the code “%1”.").arg(found.code.text);
    case O::FoundItem:
        break;
    }
    Item *item = items.first();
    // Answered before the macro is opened, so scanning an item twice leaves no empty undo step.
    if (item->inRoom() == room)
        return tr("%1 is in %2 already.").arg(item->name(), room->name());
    // Read before the move, since afterwards the item would give its new place.
    const QString from = placeOf(item);
    // Every move of the run joins one undo step, opened with the first.
    QUndoStack *undo = context.undoManager();
    context.endUndoGrouping();
    // An unset property reads as false, so the first move opens the macro and later ones find it
    // open. A session that moves nothing opens none. The mark sits on the dialog, so a new session
    // starts afresh.
    if (!m_scanIntoRoom->property("macroOpen").toBool()) {
        undo->beginMacro(tr("Move Scanned Items"));
        m_scanIntoRoom->setProperty("macroOpen", true);
    }
    item->moveToNewRoom(room, context);
    context.endUndoGrouping();
    *moved = true;
    // The handler in scanItemsIntoThisRoom takes the name from the front of this line, up to the
    // first ", ", so the two must change together.
    return tr("%1, from %2").arg(item->name(), from);
}

void OWLabelsCoordinator::scanItemsIntoThisRoom()
{
    Room *room = selectedRoom();
    if (!room) {
        tell(tr("Choose a room in the sidebar first."),
             tr("The scanned items move into the room that is chosen."));
        return;
    }
    ObjectContext *context = m_delegate.managedObjectContext();
    OWScanIntoRoomDialog dialog(room->name(), m_delegate.window());
    // Points to a dialog on the stack, so it is set back to null before this method returns.
    m_scanIntoRoom = &dialog;
    // Used for codes entered in the dialog and for those from the camera. The room stays the one
    // chosen at the start and is tested for deletion on each code.
    auto handle = [this, room, &dialog](const QString &text) {
        if (room->isDeleted())
            return;
        bool moved = false;
        const QString outcome = moveScannedItem(text, room, &moved);
        if (moved)
            dialog.addMoved(outcome);
        // From "Lamp, from House · Kitchen" the status becomes "Moved Lamp.", while the list gets
        // the full line. A refusal is shown as it is.
        dialog.setStatus(moved ? tr("Moved %1.").arg(outcome.section(QStringLiteral(", "), 0, 0))
                               : outcome);
    };
    connect(&dialog, &OWScanIntoRoomDialog::codeEntered, this, handle);
    connect(dialog.cameraButton(), &QPushButton::clicked, &dialog, [this, &dialog, handle] {
        OWCameraScanDialog camera(&dialog);
        if (!camera.hasCamera()) {
            tell(tr("No camera was found."), tr("Scan the labels with a barcode scanner."));
            return;
        }
        // The camera stays open after a code, so several labels can be scanned one after another
        // in the same undo step.
        connect(&camera, &OWCameraScanDialog::codeScanned, &dialog,
                [&camera, &dialog, handle](const QString &text) {
                    handle(text);
                    // The camera covers the dialog, so it repeats the status that the handler has
                    // just set. The label is found by its object name, which must stay the same in
                    // OWScanIntoRoomDialog.
                    camera.setStatus(
                        dialog.findChild<QLabel *>(QStringLiteral("scanIntoRoomStatus"))->text());
                });
        camera.exec();
    });
    dialog.exec();
    // Reached however the dialog was closed. QUndoStack can't undo while a macro is open, so it
    // must be ended here; three moved items then go back with one undo.
    if (dialog.property("macroOpen").toBool()) {
        context->endUndoGrouping();
        context->undoManager()->endMacro();
    }
    m_scanIntoRoom = nullptr;
}
