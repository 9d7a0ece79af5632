#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class OWIconTypeModel;
class OWPopover;
class OWTypeIconGrid;
class OWTypeIconGridModel;
class ObjectContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class Type;

// The type editor: a menu of the store's types, a button to begin a new type, and a box with
// the name, the four detail labels and the icon of the open type, saved with Save or deleted
// with Delete. The icon is picked from a grid of the type-icon catalogue in a popover.
//
// The controller builds its view when it is made and keeps it for its whole life; the
// preferences window shows that view in its Types pane. Every change is saved at once.
class OWTypeEditorController : public QObject
{
    Q_OBJECT

public:
    explicit OWTypeEditorController(QObject *parent = nullptr);
    ~OWTypeEditorController() override;

    void setContext(ObjectContext *context);
    ObjectContext *context() const;

    // The editor's widgets, for a window to show. The controller deletes the view when it goes,
    // so a window that goes first must hand the view back (unparent it) before.
    QWidget *typeEditorView() const { return m_view.get(); }

    Type *typeBeingEdidted() const { return m_typeBeingEdidted; }
    QString typeIconName() const { return m_typeIconName; }
    const QList<std::shared_ptr<OWIconTypeModel>> &typeIcons() const { return m_typeIcons; }

    QLineEdit *typeName() const { return m_typeName; }
    QLineEdit *typeAttribute1() const { return m_typeAttributes[0]; }
    QLineEdit *typeAttribute2() const { return m_typeAttributes[1]; }
    QLineEdit *typeAttribute3() const { return m_typeAttributes[2]; }
    QLineEdit *typeAttribute4() const { return m_typeAttributes[3]; }
    // Label field n of 1 to 4.
    QLineEdit *typeAttribute(int n) const;
    QToolButton *typeIconButton() const { return m_typeIconButton; }
    QComboBox *typePopup() const { return m_typePopup; }
    QLabel *typeDescription() const { return m_typeDescription; }
    QWidget *typeBox() const { return m_typeBox; }
    OWPopover *typePopover() const { return m_typePopover; }
    OWTypeIconGrid *collectionView() const { return m_collectionView; }
    QPushButton *newTypeButton() const { return m_newTypeButton; }
    QPushButton *saveTypeButton() const { return m_saveTypeButton; }
    QPushButton *deleteTypeButton() const { return m_deleteTypeButton; }

    // The property of `typeIconButton` that names the image it shows.
    static constexpr const char *shownImageProperty = "imageName";

public slots:
    void addNewType(QObject *sender = nullptr);
    // `sender` is the type menu; its selected item carries the type to open.
    void selectTypeToEdit(QObject *sender);
    // Saves the box's input; false when the store refused it (presented; the box stays open).
    bool saveType(QObject *sender = nullptr);
    void deleteType(QObject *sender = nullptr);
    void chooseIcon(QObject *sender = nullptr);
    void chooseNewIcon(QObject *sender = nullptr);
    void cancelPopover(QObject *sender = nullptr);

public:
    // Open, with input the user typed that has not been saved.
    bool hasUnsavedInput() const;
    // What the question about unsaved input calls the type.
    QString nameOfEditedObject() const;
    bool saveInput() { return saveType(this); }
    void discardInput();

private:
    QStringList fieldValues() const;
    bool onlyTheNameChanged() const;
    void buildView();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reloadTypePopup();
    void showIcon(const QString &imageName);
    void setBoxShown(bool shown);

    QPointer<ObjectContext> m_context;
    Type *m_typeBeingEdidted = nullptr;
    QString m_typeIconName;
    QList<std::shared_ptr<OWIconTypeModel>> m_typeIcons;
    QStringList m_openedValues; // the box's fields as they were when it opened

    // The view is the controller's; a window that shows it hands it back before it goes.
    std::unique_ptr<QWidget> m_view;
    // The widgets live as long as the view, which lives as long as the controller.
    QLineEdit *m_typeName = nullptr;
    QLineEdit *m_typeAttributes[4] = {};
    QToolButton *m_typeIconButton = nullptr;
    QComboBox *m_typePopup = nullptr;
    QLabel *m_typeDescription = nullptr;
    QWidget *m_typeBox = nullptr;
    QWidget *m_closedHint = nullptr;
    OWPopover *m_typePopover = nullptr;
    OWTypeIconGrid *m_collectionView = nullptr;
    OWTypeIconGridModel *m_iconModel = nullptr;
    QPushButton *m_newTypeButton = nullptr;
    QPushButton *m_saveTypeButton = nullptr;
    QPushButton *m_deleteTypeButton = nullptr;
};
