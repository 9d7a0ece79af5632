#pragma once

#include <QMainWindow>

class OWPopover;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;
class QToolButton;

// The preferences window's layout: the view that hosts the current pane and the four panes,
// General, Backups, Types (which shows the type editor's view) and Tags, with their controls.
// The General and Backups controls are bound to their preference keys here. Which pane shows,
// the toolbar, the tags and the default-type menu's content are the controller's.
class OWPreferencesWindow : public QMainWindow
{
    Q_OBJECT

public:
    // `typesPaneContent` becomes part of the Types pane.
    explicit OWPreferencesWindow(QWidget *typesPaneContent, QWidget *parent = nullptr);

    // The view inside the window that hosts the current pane.
    QWidget *contentView() const { return m_contentView; }
    QWidget *view1() const { return m_views[0]; }
    QWidget *view2() const { return m_views[1]; }
    QWidget *view3() const { return m_views[2]; }
    QWidget *view4() const { return m_views[3]; }

    // The window's toolbar, or none.
    QToolBar *toolbar() const { return m_toolbar; }
    void setToolbar(QToolBar *toolbar);

    // General.
    QCheckBox *searchAsYouTypeBox() const { return m_searchAsYouType; }
    QCheckBox *searchAllDetailsBox() const { return m_searchAllDetails; }
    QCheckBox *showIconsInListViewBox() const { return m_showIcons; }
    QComboBox *defaultItemTypePopup() const { return m_defaultItemTypePopup; }
    QCheckBox *showBuildingMapBox() const { return m_showBuildingMap; }
    QComboBox *currencyPopup() const { return m_currencyPopup; }
    // Backups.
    QCheckBox *backUpAutomaticallyBox() const { return m_backUpAutomatically; }
    QLabel *backupsFolderLabel() const { return m_backupsFolderLabel; }
    QPushButton *backUpNowButton() const { return m_backUpNowButton; }
    // The folder the automatic backups go to, as the Backups pane shows it.
    void setBackupsFolder(const QString &folder);
    // Tags.
    QTableView *tagTableView() const { return m_tagTableView; }
    QToolButton *addTagButton() const { return m_addTagButton; }
    QToolButton *removeTagButton() const { return m_removeTagButton; }
    OWPopover *tagPopover() const { return m_tagPopover; }
    QLineEdit *tagNameField() const { return m_tagNameField; }
    QPushButton *saveTagButton() const { return m_saveTagButton; }
    QPushButton *cancelTagButton() const { return m_cancelTagButton; }

signals:
    // The window became the key window.
    void becameKey();
    // "Back Up Now" was pressed.
    void backUpNowRequested();

protected:
    bool event(QEvent *event) override;

private:
    QWidget *makeGeneralPane();
    QWidget *makeBackupsPane();
    QWidget *makeTypesPane(QWidget *content);
    QWidget *makeTagsPane();
    void makeTagPopover();
    void finishPane(QWidget *pane);

    QWidget *m_contentView = nullptr;
    QWidget *m_views[4] = {};
    QToolBar *m_toolbar = nullptr;
    QCheckBox *m_searchAsYouType = nullptr;
    QCheckBox *m_searchAllDetails = nullptr;
    QCheckBox *m_showIcons = nullptr;
    QComboBox *m_currencyPopup = nullptr;
    QComboBox *m_defaultItemTypePopup = nullptr;
    QCheckBox *m_showBuildingMap = nullptr;
    QCheckBox *m_backUpAutomatically = nullptr;
    QLabel *m_backupsFolderLabel = nullptr;
    QPushButton *m_backUpNowButton = nullptr;
    QTableView *m_tagTableView = nullptr;
    QToolButton *m_addTagButton = nullptr;
    QToolButton *m_removeTagButton = nullptr;
    OWPopover *m_tagPopover = nullptr;
    QLineEdit *m_tagNameField = nullptr;
    QPushButton *m_saveTagButton = nullptr;
    QPushButton *m_cancelTagButton = nullptr;
};
