#include "portability_gui/OWCsvImportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using Field = OWItemCsvColumns::Field;

OWCsvImportDialog::OWCsvImportDialog(const OWCsv::Table &table, const QString &fileName,
                                     const QString &buildingName, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("csvImportDialog"));
    setWindowTitle(tr("Import Items from CSV"));
    resize(900, 460);
    auto *layout = new QVBoxLayout(this);
    const qsizetype dataRows = std::max<qsizetype>(0, table.records.size() - 1);
    const QString rows = dataRows == 1 ? tr("1 row") : tr("%1 rows").arg(dataRows);
    auto *heading = new QLabel(tr("Import %1 of “%2” into “%3”. Choose which field each column "
                                  "fills; columns set to “Do not import” are left out.")
                                   .arg(rows, fileName, buildingName),
                               this);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    const QStringList header =
        table.records.isEmpty() ? QStringList() : table.records.first().fields;
    const QList<Field> automatic = OWItemCsvColumns::automaticMapping(header);
    const qsizetype shown = std::min<qsizetype>(previewRows, dataRows);
    m_preview = new QTableWidget(int(shown) + 1, int(header.size()), this);
    m_preview->setObjectName(QStringLiteral("csvPreview"));
    m_preview->setAccessibleName(tr("Columns and their first rows"));
    m_preview->setHorizontalHeaderLabels(header);
    QStringList rowLabels{tr("Field")};
    for (qsizetype r = 1; r <= shown; ++r)
        rowLabels.append(QString::number(table.records[r].line));
    m_preview->setVerticalHeaderLabels(rowLabels);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QList<Field> fields = OWItemCsvColumns::mappableFields();
    for (int c = 0; c < header.size(); ++c) {
        auto *menu = new QComboBox(m_preview);
        menu->setObjectName(QStringLiteral("fieldMenu%1").arg(c));
        menu->setAccessibleName(tr("Field for column “%1”").arg(header[c]));
        for (Field field : fields)
            menu->addItem(OWItemCsvColumns::displayName(field), int(field));
        menu->setCurrentIndex(int(fields.indexOf(automatic.value(c, Field::Ignore))));
        m_preview->setCellWidget(0, c, menu);
        m_menus.append(menu);
        for (qsizetype r = 1; r <= shown; ++r) {
            const QString text = table.records[r].fields.value(c);
            m_preview->setItem(int(r), c, new QTableWidgetItem(text.simplified()));
        }
    }
    m_preview->resizeColumnsToContents();
    for (int c = 0; c < header.size(); ++c)
        m_preview->setColumnWidth(c, std::clamp(m_preview->columnWidth(c), 160, 320));
    layout->addWidget(m_preview, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton *import = buttons->addButton(tr("Import"), QDialogButtonBox::AcceptRole);
    import->setObjectName(QStringLiteral("importButton"));
    import->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QList<Field> OWCsvImportDialog::mapping() const
{
    QList<Field> fields;
    for (const QComboBox *menu : m_menus)
        fields.append(Field(menu->currentData().toInt()));
    return fields;
}
