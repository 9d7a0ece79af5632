/*
 * Fills a main window with its pages, menus, toolbar widgets and search field, and connects the
 * commands to the objects that carry them out. Those controllers come from the delegate, so it
 * must have them ready before layOutMainWindow() runs. Undo and Redo need an open store and the
 * update command is handed in from outside, so both have entry points of their own and find their
 * place relative to actions already in the menus.
 */
#include "app/OWWindowLayoutBuilder.h"

#include "model/ObjectContext.h"

#include "app/OWAppDelegate.h"
#include "app/OWHelpCommands.h"
#include "app/OWLabelsCoordinator.h"
#include "app/OWMainWindow.h"
#include "app/OWPortabilityCoordinator.h"
#include "browse/OWBuildingViewController.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListView.h"
#include "edit/KTPreferencePanel.h"
#include "edit/OWInterfaceActionsController.h"
#include "edit/OWWelcomeWindow.h"
#include "model/OWDataLocations.h"
#include "model/OWImageLibrary.h"
#include "model/OWUserDefaults.h"
#include "portability_gui/OWPortabilityController.h"
#include "widgets/OWColors.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

QWidget *makeStartPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("startPage"));
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(QObject::tr("Choose a room or a collection on the left, or search "
                                         "for an item."),
                             page);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // The hint takes the palette's placeholder colour, so it reads as fainter than real content
    // under a light or a dark theme.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label->setPalette(palette);
    layout->addWidget(label);
    return page;
}

} // namespace

// The connections made here capture the delegate or a controller, never the builder, so the
// commands do not depend on the builder once the window is laid out.
OWWindowLayoutBuilder::OWWindowLayoutBuilder(OWAppDelegate &delegate) : m_delegate(delegate) {}

