#include "app/OWAppDelegate.h"
#include "app/OWCommandLine.h"
#include "app/OWReportCommand.h"
#include "app/OWTranslations.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char *argv[])
{
    // Commands for scripts need no display.
    if (OWCommandLine::wantsNoWindow(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Belvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Belvane"));
    QApplication::setApplicationVersion(QStringLiteral(BELVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(BELVANE_APP_ID));
    installTranslations(application);
    OWCommandLine commandLine;
    if (!commandLine.parse(QApplication::arguments()))
        return commandLine.exitCode();
    if (commandLine.wantsReportPdf())
        return OWReportCommand::run(commandLine, OWReportCommand::defaultStorePath());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/belvane.svg")));
    // Quitting is the delegate's decision (it may have changes to save), not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    OWAppDelegate delegate;
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
    return application.exec();
}
