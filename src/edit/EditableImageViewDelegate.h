#pragma once

#include "edit/CBEditableImageViewDelegate.h"

class OWItemEditor;

// Gives the item editor's photo well its menu ("Edit Image…", "Clear Image") and lets
// enter, line feed, return, space and delete clear the photo.
class EditableImageViewDelegate : public CBEditableImageViewDelegate
{
public:
    explicit EditableImageViewDelegate(OWItemEditor *editor) : itemEditor(editor) {}

    QMenu *imageViewMenuForEvent(CBEditableImageView *view, QMouseEvent *event) override;
    void imageViewRecievedKeyDownEvent(CBEditableImageView *view, QKeyEvent *event) override;
    bool sendAndSwallowKeyDownEventsForKey(char16_t character) override;

    OWItemEditor *itemEditor;
};
