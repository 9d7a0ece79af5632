/*
 * Builds the preferences window once, in the constructor: four panes and a popover for naming a
 * new tag. Every pane is filled first, then finishPane() moves it into the content view, freezes
 * its size and hides it, so anything that affects a pane's size has to be in place by then. Check
 * boxes and the spin box are tied to their keys through OWPreferenceBinding and need no further
 * code. The popups, the tag table and the tag buttons are only laid out and named here, and the
 * window passes on its activation and the backup request to whoever listens.
 */
#include "edit/OWPreferencesWindow.h"
#include "model/OWDataLocations.h"
#include "widgets/OWLabels.h"

#include "edit/OWPreferenceBinding.h"
#include "model/OWImageLibrary.h"
#include "model/OWUserDefaults.h"
#include "widgets/OWFieldCheck.h"
#include "widgets/OWPopover.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The least width of a pane; finishPane() goes wider when the contents ask for more. With a margin
// of 24 on both sides, 560 leaves 512 pixels for the contents.
constexpr int paneWidth = 560;
constexpr int paneMargin = 24;

// A check box with its explanation below it, as one form field.
QWidget *checkBoxWithNote(QCheckBox *box, const QString &note)
{
    // The field has no parent yet. Its layout makes the box and the note its children, and the
    // form row that receives the field takes over the field itself.
    auto *field = new QWidget;
    auto *layout = new QVBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // As wide as its text, so that a click beside it does not look as if it should count.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    layout->addWidget(box);
    if (!note.isEmpty()) {
        // The indent comes from the box's style at the time of building: an indicator of 16 pixels
        // and a spacing of 6 would start the note 22 pixels in.
        QLabel *label = OWLabels::note(note);
        // Line the note up with the check box's text.
        label->setContentsMargins(box->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                      box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
                                  0, 0, 0);
        layout->addWidget(label);
    }
    return field;
}

// Returns a layout without an owner: the caller has to set it on a widget or add it to another
// layout. Margins are left to the caller too, since a nested form gets them from the layout around
// it.
QFormLayout *paneForm()
{
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Set outright because the default policy depends on the style. Growing fields give the notes
    // the full width of the column to wrap in.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(14);
    return form;
}

QLabel *sectionLabel(const QString &text)
{
    auto *label = new QLabel(text);
    // Level with the first line of the control beside it.
    label->setContentsMargins(0, 1, 0, 0);
    return label;
}
} // namespace

// The content view has to exist before finishPane() runs, because the panes become its children.
// `typesPaneContent` may be null; otherwise the types pane becomes its parent, so it is destroyed
// with the window.
OWPreferencesWindow::OWPreferencesWindow(QWidget *typesPaneContent, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("preferencesWindow"));
    // Closing only hides the window, so the same panes and their bindings are there when it is
    // shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setContextMenuPolicy(Qt::NoContextMenu); // the toolbar cannot be customised
    m_contentView = new QWidget;
    m_contentView->setObjectName(QStringLiteral("contentView"));
    setCentralWidget(m_contentView);

    m_views[0] = makeGeneralPane();
    m_views[1] = makeBackupsPane();
    m_views[2] = makeTypesPane(typesPaneContent);
    m_views[3] = makeTagsPane();
    // The object name is the index plus one: m_views[2], the types pane, is "view3". Reordering
    // the panes changes which pane a name finds.
    static const char *const names[4] = {"view1", "view2", "view3", "view4"};
    for (int i = 0; i < 4; ++i) {
        m_views[i]->setObjectName(QLatin1String(names[i]));
        finishPane(m_views[i]);
    }
    makeTagPopover();

    // A QMainWindow does not close on Escape as a QDialog does, so both shortcuts are given here.
    // The action is in no menu; adding it to the window is what makes its shortcuts work.
    auto *close = new QAction(tr("Close"), this);
    close->setObjectName(QStringLiteral("closePreferencesAction"));
    close->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
}

// Swaps the window's toolbar. Null just takes the present one away, and passing the current
// toolbar again changes nothing.
void OWPreferencesWindow::setToolbar(QToolBar *toolbar)
{
    if (m_toolbar == toolbar)
        return;
    // removeToolBar() takes the old toolbar out of the layout and hides it but does not delete it.
    if (m_toolbar)
        removeToolBar(m_toolbar);
    m_toolbar = toolbar;
    if (m_toolbar)
        addToolBar(Qt::TopToolBarArea, m_toolbar);
}

