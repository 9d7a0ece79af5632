/*
 * Builds a dialog with the settings on the left and a live preview on the right. The widgets hold
 * the whole state: each change ends in refresh(), which works out the layout again, adjusts the
 * start position, the buttons and the summary, and asks the preview to repaint. The preview,
 * printing and PDF export all take a new sheet() built from the widgets at that moment, so they
 * show the same labels. Every printer used here goes through preparePrinter() before labels are
 * drawn on it.
 */
#include "labels_gui/OWPrintLabelsDialog.h"

#include "widgets/OWAlerts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// One chooser shared by all dialogs, created on first use. The reference lets setSaveFileChooser()
// replace it and exportAsPdf() call it.
OWPrintLabelsDialog::SaveFileChooser &saveFileChooser()
{
    static OWPrintLabelsDialog::SaveFileChooser chooser;
    return chooser;
}

// Item data that marks the custom entry of the layout menu. chosenLayout() and layoutChanged()
// compare against it, so a built-in layout with this name would be taken for the custom grid.
const QString customName = QStringLiteral("custom");

// The range and decimals are set before the value, because a spin box clamps and rounds a value to
// the limits it has at that moment. One decimal is enough to keep a default such as 2.5.
QDoubleSpinBox *millimetres(double value, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(0, 100);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(OWPrintLabelsDialog::tr(" mm"));
    box->setValue(value);
    return box;
}

// `reason` may be empty: print() has no more to tell than that it failed.
void showFailure(const QString &message, const QString &reason)
{
    OWAlerts::current().runAlert({.message = message,
                                  .informativeText = reason,
                                  .buttons = {OWPrintLabelsDialog::tr("OK")},
                                  .asSheet = false,
                                  .critical = true});
}

} // namespace

void OWPrintLabelsDialog::setSaveFileChooser(SaveFileChooser chooser)
{
    saveFileChooser() = std::move(chooser);
}