// The menu owns the new action. The object name stays the same in every language, unlike the text,
// so code can look the action up by it. Without a shortcut the action is left with none.
QAction *OWWindowLayoutBuilder::addCommand(QMenu *menu, const QString &text,
                                           const QString &objectName, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(objectName);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Meant to run once for a window: the builders append to what is there, so a second run would
// double the commands and connections.
void OWWindowLayoutBuilder::layOutMainWindow(OWMainWindow &window)
{
    buildPages(window);
    buildFileMenu(window);
    buildEditMenu(window);
    buildViewMenu(window);
    buildHelpMenu(window);
    buildToolbar(window);
    connectSearchField(window);
}

std::unique_ptr<OWWelcomeWindow> OWWindowLayoutBuilder::buildWelcomeWindow()
{
    return std::make_unique<OWWelcomeWindow>();
}

void OWWindowLayoutBuilder::buildPages(OWMainWindow &window)
{
    OWCollectionViewController *collections = m_delegate.collectionViewController();
    OWInterfaceActionsController *actions = m_delegate.interfaceActionController();
    // In the page view's positions: start, overview, list, grid, item editor, building editor.
    window.setUpContent(m_delegate.sourceListController()->sourceList(),
                        {makeStartPage(), m_delegate.buildingViewController()->buildingView(),
                         collections->listPage(), collections->gridPage(),
                         actions->itemEditorPage(), actions->buildingEditorPage()});
}

// The create menu's actions are shared with this menu, not copied, so a change to their text,
// shortcut or enabled state shows in both places. The mnemonics set here are all different (S, P,
// E, L, D, U, T, X, M, F and 1); a new command needs a free one, or its key no longer triggers it
// directly.
void OWWindowLayoutBuilder::buildFileMenu(OWMainWindow &window)
{
    QMenu *file = window.fileMenu();
    OWAppDelegate *delegate = &m_delegate;

    QAction *save =
        addCommand(file, QObject::tr("&Save"), QStringLiteral("saveAction"), QKeySequence::Save);
    // The delegate is both the receiver, which ends the connection when it is destroyed, and the
    // sender argument that its commands expect.
    QObject::connect(save, &QAction::triggered, delegate,
                     [delegate] { delegate->saveAction(delegate); });
    file->addSeparator();

    // The create menu's commands work from the keyboard too, through the File menu.
    file->addActions(m_delegate.interfaceActionController()->theCreateMenu()->actions());
    file->addSeparator();

    QAction *buildingReport = addCommand(file, QObject::tr("Re&port for Building"),
                                         QStringLiteral("runReportForBuildingAction"));
    QObject::connect(buildingReport, &QAction::triggered, delegate,
                     [delegate] { delegate->runReportForBuilding(delegate); });
    // The standard Print key belongs to this report; the building and claim reports are reached
    // through the menu only.
    QAction *selectionReport =
        addCommand(file, QObject::tr("Report for S&election"),
                   QStringLiteral("runReportForSelectionAction"), QKeySequence::Print);
    QObject::connect(selectionReport, &QAction::triggered, delegate,
                     [delegate] { delegate->runReportForSelection(delegate); });
    QAction *claimReport =
        addCommand(file, QObject::tr("C&laim Report…"), QStringLiteral("claimReportAction"));
    QObject::connect(claimReport, &QAction::triggered, delegate,
                     [delegate] { delegate->runClaimReport(delegate); });
    QAction *claimSpreadsheet = addCommand(file, QObject::tr("Export Claim Sprea&dsheet…"),
                                           QStringLiteral("exportClaimSpreadsheetAction"));
    QObject::connect(claimSpreadsheet, &QAction::triggered, delegate,
                     [delegate] { delegate->runClaimSpreadsheet(delegate); });
    file->addSeparator();
    // The coordinator adds its own commands, so the place of this call between the two separators
    // decides where they appear.
    m_delegate.labelsCoordinator()->addCommands(file);
    file->addSeparator();

    // The inventory leaves and returns: backups and CSV exchange.
    OWPortabilityController *portability = m_delegate.portabilityCoordinator()->controller();
    QAction *backUp = addCommand(file, QObject::tr("Back &Up Inventory…"),
                                 QStringLiteral("backUpInventoryAction"));
    QObject::connect(backUp, &QAction::triggered, portability,
                     [portability] { portability->backUpInventory(); });
    QAction *restore = addCommand(file, QObject::tr("Res&tore from Backup…"),
                                  QStringLiteral("restoreFromBackupAction"));
    QObject::connect(restore, &QAction::triggered, portability,
                     [portability] { portability->restoreFromBackup(); });
    file->addSeparator();
    QAction *exportCsv = addCommand(file, QObject::tr("E&xport Items as CSV…"),
                                    QStringLiteral("exportItemsAsCsvAction"));
    QObject::connect(exportCsv, &QAction::triggered, portability,
                     [portability] { portability->exportItemsAsCsv(); });
    QAction *importCsv = addCommand(file, QObject::tr("I&mport Items from CSV…"),
                                    QStringLiteral("importItemsFromCsvAction"));
    QObject::connect(importCsv, &QAction::triggered, portability,
                     [portability] { portability->importItemsFromCsv(); });
    QAction *exportCalendar = addCommand(file, QObject::tr("Export Calendar &File…"),
                                         QStringLiteral("exportCalendarAction"));
    QObject::connect(exportCalendar, &QAction::triggered, portability,
                     [portability] { portability->exportCalendar(); });
    QAction *importVersionOne = addCommand(file, QObject::tr("Import Version &1 Data…"),
                                           QStringLiteral("importFromBelvane1Action"));
    // Though it sits among the portability commands, this one goes to the delegate and not to the
    // portability controller.
    QObject::connect(importVersionOne, &QAction::triggered, delegate,
                     [delegate] { delegate->importFromBelvane1(delegate); });
    file->addSeparator();
    // The action belongs to the window and is only placed and connected here. Quitting goes
    // through the delegate's terminate().
    file->addAction(window.quitAction());
    QObject::connect(window.quitAction(), &QAction::triggered, delegate,
                     [delegate] { delegate->terminate(delegate); });
}

void OWWindowLayoutBuilder::buildEditMenu(OWMainWindow &window)
{
    QMenu *edit = window.editMenu();
    OWAppDelegate *delegate = &m_delegate;
    OWInterfaceActionsController *actions = m_delegate.interfaceActionController();

    // Undo and Redo join at the top once the store is open (addUndoCommands).
    QAction *editItem =
        addCommand(edit, QObject::tr("&Edit Item…"), QStringLiteral("editItemAction"),
                   QKeySequence(Qt::CTRL | Qt::Key_E));
    // Editing goes to the interface actions controller, with the delegate as sender, while
    // duplicating and deleting go to the delegate itself.
    QObject::connect(editItem, &QAction::triggered, actions,
                     [actions, delegate] { actions->editItem(delegate); });
    QAction *duplicateItem =
        addCommand(edit, QObject::tr("Dupli&cate Item"), QStringLiteral("duplicateItemAction"),
                   QKeySequence(Qt::CTRL | Qt::Key_D));
    QObject::connect(duplicateItem, &QAction::triggered, delegate,
                     [delegate] { delegate->duplicateShownItem(delegate); });
    QAction *deleteItem =
        addCommand(edit, QObject::tr("&Delete Item…"), QStringLiteral("deleteItemAction"),
                   QKeySequence(Qt::CTRL | Qt::Key_Backspace));
    QObject::connect(deleteItem, &QAction::triggered, delegate,
                     [delegate] { delegate->deleteShownItem(delegate); });
    // The Delete key in the list and the grid asks and deletes as the menu does.
    OWCollectionViewController *collections = m_delegate.collectionViewController();
    // The casts give the two views, which have different classes, the one pointer type that the
    // list needs.
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(collections->itemTable()),
          static_cast<QAbstractItemView *>(collections->photoCollectionView())}) {
        // Each view gets an action of its own, because the menu's Delete Item… already carries
        // Ctrl+Backspace and works for the whole window.
        auto *deleteKey = new QAction(view);
        deleteKey->setObjectName(QStringLiteral("deleteKeyAction"));
        deleteKey->setShortcut(QKeySequence::Delete);
        // The key acts only while this view or a child of it has the focus. Delete in the search
        // field therefore still deletes text, and the two views' equal shortcuts do not become
        // ambiguous.
        deleteKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        view->addAction(deleteKey);
        QObject::connect(deleteKey, &QAction::triggered, delegate,
                         [delegate] { delegate->deleteShownItem(delegate); });
    }
    edit->addSeparator();
    edit->addAction(window.findAction());
    edit->addSeparator();

    // Built by hand and not through addCommand(), since the shortcut needs a fallback and the
    // action a menu role.
    auto *preferences = new QAction(QObject::tr("Prefere&nces…"), edit);
    preferences->setObjectName(QStringLiteral("preferencesAction"));
    preferences->setShortcut(QKeySequence::Preferences);
    // Not every platform defines a standard Preferences key; the sequence is then empty and Ctrl+,
    // is used instead.
    if (preferences->shortcut().isEmpty())
        preferences->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    // With this role Qt moves the command to the application menu on platforms that have one.
    preferences->setMenuRole(QAction::PreferencesRole);
    KTPreferencePanel *panel = m_delegate.preferencePanelController();
    QObject::connect(preferences, &QAction::triggered, panel, [panel] { panel->showWindow(); });
    edit->addAction(preferences);
    // The Backups pane shows where the automatic backups go and makes one on request.
    OWPortabilityController *portability = m_delegate.portabilityCoordinator()->controller();
    panel->setBackupsFolder(OWDataLocations::backupsFolder());
    QObject::connect(panel, &KTPreferencePanel::backUpNowRequested, portability,
                     [portability] { portability->backUpInventory(); });
}