bool OWPreferencesWindow::event(QEvent *event)
{
    // The base class goes first, so its own handling of the activation is finished when
    // becameKey() is emitted.
    const bool result = QMainWindow::event(event);
    // This comes at every activation, also when the user returns from another application, so
    // receivers must cope with repeated signals.
    if (event->type() == QEvent::WindowActivate)
        emit becameKey();
    return result;
}

// Call this once per pane, after its contents are complete: from here on the pane no longer grows
// or shrinks with them. The pane is moved into the content view before it is measured, so that
// inherited fonts count in the size hint.
void OWPreferencesWindow::finishPane(QWidget *pane)
{
    // Panes keep the size they are laid out at; the window fits itself around them.
    pane->setParent(m_contentView);
    const QSize hint = pane->sizeHint();
    // A hint of 480 gives a width of 560, one of 620 stays 620.
    const int width = std::max(paneWidth, hint.width());
    // Wrapped notes take fewer lines at the pane's full width than in the size hint.
    const int height = pane->hasHeightForWidth() ? pane->heightForWidth(width) : hint.height();
    // heightForWidth() answers -1 when no height can be worked out; the hint's height is used
    // then.
    pane->setFixedSize(width, height > 0 ? height : hint.height());
    // The content view has no layout, so visible panes would lie on top of one another. An
    // explicit hide() also keeps a pane from appearing along with the window; it needs its own
    // show().
    pane->hide();
}

