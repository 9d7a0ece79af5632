#include "edit/EditableImageViewDelegate.h"

#include "edit/CBEditableImageView.h"
#include "edit/OWItemEditor.h"
#include "edit/OWItemEditorPage.h"

#include <QKeyEvent>
#include <QMenu>

QMenu *EditableImageViewDelegate::imageViewMenuForEvent(CBEditableImageView *, QMouseEvent *)
{
    auto *menu = new QMenu(QStringLiteral("Editable Image View Context Menu"));
    menu->setObjectName(QStringLiteral("editableImageViewMenu"));
    OWItemEditor *editor = itemEditor;
    menu->addAction(QStringLiteral("&Edit Image…"), editor, [editor] { editor->editImage(); });
    menu->addAction(QStringLiteral("&Clear Image"), editor, [editor] { editor->clearImage(); });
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

void EditableImageViewDelegate::imageViewRecievedKeyDownEvent(CBEditableImageView *view,
                                                              QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    // Space opens the menu a click opens, so that the well works from the keyboard; the other
    // keys it takes clear the photo.
    if (event->key() == Qt::Key_Space && view) {
        view->showMenuFromKeyboard();
        return;
    }
    if (sendAndSwallowKeyDownEventsForKey(CBEditableImageView::keyCharacter(event)))
        itemEditor->clearImage();
}
