/*
 * Lets the user begin, change and delete the types of an ObjectContext in one form, built once by
 * the constructor. Opening a type or beginning a new one fills the fields and records them in
 * m_openedValues; the context changes only when saveType writes the fields back.
 * m_typeBeingEdidted decides what a save does: it changes that type, or makes a new one when the
 * pointer is null. An icon picked in the popover waits in m_typeIconName for the same save.
 * setContext supplies the store and ties the menu to its changes.
 */
#include "edit/OWTypeEditorController.h"
#include "widgets/OWLabels.h"

#include "edit/OWTypeIconGrid.h"
#include "edit/OWTypeIconGridModel.h"
#include "model/OWIconTypeModel.h"
#include "model/OWImageLibrary.h"
#include "model/OWTypeDataSource.h"
#include "model/ObjectContext.h"
#include "model/Type.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWDialogKeys.h"
#include "widgets/OWFieldCheck.h"
#include "widgets/OWPopover.h"
#include "widgets/OWStoreSave.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

// Lets a Type pointer travel inside a QVariant: reloadTypePopup stores one as the data of each
// menu item and selectTypeToEdit takes it out again.
Q_DECLARE_METATYPE(Type *)

namespace {
const char *const newTypeHeading = QT_TRANSLATE_NOOP("OWTypeEditorController", "Create a New Type");
const QString newTypeIcon = QStringLiteral("star");
constexpr int iconButtonImageSize = 48;

} // namespace

OWTypeEditorController::OWTypeEditorController(QObject *parent) : QObject(parent)
{
    buildView();
}

OWTypeEditorController::~OWTypeEditorController() = default;

ObjectContext *OWTypeEditorController::context() const
{
    return m_context;
}