QWidget *OWPreferencesWindow::makeGeneralPane()
{
    auto *pane = new QWidget;
    auto *form = paneForm();
    form->setContentsMargins(paneMargin, paneMargin, paneMargin, paneMargin);
    pane->setLayout(form);

    m_searchAsYouType = new QCheckBox(tr("Search as you type"));
    m_searchAsYouType->setObjectName(QStringLiteral("searchAsYouTypeCheckBox"));
    m_searchAllDetails = new QCheckBox(tr("Search all details"));
    m_searchAllDetails->setObjectName(QStringLiteral("searchAllDetailsCheckBox"));
    // Both search options share one field, so that they stand under a single "Search:" label.
    auto *search = new QWidget;
    auto *searchLayout = new QVBoxLayout(search);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(8);
    searchLayout->addWidget(checkBoxWithNote(
        m_searchAsYouType, tr("Results follow every key you press; when off, press Return.")));
    searchLayout->addWidget(checkBoxWithNote(
        m_searchAllDetails, tr("Look in tags and item details as well as in names.")));
    form->addRow(sectionLabel(tr("Search:")), search);

    m_showIcons = new QCheckBox(tr("Show icons in the item list"));
    m_showIcons->setObjectName(QStringLiteral("showIconsInListViewCheckBox"));
    form->addRow(sectionLabel(tr("Item list:")),
                 checkBoxWithNote(m_showIcons, tr("A small picture beside each item's name.")));

    m_defaultItemTypePopup = new QComboBox;
    m_defaultItemTypePopup->setObjectName(QStringLiteral("defaultItemTypePopup"));
    // Shown while the popup has no current item, that is, while its index is -1.
    m_defaultItemTypePopup->setPlaceholderText(tr("No Type Chosen"));
    // The width follows from 20 characters and the icon, not from the longest entry. A long type
    // name added later therefore does not ask for more room than the frozen pane has.
    m_defaultItemTypePopup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_defaultItemTypePopup->setMinimumContentsLength(20);
    m_defaultItemTypePopup->setIconSize(QSize(18, 18));
    auto *type = new QWidget;
    auto *typeLayout = new QVBoxLayout(type);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->setSpacing(4);
    // The stretch takes up the rest of the row; without it the popup would be pulled to the full
    // width of the form.
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(m_defaultItemTypePopup);
    typeRow->addStretch();
    typeLayout->addLayout(typeRow);
    typeLayout->addWidget(OWLabels::note(tr("New items start with this type.")));
    auto *typeLabel = sectionLabel(tr("Default &type:"));
    // The buddy makes the label's mnemonic move the focus to the popup. The accessible name is
    // given separately, free of the ampersand and colon.
    typeLabel->setBuddy(m_defaultItemTypePopup);
    m_defaultItemTypePopup->setAccessibleName(tr("Default type"));
    // Replaces the top margin of 1 from sectionLabel(), because text in a combo box sits lower
    // than beside a check box.
    typeLabel->setContentsMargins(0, 4, 0, 0);
    form->addRow(typeLabel, type);

    m_currencyPopup = new QComboBox;
    m_currencyPopup->setObjectName(QStringLiteral("currencyPopup"));
    // Sized like the type popup, for the same reason: its entries come after the pane is measured.
    m_currencyPopup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_currencyPopup->setMinimumContentsLength(20);
    m_currencyPopup->setAccessibleName(tr("Currency"));
    auto *currency = new QWidget;
    auto *currencyLayout = new QVBoxLayout(currency);
    currencyLayout->setContentsMargins(0, 0, 0, 0);
    currencyLayout->setSpacing(4);
    auto *currencyRow = new QHBoxLayout;
    currencyRow->addWidget(m_currencyPopup);
    currencyRow->addStretch();
    currencyLayout->addLayout(currencyRow);
    currencyLayout->addWidget(OWLabels::note(tr("Every amount of this inventory is in it.")));
    auto *currencyLabel = sectionLabel(tr("&Currency:"));
    currencyLabel->setBuddy(m_currencyPopup);
    currencyLabel->setContentsMargins(0, 4, 0, 0);
    form->addRow(currencyLabel, currency);

    // The note below makes a promise to the user, so any code that loads the map has to respect
    // ShowBuildingMap.
    m_showBuildingMap = new QCheckBox(tr("Show a map of the building's address"));
    m_showBuildingMap->setObjectName(QStringLiteral("showBuildingMapCheckBox"));
    form->addRow(sectionLabel(tr("Overview:")),
                 checkBoxWithNote(m_showBuildingMap,
                                  tr("Sends the building's address to an online map service "
                                     "(OpenStreetMap) and loads its map pictures. While this is "
                                     "off, nothing is sent.")));

    auto *remind = new QCheckBox(tr("Remind me of warranties and upkeep"));
    remind->setObjectName(QStringLiteral("remindersEnabledCheckBox"));
    auto *days = new QSpinBox;
    days->setObjectName(QStringLiteral("reminderDaysSpinBox"));
    // The range has to come before bindSpinBox(). In QSpinBox's default range of 0 to 99, a stored
    // 120 would be shown as 99.
    days->setRange(1, 365);
    days->setSuffix(tr(" days ahead"));
    days->setAccessibleName(tr("Days ahead"));
    auto *reminders = new QWidget;
    auto *remindersLayout = new QVBoxLayout(reminders);
    remindersLayout->setContentsMargins(0, 0, 0, 0);
    remindersLayout->setSpacing(4);
    auto *remindRow = new QHBoxLayout;
    remindRow->addWidget(remind);
    remindRow->addWidget(days);
    remindRow->addStretch();
    remindersLayout->addLayout(remindRow);
    remindersLayout->addWidget(
        OWLabels::note(tr("A desktop notification at most once a day about warranties that end "
                          "and upkeep that falls due within these days; nothing is named twice "
                          "in a week.")));
    form->addRow(sectionLabel(tr("Reminders:")), reminders);
    OWPreferenceBinding::bindCheckBox(remind, OWDefaultsKey::RemindersEnabled);
    OWPreferenceBinding::bindSpinBox(days, OWDefaultsKey::ReminderDays);
    // Binding set the check box with its signals blocked, so the first enabled state is copied by
    // hand. The connection below then follows the user's clicks, and a disabled spin box keeps its
    // number.
    days->setEnabled(remind->isChecked());
    connect(remind, &QCheckBox::toggled, days, &QWidget::setEnabled);
    auto *byteOrderMark = new QCheckBox(tr("Mark CSV exports as UTF-8"));
    byteOrderMark->setObjectName(QStringLiteral("csvByteOrderMarkCheckBox"));
    form->addRow(sectionLabel(tr("CSV export:")),
                 checkBoxWithNote(byteOrderMark,
                                  tr("Begins the file with a byte-order mark, so that spreadsheet "
                                     "applications show accented letters correctly. Turn it off "
                                     "for tools that do not expect one.")));
    OWPreferenceBinding::bindCheckBox(byteOrderMark, OWDefaultsKey::CsvByteOrderMark);

    // Each call shows the stored value at once. The two popups are not among them, as
    // OWPreferenceBinding has no function for combo boxes.
    OWPreferenceBinding::bindCheckBox(m_searchAsYouType, OWDefaultsKey::SearchAsYouType);
    OWPreferenceBinding::bindCheckBox(m_showBuildingMap, OWDefaultsKey::ShowBuildingMap);
    OWPreferenceBinding::bindCheckBox(m_searchAllDetails, OWDefaultsKey::SearchAllDetails);
    OWPreferenceBinding::bindCheckBox(m_showIcons, OWDefaultsKey::ShowIconsInListView);
    return pane;
}

