#pragma once

#include "portability/OWBackupProgress.h"

#include <QString>

#include <functional>

class QWidget;

// Runs long file work (a backup, checking a backup) on a worker thread behind a window-modal
// progress dialog with a Cancel button. The work must not touch the object context or any
// widget; it is told the progress and asks whether to stop through the OWBackupProgress.
namespace OWProgressRunner {

OWBackupOutcome run(QWidget *parent, const QString &label,
                    const std::function<OWBackupOutcome(const OWBackupProgress &)> &work);

}
