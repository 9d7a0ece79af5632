#include "EditableImageViewDelegate.h"

#include "OWInterfaceActionsController.h"

#include <QKeyEvent>
#include <QMenu>

QMenu *EditableImageViewDelegate::imageViewMenuForEvent(CBEditableImageView *, QMouseEvent *)
{
    auto *menu = new QMenu(QStringLiteral("Editable Image View Context Menu"));
    menu->setObjectName(QStringLiteral("editableImageViewMenu"));
    OWInterfaceActionsController *controller = interfaceActionController;
    menu->addAction(QStringLiteral("Edit Image…"), controller, [controller] { controller->editImage(); });
    menu->addAction(QStringLiteral("Clear Image"), controller, [controller] { controller->clearImage(); });
    return menu;
}

bool EditableImageViewDelegate::sendAndSwallowKeyDownEventsForKey(char16_t character)
{
    switch (character) {
    case 3:   // enter
    case 10:  // line feed
    case 13:  // carriage return
    case 32:  // space
    case 127: // delete
        return true;
    default:
        return false;
    }
}

char16_t EditableImageViewDelegate::keyCharacter(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Enter:
        return 3;
    case Qt::Key_Return:
        return 13;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return 127;
    default:
        return event->text().isEmpty() ? 0 : event->text().at(0).unicode();
    }
}

void EditableImageViewDelegate::imageViewRecievedKeyDownEvent(CBEditableImageView *,
                                                              QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    if (sendAndSwallowKeyDownEventsForKey(keyCharacter(event)))
        interfaceActionController->clearImage();
}