// The form sits inside a vertical layout so that the advice frame below it can span both of the
// form's columns. The margins belong to that outer layout.
QWidget *OWPreferencesWindow::makeBackupsPane()
{
    auto *pane = new QWidget;
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(paneMargin, paneMargin, paneMargin, paneMargin);
    layout->setSpacing(16);

    auto *form = paneForm();
    m_backUpAutomatically = new QCheckBox(tr("Back up automatically"));
    m_backUpAutomatically->setObjectName(QStringLiteral("backUpAutomaticallyCheckBox"));
    form->addRow(sectionLabel(tr("Automatic:")),
                 checkBoxWithNote(m_backUpAutomatically,
                                  tr("Once a day, when you quit after changes. The newest seven "
                                     "are kept.")));
    OWPreferenceBinding::bindCheckBox(m_backUpAutomatically, OWDefaultsKey::BackUpAutomatically);

    m_backupsFolderLabel = new QLabel;
    m_backupsFolderLabel->setObjectName(QStringLiteral("backupsFolderLabel"));
    // The default text format guesses, and a folder name that looks like markup would then be
    // rendered instead of shown as it is.
    m_backupsFolderLabel->setTextFormat(Qt::PlainText);
    m_backupsFolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                                  Qt::TextSelectableByKeyboard);
    // A long path on one line would widen the size hint and with it the whole pane.
    m_backupsFolderLabel->setWordWrap(true);
    QFont pathFont = m_backupsFolderLabel->font();
    pathFont.setFamily(QStringLiteral("monospace"));
    // The hint picks a fixed-width substitute on systems that have no family called "monospace".
    pathFont.setStyleHint(QFont::Monospace);
    m_backupsFolderLabel->setFont(pathFont);
    auto *folderLabel = sectionLabel(tr("Folder:"));
    folderLabel->setBuddy(m_backupsFolderLabel);
    m_backupsFolderLabel->setAccessibleName(tr("Backups folder"));
    form->addRow(folderLabel, m_backupsFolderLabel);
    // This needs the label made above, and it comes before finishPane() so that the lines of the
    // path count in the pane's height.
    setBackupsFolder(OWDataLocations::backupsFolder());

    m_backUpNowButton = new QPushButton(tr("Back Up &Now…"));
    m_backUpNowButton->setObjectName(QStringLiteral("backUpNowButton"));
    m_backUpNowButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The click goes straight on to backUpNowRequested; nothing here starts a backup.
    connect(m_backUpNowButton, &QPushButton::clicked, this,
            &OWPreferencesWindow::backUpNowRequested);
    // The empty label keeps the button in the field column, under the path; a row without a label
    // would span both columns.
    form->addRow(QString(), m_backUpNowButton);
    layout->addLayout(form);

    // Backups on the same disk are lost with it.
    auto *advice = new QFrame;
    advice->setObjectName(QStringLiteral("backupAdvice"));
    advice->setFrameShape(QFrame::StyledPanel);
    // Without this the frame would not paint its background role, and the advice would not stand
    // out from the pane.
    advice->setAutoFillBackground(true);
    advice->setBackgroundRole(QPalette::AlternateBase);
    auto *adviceLayout = new QHBoxLayout(advice);
    adviceLayout->setContentsMargins(14, 12, 14, 12);
    adviceLayout->setSpacing(14);
    auto *picture = new QLabel;
    picture->setPixmap(OWImageLibrary::icon(QStringLiteral("Refresh-3")).pixmap(40, 40));
    picture->setAlignment(Qt::AlignTop);
    adviceLayout->addWidget(picture);
    auto *adviceText = OWLabels::note(
        tr("Keep a copy off this computer: from time to time, copy a backup to a USB drive, "
           "another computer or an online storage service. A backup on the same disk is lost "
           "with the disk."));
    // The stretch factor gives the text all the width the picture leaves, so it wraps into fewer
    // lines.
    adviceLayout->addWidget(adviceText, 1);
    layout->addWidget(advice);
    layout->addStretch();
    return pane;
}

// Changes only the label's text, for instance "C:/Data/Backups" into "C:\Data\Backups" on Windows.
// The folder itself is neither stored nor checked.
void OWPreferencesWindow::setBackupsFolder(const QString &folder)
{
    m_backupsFolderLabel->setText(QDir::toNativeSeparators(folder));
}

QWidget *OWPreferencesWindow::makeTypesPane(QWidget *content)
{
    auto *pane = new QWidget;
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(paneMargin, paneMargin, paneMargin, paneMargin);
    layout->setSpacing(12);
    layout->addWidget(OWLabels::note(tr("Types are shared by every building. Each type names the "
                                        "four details recorded for its items.")));
    // Without content the pane holds just the note. Content that is given should already have its
    // final size hint, because the pane is measured soon after.
    if (content)
        layout->addWidget(content);
    return pane;
}

