/*
 * Builds the window's frame in the constructor: the actions, the four menus, the toolbar with its
 * search field, and an empty splitter and page stack. setUpContent then puts the sidebar and the
 * pages into that frame, once, after construction. When the user closes the window, closeEvent
 * lets a handler set from outside refuse.
 */
#include "app/OWMainWindow.h"

#include "app/OWSplitViewDelegate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>

OWMainWindow::OWMainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Belvane"));
    setUnifiedTitleAndToolBarOnMac(true);

    // The menus of a Linux desktop: Quit ends the File menu, Preferences ends the Edit menu and
    // About ends the Help menu; the layout builder puts them there.
    m_aboutAction = new QAction(tr("&About Belvane"), this);
    m_aboutAction->setObjectName(QStringLiteral("aboutAction"));
    m_aboutAction->setMenuRole(QAction::AboutRole);
    connect(m_aboutAction, &QAction::triggered, this, [this] {
        QMessageBox::about(this, tr("About Belvane"),
                           tr("<h3>Belvane %1</h3><p>A home inventory: everything you own, "
                              "building by building and room by room.</p>")
                               .arg(QApplication::applicationVersion()));
    });
    m_quitAction = new QAction(tr("&Quit"), this);
    m_quitAction->setObjectName(QStringLiteral("quitAction"));
    m_quitAction->setShortcut(QKeySequence::Quit);
    // Some platforms, Windows among them, have no standard Quit key and leave the shortcut empty;
    // Ctrl+Q serves there.
    if (m_quitAction->shortcut().isEmpty())
        m_quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quitAction->setMenuRole(QAction::QuitRole);

    m_fileMenu = menuBar()->addMenu(tr("&File"));
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    m_editMenu = menuBar()->addMenu(tr("&Edit"));
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    m_viewMenu = menuBar()->addMenu(tr("&View"));
    m_viewMenu->setObjectName(QStringLiteral("viewMenu"));
    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));

    m_toolbar = addToolBar(tr("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(24, 24));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // An empty widget that takes up the free width and so pushes the search field to the toolbar's
    // far end.
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    spacer->setObjectName(QStringLiteral("toolbarSpacer"));
    m_toolbar->addWidget(spacer);
    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setAccessibleName(tr("Search items"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMinimumWidth(220);
    m_searchField->setMaximumWidth(300);
    m_toolbar->addWidget(m_searchField);
    m_findAction = new QAction(tr("&Find"), this);
    m_findAction->setObjectName(QStringLiteral("findAction"));
    m_findAction->setShortcut(QKeySequence::Find);
    connect(m_findAction, &QAction::triggered, m_searchField, [this] {
        m_searchField->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, the next key typed replaces it.
        m_searchField->selectAll();
    });
    // A shortcut works only while its action belongs to a widget; this action is put in no menu
    // here, so the window itself carries it.
    addAction(m_findAction);

    m_splitView = new QSplitter(Qt::Horizontal);
    m_splitView->setObjectName(QStringLiteral("splitView"));
    m_tabView = new QStackedWidget;
    m_tabView->setObjectName(QStringLiteral("tabView"));
    setCentralWidget(m_splitView);
    // The smallest window in which every page shows all its controls (the item editor scrolls).
    setMinimumSize(minimumWindowSize);
    resize(1100, 700);
}

void OWMainWindow::setUpContent(QWidget *sidebar, const QList<QWidget *> &pages)
{
    // A page's index is its place in the list, so the caller must keep the order of the Page enum:
    // the third page gets index 2, ListPage.
    for (QWidget *page : pages)
        m_tabView->addWidget(page);
    // The sidebar goes in first, as pane 0, and both panes must be there before configure, which
    // reaches for panes 0 and 1.
    m_splitView->addWidget(sidebar);
    m_splitView->addWidget(m_tabView);
    OWSplitViewDelegate::configure(m_splitView);
    // At the starting width of 1100 this asks for 220 for the sidebar and 880 for the pages.
    m_splitView->setSizes({initialSidebarWidth, width() - initialSidebarWidth});
}

void OWMainWindow::closeEvent(QCloseEvent *event)
{
    // Without a handler the window simply closes.
    if (m_closeHandler && !m_closeHandler()) {
        event->ignore();
        return;
    }
    event->accept();
}
