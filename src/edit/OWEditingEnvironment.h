#pragma once

#include <QPointer>
#include <QRect>
#include <QString>

class Building;
class InterfaceActionsControllerDelegate;
class ObjectContext;
class OWPopover;
class QStackedWidget;
class QToolButton;
class QWidget;

// What the editors share and nothing more: the store, the building the window shows, the
// controller's delegate, the page view, the widget that owns the editors' views and the
// buttons their popovers hang from. Each editor keeps its own editing state.
class OWEditingEnvironment
{
public:
    explicit OWEditingEnvironment(QWidget *owner) : viewParent(owner) {}

    QWidget *const viewParent; // owns the pages, popovers and buttons the editors make
    InterfaceActionsControllerDelegate *delegate = nullptr;
    ObjectContext *context = nullptr;
    Building *currentBuilding = nullptr;
    QPointer<QStackedWidget> tabView;
    QToolButton *createButton = nullptr;
    QToolButton *settingsButton = nullptr;
    QToolButton *deleteButton = nullptr;
    // The detail pane's buttons belong to another controller's page.
    QPointer<QWidget> editItemButton;
    QPointer<QWidget> attachmentButton;
    QPointer<QWidget> trashItemButton;

    // An alert sheet with one OK button.
    void showSheet(const QString &message) const;
    // Opens popover below anchor (below the pointer without one).
    void showBelow(OWPopover *popover, QWidget *anchor) const;
    // Opens popover at the sidebar's selected row, as the delegate places it.
    void showAtSidebarSelection(OWPopover *popover) const;
    // Opens popover again where it was last, if the error that was just presented closed it.
    void reopen(OWPopover *popover) const;
    // Shows page in the page view.
    void showPage(QWidget *page) const;
    // Saves the store; a failure is presented once and the changes stay pending.
    bool save() const;
    // Names the undo step of the action in progress ("Rename Item").
    void nameUndoStep(const QString &name) const;
};
