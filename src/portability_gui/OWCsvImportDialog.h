#pragma once

#include "portability/OWCsv.h"
#include "portability/OWItemCsvColumns.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QTableWidget;

// Shows the first rows of a CSV file with a field menu above each column; the menus start
// at the automatic mapping of the header.
class OWCsvImportDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int previewRows = 10;

    OWCsvImportDialog(const OWCsv::Table &table, const QString &fileName,
                      const QString &buildingName, QWidget *parent);

    QList<OWItemCsvColumns::Field> mapping() const;
    QComboBox *fieldMenu(int column) const { return m_menus.value(column); }
    QTableWidget *preview() const { return m_preview; }

private:
    QTableWidget *m_preview = nullptr;
    QList<QComboBox *> m_menus;
};
