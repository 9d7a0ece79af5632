#pragma once

#include "content/OWImportProgress.h"

#include <QDialog>

class QPushButton;

// The end of an import of version-one data: what arrived (rooms, items, photos, attachments,
// collections) and what was left out, each with its reason, in a list that Copy List puts on
// the clipboard. Window-modal and not awaited; it goes when closed.
class OWImportSummaryDialog : public QDialog
{
    Q_OBJECT

public:
    OWImportSummaryDialog(const OWImportSummary &summary, QWidget *parent);

    // "Arrived: 3 rooms, 12 items, …".
    static QString arrivedText(const OWImportSummary &summary);
    // The whole summary as lines of text, as Copy List copies it.
    static QString listText(const OWImportSummary &summary);

    QPushButton *copyButton() const { return m_copy; }

private:
    QString m_list;
    QPushButton *m_copy = nullptr;
};
