#pragma once

#include "portability/OWItemCsvColumns.h"
#include "portability/OWItemCsvImporter.h"

#include <QDialog>
#include <QList>

class Building;
class ObjectContext;
class OWCsvPreviewModel;
class OWCsvReader;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// Shows the first rows of a CSV file with the field each column fills, the encoding and the
// separator it is read with (both can be changed), and what the import would do: how many
// items are new and how many are updated, which rows cannot be read. Import is the default
// button only when every row can be read; with rows that cannot, importing the others is a
// choice of its own, and a file that nothing can be imported from cannot be imported at all.
class OWCsvImportDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int previewRows = 100;

    // `reader` is open; the dialog reopens it when the encoding or the separator changes.
    OWCsvImportDialog(OWCsvReader &reader, Building *building, ObjectContext &context,
                      QWidget *parent);

    QList<OWItemCsvColumns::Field> mapping() const;
    OWCsvImportOptions options() const;
    const OWCsvImportSurvey &survey() const { return m_survey; }

    OWCsvPreviewModel *previewModel() const { return m_model; }
    QTableView *preview() const { return m_preview; }
    QComboBox *encodingMenu() const { return m_encodings; }
    QComboBox *separatorMenu() const { return m_separators; }
    QCheckBox *oneBuildingBox() const { return m_oneBuilding; }
    QCheckBox *copiesBox() const { return m_copies; }
    QLabel *summary() const { return m_summary; }
    QPushButton *importButton() const { return m_import; }

private:
    void reopen();
    void loadPreview();
    void resurvey();
    void scheduleSurvey();

    OWCsvReader &m_reader;
    Building *m_building;
    ObjectContext &m_context;
    QString m_path;
    OWCsvImportSurvey m_survey;
    OWCsvPreviewModel *m_model = nullptr;
    QTableView *m_preview = nullptr;
    QComboBox *m_encodings = nullptr;
    QComboBox *m_separators = nullptr;
    QCheckBox *m_oneBuilding = nullptr;
    QCheckBox *m_copies = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_surveyPending = false;
};
