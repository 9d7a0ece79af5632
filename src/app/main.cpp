#include "app/OWAppDelegate.h"
#include "app/OWPortabilityCoordinator.h"
#include "app/OWTranslations.h"
#include "cli/OWCommandLine.h"
#include "config/OWBuildSettings.h"

#include <QApplication>
#include <QIcon>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <memory>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGTERM (a logout, a shutdown, `kill`) arrives here and is taken up by the event loop, which
// goes the way of Quit; a signal handler can do no more than write a byte.
int terminationSocket[2] = {-1, -1};

void terminationRequested(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationSocket[0], &byte, 1);
}

} // namespace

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

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationSocket) == 0) {
        struct sigaction action = {};
        action.sa_handler = terminationRequested;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
        auto *notifier =
            new QSocketNotifier(terminationSocket[1], QSocketNotifier::Read, &application);
        QObject::connect(notifier, &QSocketNotifier::activated, &application, [&] {
            char byte = 0;
            [[maybe_unused]] const ssize_t read = ::read(terminationSocket[1], &byte, 1);
            if (delegate)
                delegate->terminate(nullptr); // asks about unsaved input, backs up, quits
        });
    }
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
