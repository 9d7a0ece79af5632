#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// Opens web pages and files with the desktop's default applications, and finds out when none
// could: on a desktop the launcher (xdg-open) is run and its exit status read, because Qt
// reports success as soon as the launcher starts, even when it then finds no browser.
class OWUrlOpener
{
public:
    // Opens `url`; when nothing opens it, calls `failed` later on the main thread, unless
    // `context` is gone by then.
    static void open(const QUrl &url, QObject *context, const std::function<void()> &failed);

    // Opens a web page; when no browser opens it, an alert shows the address (selectable) with
    // a button that copies it.
    static void openWebPage(const QUrl &url, QObject *context);
    // The alert of openWebPage.
    static void showAddress(const QUrl &url);

    // The launcher program run for every URL; an empty text leaves opening to Qt (where Qt
    // reports failures itself, as on the offscreen platform of the tests). By default
    // "xdg-open" from the PATH on X11 and Wayland desktops. Tests set it.
    static void setLauncher(const QString &program);
    static QString launcher();

private:
    static bool s_launcherSet;
    static QString s_launcher;
};
