/*
 * Runs a piece of work on a thread pool thread while a nested event loop keeps the progress dialog
 * alive. The two threads share just two atomics: the dialog sets the cancel flag, and the work
 * sets the progress that a timer copies to the dialog.
 */
#include "portability_gui/OWProgressRunner.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

OWBackupOutcome
OWProgressRunner::run(QWidget *parent, const QString &label,
                      const std::function<OWBackupOutcome(const OWBackupProgress &)> &work)
{
    std::atomic<bool> canceled{false};
    std::atomic<int> permille{0};
    // Progress is clamped first: 0.5 becomes 500 and 1.2 becomes 1000. The work calls these off
    // the main thread, so they must not touch the dialog.
    const OWBackupProgress progress{
        [&canceled] { return canceled.load(); },
        [&permille](double done) { permille.store(int(std::clamp(done, 0.0, 1.0) * 1000)); }};

    QProgressDialog dialog(label, QObject::tr("Cancel"), 0, 1000, parent);
    dialog.setObjectName(QStringLiteral("portabilityProgress"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(300);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setValue(0);

    QFutureWatcher<OWBackupOutcome> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<OWBackupOutcome>::finished, &loop,
                     &QEventLoop::quit);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                     [&canceled] { canceled.store(true); });
    QTimer ticker;
    ticker.setInterval(50);
    QObject::connect(&ticker, &QTimer::timeout, &dialog,
                     [&dialog, &permille] { dialog.setValue(permille.load()); });
    // Captures by reference, which holds because the loop below waits for the work to finish.
    watcher.setFuture(QtConcurrent::run([&work, &progress] { return work(progress); }));
    ticker.start();
    if (!watcher.isFinished())
        loop.exec();
    ticker.stop();
    dialog.reset();
    const OWBackupOutcome outcome = watcher.result();
    // A failure after Cancel counts as canceled, so callers show no error; work that finished
    // anyway stays Done.
    return outcome == OWBackupOutcome::Failed && canceled.load() ? OWBackupOutcome::Canceled
                                                                 : outcome;
}
