#include "app/OWAppDelegate.h"
#include "app/OWCommandLine.h"
#include "app/OWTranslations.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char *argv[])
{
    // Backups, restores and CSV exchange from the command line run without a window.
    if (const std::optional<int> status = OWCommandLine::run(argc, argv))
        return *status;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Belvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Belvane"));
    QApplication::setApplicationVersion(QStringLiteral(BELVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(BELVANE_APP_ID));
    installTranslations(application);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/belvane.svg")));
    // Quitting is the delegate's decision (it may have changes to save), not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    OWAppDelegate delegate;
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
    return application.exec();
}
