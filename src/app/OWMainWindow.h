#pragma once

#include <QSize>

#include <QMainWindow>

#include <functional>

class QLineEdit;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;

// The main window: a toolbar with the search field, the sidebar beside the page view, and the
// menus. The pages and the sidebar come from their controllers.
class OWMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize minimumWindowSize{900, 600};
    // Positions of the page view's pages.
    enum Page
    {
        StartPage = 0,
        OverviewPage = 1,
        ListPage = 2,
        GridPage = 3,
        ItemEditorPage = 4,
        BuildingEditorPage = 5
    };

    // The sidebar's width when the window first shows; the user's drags change it, resizing
    // the window never does.
    static constexpr int initialSidebarWidth = 220;

    explicit OWMainWindow(QWidget *parent = nullptr);

    QStackedWidget *tabView() const { return m_tabView; }
    QSplitter *splitView() const { return m_splitView; }
    QLineEdit *searchField() const { return m_searchField; }
    QToolBar *toolbar() const { return m_toolbar; }
    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *editMenu() const { return m_editMenu; }
    QMenu *viewMenu() const { return m_viewMenu; }
    QMenu *helpMenu() const { return m_helpMenu; }
    QAction *quitAction() const { return m_quitAction; }
    QAction *aboutAction() const { return m_aboutAction; }
    QAction *findAction() const { return m_findAction; }

    // Fills the window with the sidebar and the six pages, in their positions.
    void setUpContent(QWidget *sidebar, const QList<QWidget *> &pages);
    // Asked when the window is closed; answering false keeps it open.
    void setCloseHandler(std::function<bool()> handler) { m_closeHandler = std::move(handler); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QStackedWidget *m_tabView = nullptr;
    QSplitter *m_splitView = nullptr;
    QLineEdit *m_searchField = nullptr;
    QToolBar *m_toolbar = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_quitAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_findAction = nullptr;
    std::function<bool()> m_closeHandler;
};
