/*
 * Builds the claim form and turns its widgets into a scope, a set of details and an outcome. Each
 * action button records its outcome and then accepts the dialog; leaving any other way keeps the
 * initial Cancelled. The caller fills in the first details through setDetails, and a later change
 * of scope refills the fields from what is remembered for that building. The purpose decides only
 * the texts and which action buttons exist.
 */
#include "report_gui/OWClaimDialog.h"

#include "model/OWClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OWClaimDialog::OWClaimDialog(Purpose purpose, const QList<Choice> &choices, int chosen,
                             QWidget *parent)
    : QDialog(parent), m_choices(choices)
{
    setObjectName(QStringLiteral("claimDialog"));
    setWindowTitle(purpose == Report ? tr("Claim Report") : tr("Export Claim Spreadsheet"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(
        purpose == Report
            ? tr("The claim report lists every item with its details, photos and receipts, "
                 "room by room, with the totals an insurer asks for.")
            : tr("The claim spreadsheet has one row per item in the columns adjusters import; "
                 "a folder beside it holds the photos and receipts."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *form = new QFormLayout;
    m_scopeBox = new QComboBox(this);
    m_scopeBox->setObjectName(QStringLiteral("claimScope"));
    // Entries are added in the order of m_choices, so the box's index is also the index into that
    // list, which scope() relies on.
    for (const Choice &choice : m_choices)
        m_scopeBox->addItem(choice.label);
    // An index out of range falls on the nearest choice: with three choices, 7 selects the last
    // and -1 the first. The list must not be empty, as the upper bound would then be below the
    // lower one.
    m_scopeBox->setCurrentIndex(std::clamp(chosen, 0, int(m_choices.size()) - 1));
    form->addRow(tr("&Items:"), m_scopeBox);
    m_policyholder = new QLineEdit(this);
    m_policyholder->setObjectName(QStringLiteral("claimPolicyholder"));
    form->addRow(tr("Policy&holder:"), m_policyholder);
    m_policyNumber = new QLineEdit(this);
    m_policyNumber->setObjectName(QStringLiteral("claimPolicyNumber"));
    form->addRow(tr("Policy &number:"), m_policyNumber);
    m_insurer = new QLineEdit(this);
    m_insurer->setObjectName(QStringLiteral("claimInsurer"));
    form->addRow(tr("In&surer:"), m_insurer);
    m_lossDate = new QDateEdit(this);
    m_lossDate->setObjectName(QStringLiteral("claimLossDate"));
    m_lossDate->setCalendarPopup(true);
    m_lossDate->setDate(OWClock::now().toLocalTime().date());
    m_lossDateUnknown = new QCheckBox(tr("Not &given"), this);
    m_lossDateUnknown->setObjectName(QStringLiteral("claimLossDateUnknown"));
    // Ticking the box only disables the date field. Its date stays there and returns when the box
    // is cleared, while details() leaves it out.
    connect(m_lossDateUnknown, &QCheckBox::toggled, m_lossDate, &QWidget::setDisabled);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_lossDate, 1);
    dateRow->addWidget(m_lossDateUnknown);
    // A form row that holds a layout gets no buddy by itself, so the label is made here to let its
    // shortcut reach the date field.
    auto *dateLabel = new QLabel(tr("&Date of loss:"), this);
    dateLabel->setBuddy(m_lossDate);
    form->addRow(dateLabel, dateRow);
    m_lossKind = new QComboBox(this);
    m_lossKind->setObjectName(QStringLiteral("claimLossKind"));
    // Any text can be typed, and NoInsert keeps it from becoming a list entry. The empty first
    // entry stands for no kind given.
    m_lossKind->setEditable(true);
    m_lossKind->setInsertPolicy(QComboBox::NoInsert);
    m_lossKind->addItems({QString(), tr("Fire"), tr("Theft"), tr("Water damage"), tr("Storm"),
                          tr("Flood"), tr("Accidental damage")});
    form->addRow(tr("&Kind of loss:"), m_lossKind);
    layout->addLayout(form);

    m_buttons = new QDialogButtonBox(this);
    // The buttons act through their own clicked signal. The box's accepted signal is not
    // connected, so the role affects where a button is placed and not what it does. The outcome is
    // captured by value because the click comes long after this call has returned.
    auto addButton = [this](Outcome outcome, const QString &text, QDialogButtonBox::ButtonRole role,
                            const char *name) {
        QPushButton *button = m_buttons->addButton(text, role);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, [this, outcome] { finishWith(outcome); });
        m_outcomeButtons.append({outcome, button});
        return button;
    };
    if (purpose == Report) {
        addButton(Preview, tr("Print Pre&view…"), QDialogButtonBox::ActionRole,
                  "claimPreviewButton");
        addButton(Print, tr("&Print…"), QDialogButtonBox::ActionRole, "claimPrintButton");
        addButton(ExportPdf, tr("&Export as PDF…"), QDialogButtonBox::AcceptRole,
                  "claimExportPdfButton")
            ->setDefault(true);
    } else {
        addButton(ExportSpreadsheet, tr("&Export…"), QDialogButtonBox::AcceptRole,
                  "claimExportSpreadsheetButton")
            ->setDefault(true);
    }
    m_buttons->addButton(QDialogButtonBox::Cancel);
    // Cancel goes to reject(), which leaves m_outcome untouched at Cancelled.
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);
    // Connected only now: filling the box above changes its index too, and would have called
    // scopeChanged before the other fields existed.
    connect(m_scopeBox, &QComboBox::currentIndexChanged, this, &OWClaimDialog::scopeChanged);
    setMinimumWidth(480);
}

// The reference points into the dialog's own list and is good only while the dialog lives. Without
// a current entry it is a shared empty scope.
const OWClaimScope &OWClaimDialog::scope() const
{
    static const OWClaimScope none;
    const int index = m_scopeBox->currentIndex();
    return index >= 0 && index < m_choices.size() ? m_choices[index].scope : none;
}

// Texts lose their outer spaces, and an unknown loss date is given as an invalid QDate.
OWClaimDetails OWClaimDialog::details() const
{
    return {.policyholder = m_policyholder->text().trimmed(),
            .policyNumber = m_policyNumber->text().trimmed(),
            .insurer = m_insurer->text().trimmed(),
            .lossDate = m_lossDateUnknown->isChecked() ? QDate() : m_lossDate->date(),
            .lossKind = m_lossKind->currentText().trimmed()};
}

void OWClaimDialog::setDetails(const OWClaimDetails &details)
{
    m_policyholder->setText(details.policyholder);
    m_policyNumber->setText(details.policyNumber);
    m_insurer->setText(details.insurer);
    // A missing date counts as "not given" only when a policyholder is present, which is taken as
    // a sign of earlier answers. With blank details the box stays clear and the date field keeps
    // the date it shows, which is today's in a new dialog.
    m_lossDateUnknown->setChecked(!details.lossDate.isValid() && !details.policyholder.isEmpty());
    if (details.lossDate.isValid())
        m_lossDate->setDate(details.lossDate);
    // The box is editable, so a kind that is not in its list is shown as well.
    m_lossKind->setCurrentText(details.lossKind);
}

// Null for an outcome this purpose does not offer, such as ExportPdf in a Spreadsheet dialog.
// Cancelled has no entry either, as the Cancel button is not recorded in this list.
QPushButton *OWClaimDialog::button(Outcome outcome) const
{
    for (const auto &[buttonOutcome, button] : m_outcomeButtons) {
        if (buttonOutcome == outcome)
            return button;
    }
    return nullptr;
}

// Replaces whatever is in the fields, including answers typed for the previous choice, even when
// both choices have the same building.
void OWClaimDialog::scopeChanged()
{
    // Another building's claim starts from that building's last answers.
    setDetails(OWClaimDetails::rememberedFor(scope().building));
}

void OWClaimDialog::finishWith(Outcome outcome)
{
    // Set before accept(), which ends exec(): the caller reads the outcome right after that.
    m_outcome = outcome;
    accept();
}