void OWTypeEditorController::buildView()
{
    m_view = std::make_unique<QWidget>();
    m_view->setObjectName(QStringLiteral("typeEditorView"));
    auto *layout = new QVBoxLayout(m_view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto *top = new QHBoxLayout;
    auto *menuLabel = new QLabel(tr("&Type:"));
    m_typePopup = new QComboBox;
    m_typePopup->setObjectName(QStringLiteral("typePopup"));
    m_typePopup->setPlaceholderText(tr("Choose a Type to Edit"));
    m_typePopup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_typePopup->setMinimumContentsLength(22);
    m_typePopup->setIconSize(QSize(18, 18));
    menuLabel->setBuddy(m_typePopup);
    m_newTypeButton = new QPushButton(OWImageLibrary::icon(newTypeIcon), tr("&New Type"));
    m_newTypeButton->setObjectName(QStringLiteral("addNewTypeButton"));
    // In a dialog a push button is an auto-default one unless told otherwise, and Return in a
    // field could then click it.
    m_newTypeButton->setAutoDefault(false);
    top->addWidget(menuLabel);
    top->addWidget(m_typePopup, 1);
    top->addSpacing(8);
    top->addWidget(m_newTypeButton);
    layout->addLayout(top);

    // The box and the hint that stands in for it while it is hidden share one place, which
    // keeps the box's size, so the view's size does not depend on whether a type is open.
    auto *place = new QGridLayout;
    place->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(place);
    auto *box = new QFrame;
    m_typeBox = box;
    box->setObjectName(QStringLiteral("typeBox"));
    box->setFrameShape(QFrame::StyledPanel);
    box->setFrameShadow(QFrame::Sunken);
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::AlternateBase);
    QSizePolicy boxPolicy = box->sizePolicy();
    boxPolicy.setRetainSizeWhenHidden(true);
    box->setSizePolicy(boxPolicy);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(16, 14, 16, 14);
    boxLayout->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    m_typeIconButton = new QToolButton;
    m_typeIconButton->setObjectName(QStringLiteral("typeIconButton"));
    m_typeIconButton->setIconSize(QSize(iconButtonImageSize, iconButtonImageSize));
    m_typeIconButton->setFixedSize(iconButtonImageSize + 16, iconButtonImageSize + 16);
    m_typeIconButton->setToolTip(tr("Choose the icon of this type"));
    m_typeIconButton->setAccessibleName(tr("Type icon"));
    header->addWidget(m_typeIconButton);
    auto *headingColumn = new QVBoxLayout;
    headingColumn->setSpacing(2);
    m_typeDescription = new QLabel;
    m_typeDescription->setObjectName(QStringLiteral("typeDescription"));
    m_typeDescription->setTextFormat(Qt::PlainText);
    QFont headingFont = m_typeDescription->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.35);
    m_typeDescription->setFont(headingFont);
    headingColumn->addStretch();
    headingColumn->addWidget(m_typeDescription);
    headingColumn->addWidget(OWLabels::note(tr("Click the picture to choose another icon.")));
    headingColumn->addStretch();
    header->addLayout(headingColumn, 1);
    boxLayout->addLayout(header);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_typeName = new QLineEdit;
    OWFieldCheck::limitNameLength(m_typeName);
    m_typeName->setObjectName(QStringLiteral("typeName"));
    m_typeName->setPlaceholderText(tr("For example: Bicycle"));
    form->addRow(tr("Na&me:"), m_typeName);
    static const char *const examples[4] = {QT_TR_NOOP("Brand"), QT_TR_NOOP("Model"),
                                            QT_TR_NOOP("Serial Number"), QT_TR_NOOP("Description")};
    // Numbered from 1 for the user but stored from 0: n = 3 makes typeAttribute3, labelled "Detail
    // &3:" with Alt+3 as its shortcut, and puts it in m_typeAttributes[2].
    for (int n = 1; n <= 4; ++n) {
        auto *field = new QLineEdit;
        field->setObjectName(QStringLiteral("typeAttribute%1").arg(n));
        field->setPlaceholderText(tr("For example: %1").arg(tr(examples[n - 1])));
        m_typeAttributes[n - 1] = field;
        form->addRow(tr("Detail &%1:").arg(n), field);
    }
    boxLayout->addLayout(form);
    boxLayout->addWidget(
        OWLabels::note(tr("Every item of this type shows its details under these four labels. "
                          "Changing a label keeps the details already entered.")));

    auto *buttons = new QHBoxLayout;
    m_deleteTypeButton = new QPushButton(tr("&Delete Type"));
    m_deleteTypeButton->setObjectName(QStringLiteral("deleteTypeButton"));
    m_deleteTypeButton->setAutoDefault(false);
    m_saveTypeButton = new QPushButton(tr("&Save"));
    m_saveTypeButton->setObjectName(QStringLiteral("saveTypeButton"));
    m_saveTypeButton->setAutoDefault(false);
    m_saveTypeButton->setMinimumWidth(96);
    buttons->addWidget(m_deleteTypeButton);
    buttons->addStretch();
    buttons->addWidget(m_saveTypeButton);
    boxLayout->addLayout(buttons);
    place->addWidget(box, 0, 0);

    m_closedHint = new QWidget;
    m_closedHint->setObjectName(QStringLiteral("typeEditorHint"));
    auto *hintLayout = new QVBoxLayout(m_closedHint);
    hintLayout->setContentsMargins(48, 0, 48, 0);
    hintLayout->setSpacing(10);
    hintLayout->addStretch();
    auto *hintPicture = new QLabel;
    hintPicture->setAlignment(Qt::AlignCenter);
    {
        // The Types picture, faded, as on an empty page.
        QPixmap picture = OWImageLibrary::icon(QStringLiteral("32-Sport-Shirt")).pixmap(56, 56);
        QPixmap faded(picture.size());
        faded.fill(Qt::transparent);
        QPainter painter(&faded);
        painter.setOpacity(0.45);
        painter.drawPixmap(0, 0, picture);
        painter.end();
        hintPicture->setPixmap(faded);
    }
    hintLayout->addWidget(hintPicture);
    auto *hintText = new QLabel(tr("Choose a type from the menu to change its name, labels or "
                                   "icon, or click New Type to make one."));
    hintText->setAlignment(Qt::AlignCenter);
    hintText->setWordWrap(true);
    hintText->setForegroundRole(QPalette::PlaceholderText);
    hintLayout->addWidget(hintText);
    hintLayout->addStretch();
    m_closedHint->hide();
    place->addWidget(m_closedHint, 0, 0);
    layout->addStretch();
    box->installEventFilter(this);

    // The icon grid's popover.
    auto *chooser = new QWidget;
    auto *chooserLayout = new QVBoxLayout(chooser);
    chooserLayout->setContentsMargins(0, 0, 0, 0);
    auto *chooserTitle = new QLabel(tr("Choose an Icon"));
    QFont titleFont = chooserTitle->font();
    titleFont.setBold(true);
    chooserTitle->setFont(titleFont);
    chooserLayout->addWidget(chooserTitle);
    m_collectionView = new OWTypeIconGrid;
    m_iconModel = new OWTypeIconGridModel(this);
    m_collectionView->setModel(m_iconModel);
    chooserLayout->addWidget(m_collectionView);
    auto *chooserButtons = new QHBoxLayout;
    auto *cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelTypePopoverButton"));
    cancel->setAutoDefault(false);
    chooserButtons->addStretch();
    chooserButtons->addWidget(cancel);
    chooserLayout->addLayout(chooserButtons);
    m_typePopover = new OWPopover(chooser, m_view.get());
    m_typePopover->setObjectName(QStringLiteral("typePopover"));

    // activated comes only from a choice by the user, so reloading the menu opens nothing. It also
    // comes when the current entry is picked again, which reopens a type just saved and closed.
    connect(m_typePopup, &QComboBox::activated, this, [this] { selectTypeToEdit(m_typePopup); });
    connect(m_newTypeButton, &QPushButton::clicked, this, [this] { addNewType(m_newTypeButton); });
    connect(m_saveTypeButton, &QPushButton::clicked, this, [this] { saveType(m_saveTypeButton); });
    OWDialogKeys::requireName(m_typeName, m_saveTypeButton);
    connect(m_deleteTypeButton, &QPushButton::clicked, this,
            [this] { deleteType(m_deleteTypeButton); });
    connect(m_typeIconButton, &QToolButton::clicked, this,
            [this] { chooseIcon(m_typeIconButton); });
    connect(m_collectionView, &OWTypeIconGrid::cellChosen, this,
            [this] { chooseNewIcon(m_collectionView); });
    connect(cancel, &QPushButton::clicked, this, [this, cancel] { cancelPopover(cancel); });
    for (QLineEdit *field : {m_typeName, m_typeAttributes[0], m_typeAttributes[1],
                             m_typeAttributes[2], m_typeAttributes[3]})
        connect(field, &QLineEdit::returnPressed, this, [this] { saveType(m_saveTypeButton); });

    // Closed until a type is chosen or begun.
    box->hide();
    m_closedHint->show();
}