void OWWindowLayoutBuilder::buildViewMenu(OWMainWindow &window)
{
    QMenu *view = window.viewMenu();
    OWAppDelegate *delegate = &m_delegate;

    QAction *asList = addCommand(view, QObject::tr("as &List"), QStringLiteral("viewAsListAction"),
                                 QKeySequence(Qt::CTRL | Qt::Key_1));
    QObject::connect(asList, &QAction::triggered, delegate,
                     [delegate] { delegate->setViewStyleList(delegate); });
    QAction *asPhotos =
        addCommand(view, QObject::tr("as &Photos"), QStringLiteral("viewAsPhotosAction"),
                   QKeySequence(Qt::CTRL | Qt::Key_2));
    QObject::connect(asPhotos, &QAction::triggered, delegate,
                     [delegate] { delegate->setViewStylePhoto(delegate); });
}

void OWWindowLayoutBuilder::buildHelpMenu(OWMainWindow &window)
{
    auto *helpCommands = new OWHelpCommands(window.helpMenu());
    helpCommands->setWindow(&window);
    helpCommands->addToMenu(window.helpMenu());
    helpCommands->setDataFolder(OWDataLocations::applicationSupportFolder());
    // addUpdateCommand() counts on this separator: it puts its command between this and About.
    window.helpMenu()->addSeparator();
    window.helpMenu()->addAction(window.aboutAction());
}

