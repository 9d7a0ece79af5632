#pragma once

#include "claim/OWClaimDetails.h"
#include "claim/OWClaimScope.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

// Asks what a claim is about and the details of the policy and the loss: which items (the
// building's, the selected room's or collection's, the items selected in the list), the
// policyholder, the policy number, the insurer, the date and the kind of loss. The answers of
// a building are filled in from its last claim.
class OWClaimDialog : public QDialog
{
    Q_OBJECT

public:
    struct Choice
    {
        QString label; // "Building: Maple House", "Selected items (3)"
        OWClaimScope scope;
    };
    // What the dialog ends with.
    enum Outcome
    {
        Cancelled,
        ExportPdf,
        Print,
        Preview,
        ExportSpreadsheet
    };
    enum Purpose
    {
        Report,     // export as PDF, print, preview
        Spreadsheet // export the spreadsheet
    };

    OWClaimDialog(Purpose purpose, const QList<Choice> &choices, int chosen, QWidget *parent);

    Outcome outcome() const { return m_outcome; }
    const OWClaimScope &scope() const;
    OWClaimDetails details() const;
    void setDetails(const OWClaimDetails &details);

    // The widgets, for tests and for the keyboard.
    QComboBox *scopeBox() const { return m_scopeBox; }
    QLineEdit *policyholderField() const { return m_policyholder; }
    QLineEdit *policyNumberField() const { return m_policyNumber; }
    QLineEdit *insurerField() const { return m_insurer; }
    QDateEdit *lossDateField() const { return m_lossDate; }
    QCheckBox *lossDateUnknownBox() const { return m_lossDateUnknown; }
    QComboBox *lossKindBox() const { return m_lossKind; }
    QPushButton *button(Outcome outcome) const;

private:
    void finishWith(Outcome outcome);
    void scopeChanged();

    QList<Choice> m_choices;
    Outcome m_outcome = Cancelled;
    QComboBox *m_scopeBox;
    QLineEdit *m_policyholder;
    QLineEdit *m_policyNumber;
    QLineEdit *m_insurer;
    QDateEdit *m_lossDate;
    QCheckBox *m_lossDateUnknown;
    QComboBox *m_lossKind;
    QDialogButtonBox *m_buttons;
    QList<QPair<Outcome, QPushButton *>> m_outcomeButtons;
};
