/*
 * Opens a URL through an external launcher, or through Qt when launcher() gives an empty text, and
 * reports a failure through a callback. With a launcher, the outcome comes from the process's
 * signals after it has started, so open itself returns nothing. openWebPage supplies a callback
 * that shows the address in an alert. The launcher choice is static state, shared by the whole
 * program.
 */
#include "widgets/OWUrlOpener.h"

#include "widgets/OWAlerts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

bool OWUrlOpener::s_launcherSet = false;
QString OWUrlOpener::s_launcher;

void OWUrlOpener::setLauncher(const QString &program)
{
    s_launcherSet = true;
    s_launcher = program;
}

QString OWUrlOpener::launcher()
{
    // The flag is separate from the text because an empty launcher is a valid choice: it means Qt
    // opens the URL, not that the default applies.
    if (s_launcherSet)
        return s_launcher;
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

void OWUrlOpener::open(const QUrl &url, QObject *context, const std::function<void()> &failed)
{
    const QPointer<QObject> guard(context);
    // A QPointer reads null both for a context that was never given and for one that has been
    // destroyed. hadContext tells them apart: the first still gets the callback, the second does
    // not.
    const auto fail = [guard, failed, hadContext = context != nullptr] {
        if (failed && (!hadContext || guard))
            failed();
    };
    const QString program = launcher();
    if (program.isEmpty()) {
        // The failure is queued, so on this path the callback runs only after open has returned.
        if (!QDesktopServices::openUrl(url))
            QTimer::singleShot(0, qApp, fail);
        return;
    }
    // Not a child of anything: quitting must not stop the launcher, which may be waiting for
    // the browser it started. It deletes itself when it ends.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(
        {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, qApp,
                     [process, fail](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || exitCode != 0)
                             fail();
                     });
    QObject::connect(process, &QProcess::errorOccurred, qApp,
                     [process, fail](QProcess::ProcessError error) {
                         // A failed start emits no finished signal, so the process is deleted and
                         // the failure reported here. A crash emits both signals, and handling it
                         // here too would call the callback twice.
                         if (error != QProcess::FailedToStart)
                             return; // the finished signal reports the rest
                         process->deleteLater();
                         fail();
                     });
    process->start();
}

void OWUrlOpener::openWebPage(const QUrl &url, QObject *context)
{
    open(url, context, [url] { showAddress(url); });
}

void OWUrlOpener::showAddress(const QUrl &url)
{
    const QString address = url.toString();
    const int choice = OWAlerts::current().runAlert(
        {QCoreApplication::translate("OWUrlOpener", "No web browser could open the page."),
         QCoreApplication::translate("OWUrlOpener",
                                     "Open this address in a browser of your choice:\n%1")
             .arg(address),
         {QCoreApplication::translate("OWUrlOpener", "&Copy Address"),
          QCoreApplication::translate("OWUrlOpener", "OK")}});
    // Index 0 is Copy Address in the button list above; any other answer leaves the clipboard
    // alone.
    if (choice == 0)
        QGuiApplication::clipboard()->setText(address);
}
