#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The contents of the small editing popovers. OWInterfaceActionsController fills and reads them.

// Name and icon of a room.
class OWRoomEditorView : public QWidget
{
    Q_OBJECT
public:
    explicit OWRoomEditorView(QWidget *parent = nullptr);
    QLineEdit *roomNameField;
    QComboBox *roomIconPopup;
    QPushButton *saveButton;
    QPushButton *cancelButton;
};

// Name, kind of match and match text of a collection.
class OWCollectionEditorView : public QWidget
{
    Q_OBJECT
public:
    explicit OWCollectionEditorView(QWidget *parent = nullptr);
    QLineEdit *collectionName;
    QComboBox *collectionType;
    QComboBox *collectionDetailField;
    QPushButton *saveButton;
    QPushButton *cancelButton;
};

// A question that confirms a deletion: "Delete this <what>" with Delete and Cancel.
class OWConfirmDeleteView : public QWidget
{
    Q_OBJECT
public:
    OWConfirmDeleteView(const QString &question, QWidget *parent = nullptr);
    QLabel *question;
    QLabel *subject; // the last words of the question
    QPushButton *confirmButton;
    QPushButton *cancelButton;
};
