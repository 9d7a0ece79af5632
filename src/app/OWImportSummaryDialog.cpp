/*
 * Presents the result of an import in a dialog and keeps the same result as plain text for the
 * clipboard. The text is built before the widgets, and both take their first sentence from
 * arrivedText, so they agree. Nothing refers to the summary once the constructor returns.
 */
#include "app/OWImportSummaryDialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

OWImportSummaryDialog::OWImportSummaryDialog(const OWImportSummary &summary, QWidget *parent)
    : QDialog(parent), m_list(listText(summary))
{
    setObjectName(QStringLiteral("importSummaryDialog"));
    setWindowTitle(tr("Import Version 1 Data"));
    // Closing deletes the dialog, so it must be created with new, and a caller's plain pointer is
    // invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(tr("The version 1 data was imported."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto *arrived = new QLabel(arrivedText(summary), this);
    arrived->setObjectName(QStringLiteral("arrivedLabel"));
    arrived->setWordWrap(true);
    arrived->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(arrived);
    if (summary.skipped.isEmpty()) {
        layout->addWidget(new QLabel(tr("Nothing was left out."), this));
    } else {
        auto *title = new QLabel(tr("Left out (%n):", nullptr, int(summary.skipped.size())), this);
        layout->addWidget(title);
        auto *skipped = new QPlainTextEdit(this);
        skipped->setObjectName(QStringLiteral("skippedList"));
        skipped->setReadOnly(true);
        skipped->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        skipped->setPlainText(summary.skipped.join(QLatin1Char('\n')));
        skipped->setMinimumSize(520, 180);
        title->setBuddy(skipped);
        // The stretch gives the list the extra height when the dialog is enlarged.
        layout->addWidget(skipped, 1);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // A button with the action role does not accept or reject, so the dialog stays open after
    // copying.
    m_copy = buttons->addButton(tr("Copy List"), QDialogButtonBox::ActionRole);
    m_copy->setObjectName(QStringLiteral("copyListButton"));
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_list); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Makes Enter close the dialog rather than copy the list.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
}

QString OWImportSummaryDialog::arrivedText(const OWImportSummary &summary)
{
    // The locale supplies the separators and the final "and". Counts of zero stay in the sentence.
    return tr("Arrived: %1.")
        .arg(QLocale().createSeparatedList({tr("%n room(s)", nullptr, summary.rooms),
                                            tr("%n item(s)", nullptr, summary.items),
                                            tr("%n photo(s)", nullptr, summary.photos),
                                            tr("%n attachment(s)", nullptr, summary.attachments),
                                            tr("%n collection(s)", nullptr, summary.collections)}));
}

// With two entries left out this gives four lines: the arrived sentence, "Left out (2):" and the
// two entries. With none it gives the sentence alone. The text ends with a line break in both
// cases.
QString OWImportSummaryDialog::listText(const OWImportSummary &summary)
{
    QStringList lines{arrivedText(summary)};
    if (!summary.skipped.isEmpty()) {
        lines.append(tr("Left out (%n):", nullptr, int(summary.skipped.size())));
        lines.append(summary.skipped);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