// Shows the hint whenever the box is closed. The ToParent events report the box itself being shown
// or hidden, even while the whole view is off screen; plain Show and Hide would also come when the
// window opens or closes.
bool OWTypeEditorController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_typeBox && m_closedHint) {
        if (event->type() == QEvent::ShowToParent)
            m_closedHint->hide();
        else if (event->type() == QEvent::HideToParent)
            m_closedHint->show();
    }
    return QObject::eventFilter(watched, event);
}

// Setting the same context again does nothing, so an open type stays open. Otherwise the old
// context is disconnected and the open type forgotten, because it belongs to the old context. Null
// is allowed and empties the menu.
void OWTypeEditorController::setContext(ObjectContext *context)
{
    if (m_context == context)
        return;
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    m_typeBeingEdidted = nullptr;
    if (m_context) {
        connect(m_context, &ObjectContext::objectsDidChange, this,
                &OWTypeEditorController::reloadTypePopup);
        // QPointer members are already null when destroyed is emitted, so the reload finds no
        // context and empties the menu. The type is held by a plain pointer and must be cleared by
        // hand.
        connect(m_context, &QObject::destroyed, this, [this] {
            m_typeBeingEdidted = nullptr;
            reloadTypePopup();
        });
    }
    reloadTypePopup();
}

// Takes the user's numbering: 1 gives m_typeAttributes[0], 4 gives m_typeAttributes[3], and 0 or 5
// gives null, which the caller has to expect.
QLineEdit *OWTypeEditorController::typeAttribute(int n) const
{
    return n >= 1 && n <= 4 ? m_typeAttributes[n - 1] : nullptr;
}

// Rebuilds the menu after each change in the context. Without a context, or when the fetch gives
// nothing back, it ends up empty. The fields of the box are not touched, so text being typed
// survives.
void OWTypeEditorController::reloadTypePopup()
{
    if (!m_view)
        return;
    QList<Type *> types;
    if (m_context) {
        if (auto fetched = OWTypeDataSource::listOfTypesForBuilding(nullptr, *m_context)) {
            types = *fetched;
            m_context->sortByName(types);
        }
    }
    const QSignalBlocker blocker(m_typePopup);
    m_typePopup->clear();
    for (Type *type : types)
        m_typePopup->addItem(OWImageLibrary::icon(type->color()), type->name(),
                             QVariant::fromValue(type));
    // Rows follow the sorted list, so a position in the list is also the row: the third type is
    // row 2. An open type that is not in the list gives -1, and the menu shows its placeholder.
    m_typePopup->setCurrentIndex(int(types.indexOf(m_typeBeingEdidted)));
}

