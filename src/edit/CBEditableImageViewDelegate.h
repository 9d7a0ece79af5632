#pragma once

class CBEditableImageView;
class QKeyEvent;
class QMenu;
class QMouseEvent;

// Decides what an editable image well offers: its context menu and what a few keys do. The
// well itself knows nothing of what its picture belongs to. The well holds its delegate as a
// plain pointer and never deletes it; it asks only while it is enabled.
class CBEditableImageViewDelegate
{
public:
    virtual ~CBEditableImageViewDelegate() = default;

    // The context menu for a click on `view` (a right click, or a plain left click, which the
    // well treats the same way). Answer a new menu, or null for none. The caller owns the menu
    // and deletes it once it has closed, so hand out a fresh one each time and keep no pointer
    // to it.
    virtual QMenu *imageViewMenuForEvent(CBEditableImageView *view, QMouseEvent *event) = 0;

    // A key-down event of a character for which sendAndSwallowKeyDownEventsForKey() said yes.
    // Auto-repeated events arrive too (event->isAutoRepeat()); the delegate decides what to do
    // with them. The well itself does nothing more with the event.
    virtual void imageViewRecievedKeyDownEvent(CBEditableImageView *view, QKeyEvent *event) = 0;

    // Whether the delegate wants the key-down events of `character` (the key's first character
    // without modifiers: 3 enter, 10 line feed, 13 return, 32 space, 127 delete, …). Keys it
    // declines get the well's own handling.
    virtual bool sendAndSwallowKeyDownEventsForKey(char16_t character) = 0;
};