OWPrintLabelsDialog::OWPrintLabelsDialog(QList<Subject> subjects, QWidget *parent)
    : QDialog(parent), m_subjects(std::move(subjects))
{
    if (m_subjects.isEmpty())
        m_subjects.append({tr("Nothing"), tr("Labels"), {}});
    setObjectName(QStringLiteral("printLabelsDialog"));
    setWindowTitle(tr("Print Labels"));
    auto *layout = new QHBoxLayout(this);
    auto *settings = new QVBoxLayout;
    layout->addLayout(settings);

    auto *form = new QFormLayout;
    settings->addLayout(form);
    m_subject = new QComboBox(this);
    m_subject->setObjectName(QStringLiteral("labelsSubject"));
    // The position in the menu is the index into m_subjects that subject() uses, so the menu must
    // keep the order of the list.
    for (const Subject &choice : std::as_const(m_subjects))
        m_subject->addItem(choice.title);
    form->addRow(tr("Labels &for:"), m_subject);
    m_layout = new QComboBox(this);
    m_layout->setObjectName(QStringLiteral("labelLayout"));
    // The title is shown, while the name goes along as item data; chosenLayout() and
    // chooseLayout() find the layout by that name.
    for (const OWLabelLayout &known : OWLabelLayout::builtIn())
        m_layout->addItem(known.title(), known.name);
    m_layout->addItem(tr("Custom grid"), customName);
    form->addRow(tr("&Layout:"), m_layout);
    // No range is set here, since it depends on the layout; refresh() sets it.
    m_startAt = new QSpinBox(this);
    m_startAt->setObjectName(QStringLiteral("labelStartAt"));
    m_startAt->setToolTip(tr("The first free label of a part-used sheet, counted across "
                             "each row from the top left."));
    form->addRow(tr("&Start at label:"), m_startAt);

    m_custom = new QGroupBox(tr("Custom grid"), this);
    m_custom->setObjectName(QStringLiteral("customGrid"));
    auto *grid = new QFormLayout(m_custom);
    m_paper = new QComboBox(m_custom);
    m_paper->setObjectName(QStringLiteral("customPaper"));
    // The item data is the paper size in millimetres, which chosenLayout() passes on. Letter is
    // 8.5 × 25.4 = 215.9 by 11 × 25.4 = 279.4.
    m_paper->addItem(tr("A4 (210 × 297 mm)"), QSizeF(210, 297));
    m_paper->addItem(tr("Letter (8½ × 11 in)"), QSizeF(215.9, 279.4));
    grid->addRow(tr("&Paper:"), m_paper);
    m_columns = new QSpinBox(m_custom);
    m_columns->setObjectName(QStringLiteral("customColumns"));
    m_columns->setRange(1, 10);
    m_columns->setValue(3);
    m_rows = new QSpinBox(m_custom);
    m_rows->setObjectName(QStringLiteral("customRows"));
    m_rows->setRange(1, 30);
    m_rows->setValue(8);
    auto *size = new QHBoxLayout;
    size->addWidget(m_columns);
    size->addWidget(new QLabel(tr("across, "), m_custom));
    size->addWidget(m_rows);
    size->addWidget(new QLabel(tr("down"), m_custom));
    grid->addRow(tr("&Labels:"), size);
    m_top = millimetres(10, m_custom);
    m_bottom = millimetres(10, m_custom);
    m_left = millimetres(8, m_custom);
    m_right = millimetres(8, m_custom);
    m_across = millimetres(2.5, m_custom);
    m_down = millimetres(0, m_custom);
    m_top->setObjectName(QStringLiteral("customTop"));
    m_left->setObjectName(QStringLiteral("customLeft"));
    m_across->setObjectName(QStringLiteral("customGapAcross"));
    m_down->setObjectName(QStringLiteral("customGapDown"));
    auto pair = [this](QDoubleSpinBox *first, QDoubleSpinBox *second) {
        auto *row = new QHBoxLayout;
        row->addWidget(first);
        row->addWidget(second);
        return row;
    };
    grid->addRow(tr("&Top, bottom margins:"), pair(m_top, m_bottom));
    grid->addRow(tr("Left, &right margins:"), pair(m_left, m_right));
    grid->addRow(tr("&Gaps across, down:"), pair(m_across, m_down));
    settings->addWidget(m_custom);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("labelsSummary"));
    m_summary->setWordWrap(true);
    m_summary->setMaximumWidth(320);
    settings->addWidget(m_summary);
    settings->addStretch();

    auto *buttons = new QDialogButtonBox(this);
    // The action role neither accepts nor rejects the dialog, so it stays open after printing or
    // exporting. Close is what leads to rejected().
    m_printButton = buttons->addButton(tr("&Print…"), QDialogButtonBox::ActionRole);
    m_printButton->setObjectName(QStringLiteral("printLabelsButton"));
    m_previewButton = buttons->addButton(tr("Print Pre&view…"), QDialogButtonBox::ActionRole);
    m_previewButton->setObjectName(QStringLiteral("previewLabelsButton"));
    m_pdfButton = buttons->addButton(tr("&Export as PDF…"), QDialogButtonBox::ActionRole);
    m_pdfButton->setObjectName(QStringLiteral("exportLabelsButton"));
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(tr("Close"));
    buttons->setOrientation(Qt::Vertical);
    settings->addWidget(buttons);
    connect(m_printButton, &QPushButton::clicked, this, &OWPrintLabelsDialog::print);
    connect(m_previewButton, &QPushButton::clicked, this, &OWPrintLabelsDialog::printPreview);
    connect(m_pdfButton, &QPushButton::clicked, this, [this] { exportAsPdf(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // refresh() keeps this printer's page set to the chosen layout, and the preview takes its page
    // size from it.
    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_preview->setObjectName(QStringLiteral("labelsPreview"));
    m_preview->setMinimumSize(420, 480);
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    layout->addWidget(m_preview, 1);
    // Runs whenever the preview needs its pages again, so they are drawn from the settings as they
    // are then.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *printer) { sheet().print(*printer); });

    // Connected only now that all widgets exist and are filled. Adding the first item to a menu
    // already changes its index, and refresh() would then use widgets not yet made. The call to
    // layoutChanged() at the end sets up the first state instead.
    connect(m_layout, &QComboBox::currentIndexChanged, this, &OWPrintLabelsDialog::layoutChanged);
    for (QSpinBox *box : {m_columns, m_rows, m_startAt})
        connect(box, &QSpinBox::valueChanged, this, &OWPrintLabelsDialog::refresh);
    for (QDoubleSpinBox *box : {m_top, m_bottom, m_left, m_right, m_across, m_down})
        connect(box, &QDoubleSpinBox::valueChanged, this, &OWPrintLabelsDialog::refresh);
    connect(m_paper, &QComboBox::currentIndexChanged, this, &OWPrintLabelsDialog::refresh);
    connect(m_subject, &QComboBox::currentIndexChanged, this, &OWPrintLabelsDialog::refresh);
    layoutChanged();
}

OWPrintLabelsDialog::~OWPrintLabelsDialog() = default;

// A name that no built-in layout answers to falls back to the first built-in one, so callers
// always get a layout. It may still have a problem(), which refresh() checks.
OWLabelLayout OWPrintLabelsDialog::chosenLayout() const
{
    const QString name = m_layout->currentData().toString();
    if (name != customName)
        return OWLabelLayout::named(name).value_or(OWLabelLayout::builtIn().first());
    // QMarginsF takes left, top, right, bottom, which is not the order of the fields in the
    // dialog. The gaps travel as a size: across is the width, down the height.
    return OWLabelLayout::customGrid(
        m_paper->currentData().toSizeF(), m_columns->value(), m_rows->value(),
        QMarginsF(m_left->value(), m_top->value(), m_right->value(), m_bottom->value()),
        QSizeF(m_across->value(), m_down->value()));
}

// A menu without a choice has index -1, which becomes 0. The upper bound is valid because the
// constructor leaves at least one subject in the list.
const OWPrintLabelsDialog::Subject &OWPrintLabelsDialog::subject() const
{
    return m_subjects[std::clamp(m_subject->currentIndex(), 0, int(m_subjects.size()) - 1)];
}

OWLabelSheet OWPrintLabelsDialog::sheet() const
{
    return OWLabelSheet(chosenLayout(), subject().labels, m_startAt->value());
}

// An unknown name leaves the choice as it is. A change of index runs layoutChanged() through the
// signal.
void OWPrintLabelsDialog::chooseLayout(const QString &name)
{
    const int index = m_layout->findData(name);
    if (index >= 0)
        m_layout->setCurrentIndex(index);
}

// The spin box clamps to the range of the current layout, so choose the layout first: with 24
// labels on a page, 30 becomes 24.
void OWPrintLabelsDialog::setStartAt(int label)
{
    m_startAt->setValue(label);
}

void OWPrintLabelsDialog::layoutChanged()
{
    m_custom->setVisible(m_layout->currentData().toString() == customName);
    refresh();
}

void OWPrintLabelsDialog::refresh()
{
    const OWLabelLayout layout = chosenLayout();
    {
        // A smaller range can change the value, and valueChanged would call refresh() again from
        // within itself. If 20 was set and the new page has 12 labels, the value becomes 12 here,
        // before sheet() reads it below.
        const QSignalBlocker blocker(m_startAt);
        m_startAt->setRange(1, layout.roll ? 1 : layout.labelsPerPage());
    }
    // A roll has one label a page, so there is no part-used sheet to start on.
    m_startAt->setEnabled(!layout.roll);
    const QString problem = layout.problem();
    // Output needs both a layout without a problem and at least one label.
    for (QPushButton *button : {m_printButton, m_pdfButton, m_previewButton})
        button->setEnabled(problem.isEmpty() && !subject().labels.isEmpty());
    if (!problem.isEmpty()) {
        m_summary->setText(problem);
    } else {
        const int pages = sheet().pageCount();
        const int labels = int(subject().labels.size());
        m_summary->setText(layout.roll ? tr("Labels: %1, one a page.").arg(labels)
                                       : tr("Labels: %1, sheets: %2.").arg(labels).arg(pages));
    }
    // With a problem the preview is not asked for new pages; the summary shows the problem
    // instead.
    preparePrinter(*m_previewPrinter);
    if (problem.isEmpty())
        m_preview->updatePreview();
}

// Full page puts the origin at the corner of the paper rather than of the printable area, so label
// positions count from the paper's edge.
void OWPrintLabelsDialog::preparePrinter(QPrinter &printer) const
{
    printer.setFullPage(true);
    printer.setPageLayout(OWLabelSheet::pageLayout(chosenLayout()));
}

void OWPrintLabelsDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Labels"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog may have chosen another paper; the labels keep their own page.
    preparePrinter(printer);
    // sheet() is built after the print dialog has closed, from the settings of this dialog.
    if (!sheet().print(printer))
        showFailure(tr("The labels could not be printed."), QString());
}

void OWPrintLabelsDialog::printPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("labelsPrintPreview"));
    dialog.setWindowTitle(tr("Print Preview"));
    // The preview dialog has page settings of its own that the user can change, so the page is set
    // again before each painting. The same handler serves its print button.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        preparePrinter(*target);
        sheet().print(*target);
    });
    dialog.exec();
}

bool OWPrintLabelsDialog::exportAsPdf()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The menu's subject names the file. A slash would be read as a folder: "Attic/Loft" gives
    // "Labels – Attic-Loft.pdf".
    QString name = tr("Labels – %1.pdf").arg(subject().fileName);
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString suggested = QDir(folder).filePath(name);
    // A chooser that has been set replaces the platform's panel. An empty path from either means
    // cancelled, which returns false without an alert; a failed write returns false after one.
    const QString path = saveFileChooser()
                             ? saveFileChooser()(this, suggested)
                             : QFileDialog::getSaveFileName(this, tr("Export as PDF"), suggested,
                                                            tr("PDF Documents (*.pdf)"));
    if (path.isEmpty())
        return false;
    QString error;
    if (!sheet().writePdf(path, &error)) {
        showFailure(tr("The labels could not be exported as PDF."), error);
        return false;
    }
    return true;
}
