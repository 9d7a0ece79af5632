#include "app/OWAppDelegate.h"
#include "app/OWPortabilityCoordinator.h"
#include "app/OWTerminationSignal.h"
#include "app/OWTranslations.h"
#include "cli/OWCommandLine.h"
#include "config/OWBuildSettings.h"

#include <QApplication>
#include <QIcon>
#include <QSessionManager>
#include <QTimer>

#include <functional>
#include <memory>

int main(int argc, char *argv[])
{
    // Backups, restores, CSV exchange and PDF reports from the command line run without a window.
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
    std::unique_ptr<OWAppDelegate> delegate;
    std::function<void()> launch = [&] {
        delegate = std::make_unique<OWAppDelegate>();
        // A restored store: start over on it with fresh windows and controllers, once the
        // command that replaced it has returned.
        QObject::connect(delegate->portabilityCoordinator(),
                         &OWPortabilityCoordinator::storeWasReplaced, &application, [&] {
                             QTimer::singleShot(0, &application, [&] {
                                 delegate.reset();
                                 launch();
                             });
                         });
        QTimer::singleShot(0, delegate.get(),
                           [d = delegate.get()] { d->applicationDidFinishLaunching(); });
    };
    launch();

    // SIGTERM (a logout, a shutdown, `kill`) goes the way of Quit: unsaved input is asked
    // about, the store saved, the day's backup made.
    auto *termination = new OWTerminationSignal(&application);
    QObject::connect(termination, &OWTerminationSignal::requested, &application, [&] {
        if (delegate)
            delegate->terminate(nullptr);
    });
    // The desktop's logout: the same way as Quit while the user can answer; otherwise what the
    // store holds is saved and the day's backup runs.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [&](QSessionManager &manager) {
                         if (!delegate)
                             return;
                         if (manager.allowsInteraction()) {
                             const auto reply = delegate->applicationShouldTerminate();
                             manager.release();
                             if (reply == OWAppDelegate::TerminateReply::Cancel) {
                                 manager.cancel();
                                 return;
                             }
                         } else {
                             delegate->saveWithoutAsking();
                         }
                         delegate->quit();
                     });
    return application.exec();
}