void OWWindowLayoutBuilder::buildToolbar(OWMainWindow &window)
{
    // Create, delete and settings buttons, the list/grid switch, then the search field.
    QToolBar *toolbar = window.toolbar();
    // Each insertion goes in front of the action that was first, so the widgets appear in the
    // order of the calls: create, delete, settings, separator, switch, then what the toolbar held
    // before. On an empty toolbar this is null and the widgets are appended in the same order.
    QAction *spacer = toolbar->actions().value(0);
    OWInterfaceActionsController *actions = m_delegate.interfaceActionController();
    toolbar->insertWidget(spacer, actions->theCreateButton());
    toolbar->insertWidget(spacer, actions->theDeleteButton());
    toolbar->insertWidget(spacer, actions->theSettingsButton());
    toolbar->insertSeparator(spacer);
    toolbar->insertWidget(spacer, m_delegate.collectionViewController()->viewStyleSwitch());
}

namespace {

// "Aa" on the highlight colour while Match Case is on; in the field's faint text colour when off.
QIcon matchCaseIcon(const QWidget *field, bool on)
{
    // The pixmap is made in device pixels and painted in logical ones: at a ratio of 2 it holds 40
    // by 40 pixels, while the drawing below still works in a square of 20.
    const qreal ratio = field->devicePixelRatioF();
    const int side = 20;
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &palette = field->palette();
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.color(QPalette::Highlight));
        // The badge is 20 wide and 16 high, from y = 2 to y = 18, so it is centred behind the
        // letters.
        painter.drawRoundedRect(QRectF(0, 2, side, side - 4), 4, 4);
    }
    QFont font = field->font();
    font.setBold(true);
    // A size in pixels keeps the letters inside the fixed square whatever point size the field's
    // font has.
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(on ? OWColors::readableOn(palette.color(QPalette::Highlight),
                                             palette.color(QPalette::HighlightedText))
                      : palette.color(QPalette::Text));
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QStringLiteral("Aa"));
    // Painting has to end before the icon takes the pixmap, whose data it shares.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