QWidget *OWPreferencesWindow::makeTagsPane()
{
    auto *pane = new QWidget;
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(paneMargin, paneMargin, paneMargin, paneMargin);
    // No spacing, so that the buttons touch the table's edge; the note brings its own gap of 10
    // pixels instead.
    layout->setSpacing(0);
    auto *note = OWLabels::note(tr("Tags are shared by every building. Removing a tag takes it off "
                                   "every item that has it."));
    note->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(note);

    m_tagTableView = new QTableView;
    // Tab leaves the table for the next control instead of stepping from cell to cell, which would
    // hold keyboard users in it.
    m_tagTableView->setTabKeyNavigation(false);
    m_tagTableView->setObjectName(QStringLiteral("tagTableView"));
    m_tagTableView->setAccessibleName(tr("Tags"));
    // Whole rows, one at a time: the remove button speaks of "the selected tag", so there can be
    // no more than one.
    m_tagTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tagTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tagTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tagTableView->setAlternatingRowColors(true);
    m_tagTableView->setShowGrid(false);
    m_tagTableView->setWordWrap(false);
    m_tagTableView->verticalHeader()->hide();
    m_tagTableView->horizontalHeader()->setStretchLastSection(true);
    m_tagTableView->horizontalHeader()->setHighlightSections(false);
    m_tagTableView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tagTableView->setMinimumHeight(220);
    // The row height follows the font: a text height of 17 gives rows of 27 pixels. It is worked
    // out once and does not follow a later font change.
    m_tagTableView->verticalHeader()->setDefaultSectionSize(m_tagTableView->fontMetrics().height() +
                                                            10);
    layout->addWidget(m_tagTableView);

    // The add and remove buttons sit under the table's lower edge.
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    m_addTagButton = new QToolButton;
    m_addTagButton->setObjectName(QStringLiteral("addTagButton"));
    m_addTagButton->setText(QStringLiteral("+"));
    m_addTagButton->setToolTip(tr("Add a tag"));
    m_addTagButton->setAccessibleName(tr("Add Tag"));
    m_removeTagButton = new QToolButton;
    m_removeTagButton->setObjectName(QStringLiteral("removeTagButton"));
    // This is the minus sign, which matches the plus in width and height; a hyphen would look too
    // short beside it.
    m_removeTagButton->setText(QStringLiteral("\u2212"));
    m_removeTagButton->setToolTip(tr("Remove the selected tag from every item and delete it"));
    // The button's text is a bare symbol, so screen readers are given words.
    m_removeTagButton->setAccessibleName(tr("Remove Tag"));
    for (QToolButton *button : {m_addTagButton, m_removeTagButton}) {
        button->setFixedSize(28, 24);
        QFont font = button->font();
        // A 10 point font becomes 12 points, while the fixed size keeps both buttons equal
        // whatever their symbols measure.
        font.setPointSizeF(font.pointSizeF() * 1.2);
        button->setFont(font);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    return pane;
}

// The name field and both buttons are kept as members so that they can be reached once the popover
// exists; no handler is attached to them here.
void OWPreferencesWindow::makeTagPopover()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *title = new QLabel(tr("New Tag"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    m_tagNameField = new QLineEdit;
    OWFieldCheck::limitNameLength(m_tagNameField);
    m_tagNameField->setObjectName(QStringLiteral("tagNameField"));
    m_tagNameField->setPlaceholderText(tr("Tag name"));
    m_tagNameField->setMinimumWidth(220);
    layout->addWidget(m_tagNameField);
    auto *buttons = new QHBoxLayout;
    m_cancelTagButton = new QPushButton(tr("Cancel"));
    m_cancelTagButton->setObjectName(QStringLiteral("cancelTagButton"));
    m_saveTagButton = new QPushButton(tr("Add"));
    m_saveTagButton->setObjectName(QStringLiteral("saveTagButton"));
    // In a dialog, an auto-default button takes over Return when it gets the focus. With that off
    // for both, Add remains the default even while Cancel has the focus.
    for (QPushButton *button : {m_cancelTagButton, m_saveTagButton})
        button->setAutoDefault(false);
    m_saveTagButton->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_cancelTagButton);
    buttons->addWidget(m_saveTagButton);
    layout->addLayout(buttons);
    m_tagPopover = new OWPopover(content, this);
    m_tagPopover->setObjectName(QStringLiteral("tagPopover"));
}
