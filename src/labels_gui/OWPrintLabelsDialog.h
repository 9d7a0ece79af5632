#pragma once

#include "labels/OWLabelSheet.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QSpinBox;

// "Print Labels…": the labels of some items or rooms in a layout of the user's choice, with a
// preview of the pages, printed or exported as a PDF.
class OWPrintLabelsDialog : public QDialog
{
    Q_OBJECT

public:
    // A choice of what to label: "The 3 selected items", "The items of Kitchen"…
    struct Subject
    {
        QString title;
        QString fileName; // what an exported file is named after
        QList<OWLabelContent> labels;
    };
    OWPrintLabelsDialog(QList<Subject> subjects, QWidget *parent);
    ~OWPrintLabelsDialog() override;

    // The sheet as the dialog is set now.
    OWLabelSheet sheet() const;
    OWLabelLayout chosenLayout() const;
    // Chooses a built-in layout by name, or "custom".
    void chooseLayout(const QString &name);
    void setStartAt(int label);

    void print();
    void printPreview();
    // Asks where to save (through the chooser below) and writes the PDF; true when written.
    bool exportAsPdf();

    // Tests answer the save panel with this; empty: the platform's panel.
    using SaveFileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    static void setSaveFileChooser(SaveFileChooser chooser);

private:
    void layoutChanged();
    void refresh();
    void preparePrinter(QPrinter &printer) const;

    const Subject &subject() const;

    QList<Subject> m_subjects;
    QComboBox *m_subject = nullptr;
    QComboBox *m_layout = nullptr;
    QGroupBox *m_custom = nullptr;
    QComboBox *m_paper = nullptr;
    QSpinBox *m_columns = nullptr;
    QSpinBox *m_rows = nullptr;
    QDoubleSpinBox *m_top = nullptr;
    QDoubleSpinBox *m_bottom = nullptr;
    QDoubleSpinBox *m_left = nullptr;
    QDoubleSpinBox *m_right = nullptr;
    QDoubleSpinBox *m_across = nullptr;
    QDoubleSpinBox *m_down = nullptr;
    QSpinBox *m_startAt = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_pdfButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    std::unique_ptr<QPrinter> m_previewPrinter;
    QPrintPreviewWidget *m_preview = nullptr;
};
