/*
 * Lets the user check a CSV file before its rows become items: it previews the first rows, offers
 * the encoding, the separator and a field for each column, and sums up what an import would do.
 * Choosing another encoding or separator goes through reopen(), which reads the file again and
 * then refills the preview with loadPreview(). A changed field or check box goes through
 * scheduleSurvey() instead, which leaves the preview alone. Both paths end in resurvey(), which
 * rewrites the summary and the buttons from m_survey. The Import button merely accepts the dialog;
 * mapping() and options() then tell the choices.
 */
#include "portability_gui/OWCsvImportDialog.h"

#include "model/Building.h"
#include "model/ObjectContext.h"
#include "portability/OWCsvReader.h"
#include "portability_gui/OWCsvPreviewModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using Field = OWItemCsvColumns::Field;

namespace {

// The field row's editor: a menu of the fields, made only while a cell is edited.
class FieldDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Row 0 of the preview holds the fields and gets the menu; other rows fall back to the
    // standard editor. The three overrides work together: the field's number is stored as item
    // data here, looked up in setEditorData() and handed back in setModelData().
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        if (index.row() != 0)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *menu = new QComboBox(parent);
        menu->setObjectName(QStringLiteral("fieldMenu"));
        for (Field field : OWItemCsvColumns::mappableFields())
            menu->addItem(OWItemCsvColumns::displayName(field), int(field));
        return menu;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *menu = qobject_cast<QComboBox *>(editor)) {
            // The model's edit value must be the same integer that createEditor() stored. A value
            // that is not in the menu gives index -1, which leaves the menu without a selection.
            // The popup opens at once, so starting the edit is enough to see the choices.
            menu->setCurrentIndex(menu->findData(index.data(Qt::EditRole)));
            menu->showPopup();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto *menu = qobject_cast<QComboBox *>(editor)) {
            // Hands over the field's number, not the translated text the menu shows, so the
            // mapping does not depend on the language.
            model->setData(index, menu->currentData(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

// Expects a reader that is already open, since loadPreview() takes the header, encoding and
// separator from it. The path is kept because reopen() needs it to open the same file again.
OWCsvImportDialog::OWCsvImportDialog(OWCsvReader &reader, Building *building,
                                     ObjectContext &context, QWidget *parent)
    : QDialog(parent), m_reader(reader), m_building(building), m_context(context),
      m_path(reader.path())
{
    setObjectName(QStringLiteral("csvImportDialog"));
    setWindowTitle(tr("Import Items from CSV"));
    resize(900, 520);
    auto *layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setWordWrap(true);
    layout->addWidget(m_heading);

    auto *reading = new QHBoxLayout;
    layout->addLayout(reading);
    auto *encodingLabel = new QLabel(tr("&Encoding:"), this);
    m_encodings = new QComboBox(this);
    m_encodings->setObjectName(QStringLiteral("encodingMenu"));
    encodingLabel->setBuddy(m_encodings);
    // The raw encoding name travels as item data beside its display name; reopen() passes it back
    // to the reader and loadPreview() finds the entry by it.
    for (const QByteArray &name : OWCsvReader::offeredEncodings())
        m_encodings->addItem(OWCsvReader::encodingDisplayName(name), name);
    auto *separatorLabel = new QLabel(tr("&Separator:"), this);
    m_separators = new QComboBox(this);
    m_separators->setObjectName(QStringLiteral("separatorMenu"));
    separatorLabel->setBuddy(m_separators);
    // Stored as a QString rather than a QChar, because loadPreview() searches with a QString and
    // reopen() reads the data back as one.
    for (const QChar separator : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')})
        m_separators->addItem(OWCsvReader::separatorDisplayName(separator), QString(separator));
    reading->addWidget(encodingLabel);
    reading->addWidget(m_encodings);
    reading->addSpacing(16);
    reading->addWidget(separatorLabel);
    reading->addWidget(m_separators);
    reading->addStretch(1);

    m_model = new OWCsvPreviewModel(this);
    m_preview = new QTableView(this);
    m_preview->setObjectName(QStringLiteral("csvPreview"));
    m_preview->setAccessibleName(tr("Columns and their first rows"));
    m_preview->setModel(m_model);
    // A view does not take ownership of its delegate, so the view is also made its parent to have
    // it deleted along with it.
    m_preview->setItemDelegate(new FieldDelegate(m_preview));
    m_preview->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed);
    m_preview->setSelectionMode(QAbstractItemView::SingleSelection);
    m_preview->horizontalHeader()->setDefaultSectionSize(180);
    m_preview->setWordWrap(false);
    layout->addWidget(m_preview, 1);

    m_oneBuilding = new QCheckBox(this);
    m_oneBuilding->setObjectName(QStringLiteral("oneBuildingCheckBox"));
    layout->addWidget(m_oneBuilding);
    m_copies =
        new QCheckBox(tr("Import rows of items already in the inventory as new copies"), this);
    m_copies->setObjectName(QStringLiteral("copiesCheckBox"));
    layout->addWidget(m_copies);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("csvSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_summary);

    auto *buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(QDialogButtonBox::Cancel);
    m_import = buttons->addButton(tr("Import"), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("importButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_model, &OWCsvPreviewModel::fieldsChanged, this, &OWCsvImportDialog::scheduleSurvey);
    connect(m_oneBuilding, &QCheckBox::toggled, this, &OWCsvImportDialog::scheduleSurvey);
    connect(m_copies, &QCheckBox::toggled, this, &OWCsvImportDialog::scheduleSurvey);
    // activated is emitted when the user picks an entry, not on setCurrentIndex(). With
    // currentIndexChanged, loadPreview() setting the menus would itself set off another reopen().
    connect(m_encodings, &QComboBox::activated, this, &OWCsvImportDialog::reopen);
    connect(m_separators, &QComboBox::activated, this, &OWCsvImportDialog::reopen);

    // The preview comes first: resurvey() takes the mapping from the model and skips the survey
    // while the model has no columns.
    loadPreview();
    resurvey();
}

QList<Field> OWCsvImportDialog::mapping() const
{
    return m_model->fields();
}

// Built afresh from the model and the check boxes at each call, so a survey and a later import see
// the same choices as long as the user changes nothing between them.
OWCsvImportOptions OWCsvImportDialog::options() const
{
    OWCsvImportOptions options;
    options.mapping = mapping();
    options.csvFolder = QFileInfo(m_path).absolutePath();
    options.building = m_building;
    options.oneBuilding = m_oneBuilding->isChecked();
    options.asCopies = m_copies->isChecked();
    return options;
}

// Reads the same file again with the encoding and separator now chosen in the menus. On success
// loadPreview() maps the columns automatically again, so fields picked by hand before are
// replaced.
void OWCsvImportDialog::reopen()
{
    OWCsvReader::Options options;
    options.encoding = m_encodings->currentData().toByteArray();
    options.separator = m_separators->currentData().toString().front();
    const bool opened = m_reader.open(m_path, options);
    if (!opened) {
        // Order matters here: with the model emptied, resurvey() does not run a new survey, so the
        // error stored in m_survey stays and becomes the summary, and Import is disabled.
        m_model->setContents({}, {}, {}, {});
        m_survey = OWCsvImportSurvey{};
        m_survey.error = m_reader.error();
        resurvey();
        return;
    }
    loadPreview();
    resurvey();
}

void OWCsvImportDialog::loadPreview()
{
    const QByteArray encoding = m_reader.encoding();
    int index = m_encodings->findData(encoding);
    // The reader may be using an encoding that the menu does not offer. It is added, so that the
    // menu shows what is really in use and a later reopen() for another separator passes the same
    // encoding on.
    if (index < 0) {
        m_encodings->addItem(OWCsvReader::encodingDisplayName(encoding), encoding);
        index = m_encodings->count() - 1;
    }
    m_encodings->setCurrentIndex(index);
    m_separators->setCurrentIndex(m_separators->findData(QString(m_reader.separator())));

    QList<QStringList> rows;
    QList<int> lines;
    // Starts again from the first record, wherever earlier reading stopped. The loop ends at
    // previewRows records or sooner, when the reader has no more to give.
    m_reader.rewind();
    while (rows.size() < previewRows) {
        std::optional<OWCsv::Record> record = m_reader.next();
        if (!record)
            break;
        rows.append(record->fields);
        lines.append(record->line);
    }
    m_model->setContents(m_reader.header(), rows, lines,
                         OWItemCsvColumns::automaticMapping(m_reader.header()));
    m_preview->resizeColumnsToContents();
    // Keeps the fitted widths between 140 and 320 pixels: a column fitted to 60 becomes 140, and
    // one fitted to 900 becomes 320, so a long text cannot push the other columns out of view.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_preview->setColumnWidth(c, std::clamp(m_preview->columnWidth(c), 140, 320));
}

// Joins several changes into one survey. The zero timer fires once control is back in the event
// loop, and requests made until then are dropped because one is pending.
void OWCsvImportDialog::scheduleSurvey()
{
    if (m_surveyPending)
        return;
    m_surveyPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the survey runs, so a change arriving during it can schedule another.
        m_surveyPending = false;
        resurvey();
    });
}

void OWCsvImportDialog::resurvey()
{
    const QString fileName = QFileInfo(m_path).fileName();
    const QString buildingName = m_building ? m_building->name() : QString();
    m_heading->setText(tr("Import the rows of “%1”. Choose the field each column fills (select "
                          "a cell of the first row and press F2); columns set to “Do not "
                          "import” are left out.")
                           .arg(fileName));
    const QList<Field> fields = mapping();
    const bool placed = fields.contains(Field::Building) || fields.contains(Field::Location);
    m_oneBuilding->setText(tr("Put every row into “%1”").arg(buildingName));
    m_oneBuilding->setVisible(placed);
    // Without columns there is nothing to survey, and m_survey keeps what reopen() put there.
    if (m_model->columnCount() > 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_survey = OWItemCsvImporter::survey(m_reader, options(), m_context);
        QApplication::restoreOverrideCursor();
    }
    m_model->setDateExamples(m_survey.formats.dateExamples);
    // Stays visible while ticked even if the survey counts no updates; otherwise the box could
    // vanish and leave the user no way to untick it.
    m_copies->setVisible(m_survey.updates > 0 || m_copies->isChecked());

    QStringList parts;
    qsizetype badRows = 0; // of the items file and the upkeep file beside it
    // An import is refused when the survey failed or no row of the items file is readable,
    // whatever the upkeep file holds.
    const bool refused = !m_survey.error.isEmpty() || m_survey.readable == 0;
    if (!m_survey.error.isEmpty()) {
        parts.append(m_survey.error);
    } else {
        // Counts rows of the items file alone: 10 readable and 2 with problems give “12 rows”.
        // Problems of the upkeep file are added further down, in badRows.
        const qint64 rows = m_survey.readable + m_survey.problems.size();
        QString counts = rows == 1 ? tr("1 row") : tr("%1 rows").arg(rows);
        if (m_survey.readable > 0) {
            const qint64 added = m_survey.newItems();
            counts += QStringLiteral(": ") +
                      (added == 1 ? tr("1 new item") : tr("%1 new items").arg(added));
            if (m_survey.updates > 0)
                counts +=
                    QStringLiteral(", ") + (m_survey.updates == 1
                                                ? tr("1 update of an item already in the inventory")
                                                : tr("%1 updates of items already in the inventory")
                                                      .arg(m_survey.updates));
        }
        parts.append(counts + QLatin1Char('.'));
        if (!m_survey.newBuildings.isEmpty())
            parts.append(
                tr("New buildings: %1.").arg(QLocale().createSeparatedList(m_survey.newBuildings)));
        const QString storeCurrency = m_context.currencyCode();
        for (const QString &currency : std::as_const(m_survey.currencies)) {
            // Silent when the inventory has no currency code. With an inventory in EUR and a file
            // holding EUR and USD, one note appears, for USD.
            if (!storeCurrency.isEmpty() && currency != storeCurrency)
                parts.append(tr("The file’s amounts are in %1, this inventory’s in %2: they are "
                                "imported as they are, not converted.")
                                 .arg(currency, storeCurrency));
        }
        const OWUpkeepCsvSurvey &upkeep = m_survey.upkeep;
        const QString upkeepName = QFileInfo(upkeep.path).fileName();
        if (!upkeep.path.isEmpty()) {
            const QString tasks =
                upkeep.tasks == 1 ? tr("1 upkeep task") : tr("%1 upkeep tasks").arg(upkeep.tasks);
            const QString entries = upkeep.entries == 1
                                        ? tr("1 history entry")
                                        : tr("%1 history entries").arg(upkeep.entries);
            // Tasks and entries share one figure: 2 updated tasks and 3 updated entries read as “5
            // of them”.
            const qint64 updates = upkeep.taskUpdates + upkeep.entryUpdates;
            parts.append(
                tr("With it, from “%1”: %2 and %3.").arg(upkeepName, tasks, entries) +
                (updates == 0
                     ? QString()
                     : QLatin1Char(' ') +
                           (updates == 1 ? tr("1 of them is in the inventory already and is "
                                              "updated.")
                                         : tr("%1 of them are in the inventory already and are "
                                              "updated.")
                                               .arg(updates))));
        }
        QStringList lines;
        for (const OWCsvImportProblem &problem : std::as_const(m_survey.problems))
            lines.append(tr("Line %1: %2").arg(problem.line).arg(problem.reason));
        for (const OWUpkeepCsvProblem &problem : upkeep.problems)
            lines.append(
                tr("“%1”, line %2: %3").arg(upkeepName).arg(problem.line).arg(problem.reason));
        // Taken before the list is cut, so the heading gives the full number. With 10 problems in
        // the items file and 2 in the upkeep file, 8 lines of the items file are shown, then “…and
        // 4 more.” under “12 rows cannot be read:”.
        badRows = lines.size();
        if (badRows > 0) {
            if (lines.size() > 8) {
                lines = lines.mid(0, 8);
                lines.append(tr("…and %1 more.").arg(badRows - 8));
            }
            parts.append((badRows == 1 ? tr("1 row cannot be read:")
                                       : tr("%1 rows cannot be read:").arg(badRows)) +
                         QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
        }
    }
    m_summary->setText(parts.join(QLatin1Char('\n')));
    m_import->setEnabled(!refused);
    // When some rows would be left out, Cancel becomes the default button, so pressing Enter by
    // habit does not start a partial import. Both defaults are set in each branch because this
    // runs again after every change and must undo the earlier state.
    if (!refused && badRows > 0) {
        m_import->setText(m_survey.readable == 1
                              ? tr("Import the Other Row")
                              : tr("Import the Other %1 Rows").arg(m_survey.readable));
        m_import->setDefault(false);
        m_cancel->setDefault(true);
    } else {
        m_import->setText(tr("Import"));
        m_cancel->setDefault(false);
        m_import->setDefault(!refused);
        if (refused)
            m_cancel->setDefault(true);
    }
}