// One Match Case action serves the toggle in the field, the magnifier's menu and the context menu,
// so they cannot disagree. The stored default is kept in step with it in both directions.
void OWWindowLayoutBuilder::connectSearchField(OWMainWindow &window)
{
    OWAppDelegate *delegate = &m_delegate;
    QLineEdit *field = window.searchField();
    // textChanged is also sent when code sets or clears the text, so such changes reach the
    // delegate as typing does.
    QObject::connect(field, &QLineEdit::textChanged, delegate,
                     [delegate, field] { delegate->searchFieldWasEdited(field); });
    QObject::connect(field, &QLineEdit::returnPressed, delegate,
                     [delegate, field] { delegate->searchFieldWasSubmitted(field); });

    // The search field's menu: how the search matches. Opened from the magnifier at the
    // field's start, and from the field's own context menu.
    auto *matchCase = new QAction(QObject::tr("Match &Case"), field);
    matchCase->setObjectName(QStringLiteral("matchCaseAction"));
    matchCase->setCheckable(true);
    // Set before anything is connected to `toggled`, so that reading the stored value does not
    // write it back.
    matchCase->setChecked(
        OWUserDefaults::standardUserDefaults().boolForKey(OWDefaultsKey::SearchMatchCase));
    QObject::connect(matchCase, &QAction::toggled, delegate, [](bool on) {
        OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SearchMatchCase, on);
    });
    // Follows changes made to the default elsewhere. The round trip ends by itself: a click stores
    // true, the change notice calls setChecked(true), and an action that is already checked sends
    // no further `toggled`.
    QObject::connect(&OWUserDefaults::standardUserDefaults(), &OWUserDefaults::changed, matchCase,
                     [matchCase](const QString &key) {
                         if (key == OWDefaultsKey::SearchMatchCase)
                             matchCase->setChecked(
                                 OWUserDefaults::standardUserDefaults().boolForKey(
                                     OWDefaultsKey::SearchMatchCase));
                     });
    // The state shows in the field itself: an "Aa" toggle at its end.
    const auto showState = [field, matchCase](bool on) {
        // The icon is a painted picture with the state drawn into it, so it is made anew at each
        // change.
        matchCase->setIcon(matchCaseIcon(field, on));
        matchCase->setToolTip(
            on ? QObject::tr("Match Case is on: “hammer” does not find “Hammer”. Click to "
                             "ignore case and accents.")
               : QObject::tr("Match Case is off: the search ignores case and accents "
                             "(“cafe” finds “Café”). Click to match them exactly."));
    };
    // The initial setChecked() came before this connection, so the first icon and tooltip have to
    // be set by hand.
    showState(matchCase->isChecked());
    QObject::connect(matchCase, &QAction::toggled, field, showState);
    field->addAction(matchCase, QLineEdit::TrailingPosition);
    auto *menu = new QMenu(field);
    menu->setObjectName(QStringLiteral("searchFieldMenu"));
    menu->addAction(matchCase);
    QAction *opener =
        field->addAction(OWImageLibrary::icon(QStringLiteral("find")), QLineEdit::LeadingPosition);
    opener->setObjectName(QStringLiteral("searchFieldMenuAction"));
    opener->setToolTip(QObject::tr("Search options"));
    QObject::connect(opener, &QAction::triggered, menu, [field, menu] {
        // The point (0, height) is the field's lower left corner, so the menu opens just below it.
        // popup() returns at once and does not wait for a choice.
        menu->popup(field->mapToGlobal(QPoint(0, field->height())));
    });
    // With this policy the field sends a signal instead of showing its built-in menu, which the
    // handler below therefore has to create itself.
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, field,
                     [field, matchCase](const QPoint &position) {
                         // Each call creates a new menu that the caller owns; deleting it on close
                         // keeps them from piling up on the field.
                         QMenu *standard = field->createStandardContextMenu();
                         // setParent() with the parent alone would reset the window flags and turn
                         // the popup into a widget embedded in the field, so the flags are passed
                         // along.
                         standard->setParent(field, standard->windowFlags());
                         standard->setAttribute(Qt::WA_DeleteOnClose);
                         standard->addSeparator();
                         // Adding the action does not hand it over: it still belongs to the field
                         // and survives the deletion of this menu.
                         standard->addAction(matchCase);
                         standard->popup(field->mapToGlobal(position));
                     });
}

void OWWindowLayoutBuilder::addUndoCommands(OWMainWindow &window, ObjectContext &context)
{
    QMenu *edit = window.editMenu();
    // Taken before anything is inserted, as the fixed point for the three insertions at the end:
    // Undo, Redo and a separator land above it in that order.
    QAction *first = edit->actions().value(0);
    QUndoStack *stack = context.undoManager();
    // The stack keeps the action's enabled state and text up to date, putting the given prefix
    // before the command's name: a step called “Rename” shows as “Undo Rename”.
    QAction *undo = stack->createUndoAction(&window, QObject::tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setObjectName(QStringLiteral("undoAction"));
    QAction *redo = stack->createRedoAction(&window, QObject::tr("&Redo"));
    redo->setShortcut(QKeySequence::Redo);
    redo->setObjectName(QStringLiteral("redoAction"));
    // Through the context, so that the step in progress ends first and the views hear of the
    // undone changes at once.
    QObject::disconnect(undo, &QAction::triggered, stack, &QUndoStack::undo);
    // The stack has connected both actions to itself on creating them. If that stayed beside the
    // connections below, one click would go two steps.
    QObject::disconnect(redo, &QAction::triggered, stack, &QUndoStack::redo);
    QObject::connect(undo, &QAction::triggered, &context, &ObjectContext::undo);
    QObject::connect(redo, &QAction::triggered, &context, &ObjectContext::redo);
    edit->insertAction(first, undo);
    edit->insertAction(first, redo);
    edit->insertSeparator(first);
}

void OWWindowLayoutBuilder::addUpdateCommand(OWMainWindow &window, QAction *command)
{
    // Just above About, in a group of its own (the menu has a separator above About already).
    QMenu *menu = window.helpMenu();
    // The menu becomes the owner, so the command lives as long as the menu and no longer depends
    // on the parent it came with.
    command->setParent(menu);
    menu->insertAction(window.aboutAction(), command);
    // Both insertions go directly before About, the separator after the command, which gives:
    // separator, command, separator, About.
    menu->insertSeparator(window.aboutAction());
}
