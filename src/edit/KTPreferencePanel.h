#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRect>
#include <QStringList>

class OWCurrencyPopupBinding;
class OWPopover;
class OWPreferencesWindow;
class OWTagTableModel;
class OWTypeEditorController;
class OWTypeNamePopupBinding;
class ObjectContext;
class QAbstractButton;
class QAction;
class QActionGroup;
class QComboBox;
class QLineEdit;
class QTableView;
class QToolBar;
class Tag;

// The preferences window's controller: its toolbar of four panes (General, Backups, Types and
// Tags), the pane shown and the window's size around it, the default-type menu's selection,
// and the tag catalogue of the Tags pane with its add popover.
//
// The window is made and configured on first use (`window`, `showWindow`, `changePanes`, …)
// and always starts on the General pane. The Types pane shows the type editor's view: give the
// editor with `setTypeEditorController` before the window is first used, or the panel makes
// one of its own.
class KTPreferencePanel : public QObject
{
    Q_OBJECT

public:
    explicit KTPreferencePanel(QObject *parent = nullptr);
    ~KTPreferencePanel() override;

    void setManagedObjectContext(ObjectContext *context);
    ObjectContext *managedObjectContext() const;
    void setTypeEditorController(OWTypeEditorController *controller);
    OWTypeEditorController *typeEditorController() const;

    // The folder that the Backups pane shows.
    void setBackupsFolder(const QString &folder);
    // The preferences window, made and configured on first call.
    OWPreferencesWindow *window();
    QWidget *contentView();
    QWidget *view1();
    QWidget *view2();
    QWidget *view3();
    QWidget *view4();
    // The pane shown in the content view.
    QWidget *currentPane() const { return m_currentPane; }
    QToolBar *toolbar();
    QTableView *tagTableView();
    QLineEdit *tagNameField();
    OWPopover *tagPopover();
    QAbstractButton *addTagButton();
    QComboBox *defaultItemTypePopup();
    QWidget *typeBox();
    const QList<Tag *> &tags() const { return m_tags; }

    // Toolbar items.
    static inline const QString generalItemIdentifier = QStringLiteral("View1ItemIdentifier");
    static inline const QString syncItemIdentifier = QStringLiteral("View2ItemIdentifier");
    static inline const QString typesItemIdentifier = QStringLiteral("View3ItemIdentifier");
    static inline const QString tagsItemIdentifier = QStringLiteral("View4ItemIdentifier");
    static inline const QString separatorItemIdentifier = QStringLiteral("SeparatorItemIdentifier");
    static inline const QString spaceItemIdentifier = QStringLiteral("SpaceItemIdentifier");
    static inline const QString flexibleSpaceItemIdentifier =
        QStringLiteral("FlexibleSpaceItemIdentifier");
    // The identifier of a toolbar the panel makes: "Belvane.ktpreferencepanel.toolbar".
    static QString toolbarIdentifier();
    // Properties of a toolbar item besides its text (the label) and icon.
    static constexpr const char *itemIdentifierProperty = "itemIdentifier";
    static constexpr const char *paletteLabelProperty = "paletteLabel";
    static constexpr const char *imageNameProperty = "imageName";
    // The property that names the pane a toolbar or menu item opens (0 to 3).
    static constexpr const char *tagProperty = "tag";

    // The window frame that shows a pane of `paneSize`: the left and top edges stay, the width
    // is the pane's, and the height is the pane's plus `spaceAbovePane`.
    static QRect frameForPane(const QRect &windowFrame, const QSize &paneSize, int spaceAbovePane);
    // The height of the window's own parts above the hosted pane (the toolbar).
    int spaceAbovePane();
    // The resize in progress, if any (it ends by itself within a fraction of a second).
    QPropertyAnimation *resizeAnimation() const { return m_resizeAnimation; }

    // Toolbar delegate.
    QStringList toolbarDefaultItemIdentifiers(QToolBar *toolbar) const;
    QStringList toolbarAllowedItemIdentifiers(QToolBar *toolbar) const;
    QStringList toolbarSelectableItemIdentifiers(QToolBar *toolbar) const;
    // A new item for one of the four pane identifiers, none for any other.
    QAction *toolbarItemForItemIdentifier(QToolBar *toolbar, const QString &itemIdentifier,
                                          bool willBeInsertedIntoToolbar);
    // The identifier of the toolbar's selected item.
    QString selectedToolbarItemIdentifier();

    // Tag table data source.
    int numberOfRowsInTableView(QTableView *tableView) const;
    QVariant tableViewObjectValue(QTableView *tableView, int tableColumn, int row) const;

public slots:
    void awakeFromNib();
    void mapViewsToToolbar();
    void firstPane();
    // Shows the pane named by the sender's "tag" property (a QAction's data serves as well):
    // 0 General, 1 Backups, 2 Types, 3 Tags.
    void changePanes(QObject *sender);
    void changePanes(int tag);
    // Selects the toolbar item of that identifier, if the toolbar has one.
    void selectToolbarItem(const QString &identifier);
    // Brings the window to the front and makes it key.
    void showWindow();
    void windowDidBecomeKey();

    void setUpTagDataSource();
    void addTag(QObject *sender = nullptr);
    void saveTag(QObject *sender = nullptr);
    void cancelTag(QObject *sender = nullptr);
    void removeTag(QObject *sender = nullptr);

signals:
    // The Backups pane's "Back Up Now" was pressed.
    void backUpNowRequested();

private:
    void showPane(QWidget *pane);
    void reloadTags();

    QPointer<ObjectContext> m_managedObjectContext;
    QPointer<OWTypeEditorController> m_typeEditor;
    OWCurrencyPopupBinding *m_currencyBinding = nullptr;
    std::unique_ptr<OWPreferencesWindow> m_window;
    std::unique_ptr<QActionGroup> m_toolbarItems;
    OWTagTableModel *m_tagModel = nullptr;
    OWTypeNamePopupBinding *m_defaultTypeBinding = nullptr;
    QPointer<QPropertyAnimation> m_resizeAnimation;
    QWidget *m_currentPane = nullptr;
    QList<Tag *> m_tags;
    QString m_backupsFolder;
    Tag *m_unsavedTag = nullptr; // made by a save the store refused
};