// Changes only what the button shows. The icon a save writes is m_typeIconName, so callers set
// that too.
void OWTypeEditorController::showIcon(const QString &imageName)
{
    m_typeIconButton->setIcon(OWImageLibrary::icon(imageName));
    m_typeIconButton->setProperty(shownImageProperty, imageName);
}

// Set m_typeBeingEdidted before calling this, since Delete is enabled only when it points to a
// type. Hiding the box leaves that pointer and the fields alone.
void OWTypeEditorController::setBoxShown(bool shown)
{
    m_deleteTypeButton->setEnabled(m_typeBeingEdidted != nullptr);
    m_typeBox->setVisible(shown);
    if (shown)
        m_typeName->setFocus();
}

// Empties the box for a type that does not exist yet; saveType makes it when it finds
// m_typeBeingEdidted null. deleteType also uses this to clear the box.
void OWTypeEditorController::addNewType(QObject *)
{
    m_typeName->clear();
    for (const auto &field : m_typeAttributes)
        field->clear();
    m_typeDescription->setText(tr(newTypeHeading));
    showIcon(newTypeIcon);
    m_typeIconName = newTypeIcon;
    m_typeBeingEdidted = nullptr;
    {
        const QSignalBlocker blocker(m_typePopup);
        m_typePopup->setCurrentIndex(-1);
    }
    setBoxShown(true);
    // Has to come last, when the fields and m_typeIconName hold their starting values; taken
    // earlier, the untouched form would count as unsaved input.
    m_openedValues = fieldValues();
}

// A sender that is not a combo box, or a menu with no current item, yields a null type and leaves
// the box as it was.
void OWTypeEditorController::selectTypeToEdit(QObject *sender)
{
    auto *menu = qobject_cast<QComboBox *>(sender);
    Type *type = menu ? menu->currentData().value<Type *>() : nullptr;
    if (!type)
        return;
    m_typeBeingEdidted = type;
    m_typeDescription->setText(type->name());
    m_typeName->setText(type->name());
    for (int n = 1; n <= 4; ++n)
        m_typeAttributes[n - 1]->setText(type->attributename(n));
    showIcon(type->color());
    m_typeIconName = type->color();
    setBoxShown(true);
    m_openedValues = fieldValues();
}

// Writes the box into the open type or a new one, then saves the context. False means the input is
// not saved: there was no context, the name was blank, or the store refused.
bool OWTypeEditorController::saveType(QObject *)
{
    // A type needs a name (Return in a field lands here even while Save is disabled).
    if (!m_context || m_typeName->text().trimmed().isEmpty())
        return false;
    if (Type *type = m_typeBeingEdidted) {
        const bool renamed = onlyTheNameChanged();
        type->setName(m_typeName->text());
        for (int n = 1; n <= 4; ++n)
            type->setAttributename(n, m_typeAttributes[n - 1]->text());
        type->setColor(m_typeIconName);
        m_context->setUndoActionName(renamed ? tr("Rename Type") : tr("Edit Type"));
    } else {
        const QStringList labels = {m_typeAttributes[0]->text(), m_typeAttributes[1]->text(),
                                    m_typeAttributes[2]->text(), m_typeAttributes[3]->text(),
                                    QString()};
        m_context->setUndoActionName(tr("New Type"));
        // From now on the box edits the type it made, whether or not the store took it.
        m_typeBeingEdidted =
            Type::typeWithName(m_typeName->text(), labels, m_typeIconName, *m_context);
        // Needs m_typeBeingEdidted to be set already, so that the new type is found in the list
        // and becomes the selected entry.
        reloadTypePopup();
    }
    m_typeDescription->setText(m_typeBeingEdidted->name());
    // On failure m_openedValues keeps the values from opening, so hasUnsavedInput still sees the
    // difference. Delete is enabled by hand because a type begun as new had it disabled. Another
    // Save takes the editing branch and makes no second type.
    if (!OWStoreSave::saveOrPresentError(*m_context)) {
        // The box stays open with the input; the change stays pending for the next Save.
        m_deleteTypeButton->setEnabled(true);
        return false;
    }
    m_openedValues = fieldValues();
    m_typePopover->performClose();
    // The box closes; the type saved, a new one too, is the one selected in the menu, where it
    // opens again.
    setBoxShown(false);
    return true;
}

