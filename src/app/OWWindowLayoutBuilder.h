#pragma once

#include <QKeySequence>
#include <QString>

#include <memory>

class OWAppDelegate;
class OWMainWindow;
class ObjectContext;
class OWWelcomeWindow;
class QAction;
class QMenu;
class QUndoStack;

// Builds the windows' layout: the main window's pages in their positions, its menus and its
// toolbar, and the welcome window; every command is connected to the delegate operation it
// runs. Where things are is decided here; what they do stays with the delegate.
//
// Each menu has one function below that lists its entries in menu order: a new command goes
// into its menu's function (a new File-menu entry into buildFileMenu), made with addCommand.
class OWWindowLayoutBuilder
{
public:
    explicit OWWindowLayoutBuilder(OWAppDelegate &delegate);

    // Fills the main window with the controllers' pages and sidebar, the menus and the toolbar.
    void layOutMainWindow(OWMainWindow &window);
    // The welcome window shown on a first launch.
    std::unique_ptr<OWWelcomeWindow> buildWelcomeWindow();

    // Undo and Redo at the top of the Edit menu, acting on stack; their texts name the step
    // they undo or redo.
    static void addUndoCommands(OWMainWindow &window, ObjectContext &context);
    // The update command after the application menu's first entry, when an updater exists.
    static void addUpdateCommand(OWMainWindow &window, QAction *command);

    // Appends a command to menu (which owns it), with its object name and shortcut.
    static QAction *addCommand(QMenu *menu, const QString &text, const QString &objectName,
                               const QKeySequence &shortcut = {});

private:
    void buildPages(OWMainWindow &window);
    void buildFileMenu(OWMainWindow &window);
    void buildEditMenu(OWMainWindow &window);
    void buildViewMenu(OWMainWindow &window);
    void buildHelpMenu(OWMainWindow &window);
    void buildToolbar(OWMainWindow &window);
    void connectSearchField(OWMainWindow &window);

    OWAppDelegate &m_delegate;
};