void OWTypeEditorController::deleteType(QObject *)
{
    Type *type = m_typeBeingEdidted;
    if (!type || !m_context)
        return;
    if (!OWTypeDataSource::typeCanBeDeleted(type, *m_context)) {
        OWAlerts::current().runAlert(
            {tr("Error Deleting"),
             tr("This type can't be deleted because it assigned to one or more items."),
             {tr("Got It")}});
        return;
    }
    m_context->setUndoActionName(tr("Delete Type"));
    m_context->deleteObject(type);
    // A failed save is presented; the deletion stays pending for the next save.
    OWStoreSave::saveOrPresentError(*m_context);
    // Clears m_typeBeingEdidted, which would otherwise go on pointing to the deleted type.
    // addNewType also opens the box, so it is closed again right after, now with Delete disabled.
    addNewType(this);
    setBoxShown(false);
}

// The order matters: the name comes first, then the icon name, then the four labels.
// onlyTheNameChanged relies on the name being in front.
QStringList OWTypeEditorController::fieldValues() const
{
    QStringList values = {m_typeName->text(), m_typeIconName};
    for (const QLineEdit *field : m_typeAttributes)
        values.append(field->text());
    return values;
}

// Decides which undo name saveType uses. Bike changed to Bicycle with the same icon and labels
// gives true; changing a label as well gives false. The sizes are compared first because
// m_openedValues is empty until the box has been filled, and first() must not be called on an
// empty list.
bool OWTypeEditorController::onlyTheNameChanged() const
{
    const QStringList values = fieldValues();
    return values.size() == m_openedValues.size() && values.first() != m_openedValues.first() &&
           values.mid(1) == m_openedValues.mid(1);
}

// isHidden() asks whether the box itself was closed, so input still counts while the window around
// it is not visible. Text typed and then put back is not unsaved input.
bool OWTypeEditorController::hasUnsavedInput() const
{
    return !m_typeBox->isHidden() && fieldValues() != m_openedValues;
}

QString OWTypeEditorController::nameOfEditedObject() const
{
    const QString name = m_typeName->text();
    return name.isEmpty() ? m_typeDescription->text() : name;
}

// Closing the box is enough to drop the input: hasUnsavedInput is false for a hidden box, and
// opening a type or beginning a new one fills all the fields afresh.
void OWTypeEditorController::discardInput()
{
    m_typePopover->performClose();
    setBoxShown(false);
}

// Loads the catalogue anew at each opening and gives the same list to the model and to
// m_typeIcons. Their order must agree, because chooseNewIcon uses the grid's row as an index into
// m_typeIcons.
void OWTypeEditorController::chooseIcon(QObject *)
{
    m_typeIcons = OWIconTypeModel::listOfIconTypes();
    m_iconModel->setEntries(m_typeIcons);
    // Start the keyboard on the icon in use, without choosing it.
    for (int row = 0; row < m_typeIcons.size(); ++row) {
        if (m_typeIcons[row]->iconName == m_typeIconName) {
            const QModelIndex current = m_iconModel->index(row);
            m_collectionView->selectionModel()->setCurrentIndex(current,
                                                                QItemSelectionModel::NoUpdate);
            m_collectionView->scrollTo(current, QAbstractItemView::PositionAtCenter);
            break;
        }
    }
    m_typePopover->showRelativeToRect(m_typeIconButton->rect(), m_typeIconButton,
                                      OWPopover::Edge::Below);
    m_collectionView->setFocus();
}

// The open type is not changed yet; saveType writes m_typeIconName to it. With nothing selected
// the row is -1, and the popover stays open.
void OWTypeEditorController::chooseNewIcon(QObject *)
{
    const int row = m_collectionView->firstSelectedRow();
    if (row < 0 || row >= m_typeIcons.size())
        return;
    const OWIconTypeModel &entry = *m_typeIcons[row];
    m_typeIconName = entry.iconName;
    // Uses the picture the catalogue entry carries instead of going through showIcon, so the
    // property has to be set here as well.
    m_typeIconButton->setIcon(QIcon(QPixmap::fromImage(entry.iconImage)));
    m_typeIconButton->setProperty(shownImageProperty, entry.iconName);
    m_typePopover->performClose();
}

// m_typeIconName was not touched while the grid was open, so the earlier icon stays.
void OWTypeEditorController::cancelPopover(QObject *)
{
    m_typePopover->performClose();
}
