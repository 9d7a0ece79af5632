/*
 * Fills the Help menu and carries out its commands. A triggered action calls its slot through a
 * member pointer, and the slot hands a web address, the guide's file or the data folder to
 * OWUrlOpener. The guide and the folder also pass a fallback, which shows the preview window or an
 * alert. Before the guide can be opened, copyQuickStartGuide turns the built-in resource into a
 * file on disk. The data folder and the window are read when a command runs, so they may be set
 * after the menu is built.
 */
#include "app/OWHelpCommands.h"

#include "config/OWBuildSettings.h"
#include "edit/OWPreviewWindow.h"
#include "model/OWDataLocations.h"
#include "model/OWDurableFile.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWUrlOpener.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QStandardPaths>
#include <QUrl>

namespace {
QUrl webPage(const char *address)
{
    return QUrl(QString::fromUtf8(address));
}
} // namespace

OWHelpCommands::OWHelpCommands(QObject *parent) : QObject(parent) {}

void OWHelpCommands::addToMenu(QMenu *helpMenu)
{
    if (!helpMenu)
        return;
    // The action is passed to the slot as its sender argument. With this object as the
    // connection's context, the connection ends when the object is destroyed, even if the menu
    // lives on.
    const auto add = [this, helpMenu](const QString &title, const char *objectName,
                                      void (OWHelpCommands::*command)(QObject *)) {
        QAction *action = helpMenu->addAction(title);
        action->setObjectName(QString::fromLatin1(objectName));
        connect(action, &QAction::triggered, this,
                [this, action, command] { (this->*command)(action); });
        return action;
    };
    QAction *help = add(tr("Belvane &Help"), "getHelpAction", &OWHelpCommands::getHelp);
    // HelpContents is the platform's own help key, such as F1 on Windows.
    help->setShortcut(QKeySequence::HelpContents);
    add(tr("&Quick Start Guide"), "quickStartGuideAction", &OWHelpCommands::quickStartGuide);
    add(tr("&Contact Support"), "contactSupportAction", &OWHelpCommands::contactSupport);
    add(tr("&Where Is My Data?"), "whereIsStuffAction", &OWHelpCommands::whereIsStuff);
    helpMenu->addSeparator();
    add(tr("Sign Up for the &Mailing List"), "signUpForMailingListAction",
        &OWHelpCommands::signUpForMailingList);
}

QString OWHelpCommands::quickStartResource()
{
    return QStringLiteral(":/QuickStart.pdf");
}

QString OWHelpCommands::quickStartGuidePath()
{
    // The copy can be made again from the resource at any time, so losing the cache folder costs
    // nothing.
    return QDir(OWDataLocations::cacheFolder()).filePath(QStringLiteral("QuickStart.pdf"));
}

void OWHelpCommands::signUpForMailingList(QObject *)
{
    OWUrlOpener::openWebPage(webPage(BELVANE_MAILING_LIST_URL), this);
}

void OWHelpCommands::getHelp(QObject *)
{
    OWUrlOpener::openWebPage(webPage(BELVANE_HELP_URL), this);
}

void OWHelpCommands::quickStartGuide(QObject *)
{
    // A PDF viewer cannot read the application's resources, so it gets a copy on disk.
    const QString copy = copyQuickStartGuide();
    // An empty path means there is no usable copy, so nothing is handed to the desktop.
    if (copy.isEmpty()) {
        OWAlerts::current().runAlert(
            {tr("The Quick Start Guide could not be opened."),
             tr("Its copy could not be written to %1. Check that the folder can be written to "
                "and that the disk has free space.")
                 .arg(QDir::toNativeSeparators(QFileInfo(quickStartGuidePath()).absolutePath())),
             {tr("OK")},
             false,
             true});
        return;
    }
    OWUrlOpener::open(QUrl::fromLocalFile(copy), this, [this, copy] { showGuideInPreview(copy); });
}

OWPreviewWindow *OWHelpCommands::guideWindow() const
{
    // A window that was closed but still exists is only hidden, so it has to be tested for
    // visibility as well as for null.
    return m_guideWindow && m_guideWindow->isVisible() ? m_guideWindow.data() : nullptr;
}

void OWHelpCommands::showGuideInPreview(const QString &path)
{
    // The window is built once and shown again later. If it was deleted meanwhile, the QPointer is
    // null and a new one is built.
    if (!m_guideWindow) {
        m_guideWindow = new OWPreviewWindow(path, tr("Quick Start Guide"), m_window);
        m_guideWindow->setObjectName(QStringLiteral("quickStartGuideWindow"));
        m_guideWindow->closesOnAnyKey = false;
        // There is no other application to hand it to.
        if (auto *open = m_guideWindow->findChild<QWidget *>(
                QStringLiteral("openWithDefaultApplicationButton")))
            open->hide();
    }
    m_guideWindow->show();
    // Showing a window that is already visible does nothing, so these two calls bring it forward
    // from behind others.
    m_guideWindow->raise();
    m_guideWindow->activateWindow();
}

void OWHelpCommands::contactSupport(QObject *)
{
    OWUrlOpener::openWebPage(webPage(BELVANE_CONTACT_URL), this);
}

void OWHelpCommands::whereIsStuff(QObject *)
{
    if (m_dataFolder.isEmpty()) {
        OWUrlOpener::openWebPage(webPage(BELVANE_WHERE_IS_STUFF_URL), this);
        return;
    }
    // The folder may not exist yet, and a file manager needs one to open.
    QDir().mkpath(m_dataFolder);
    const QString folder = QDir::toNativeSeparators(m_dataFolder);
    // Where no file manager opens it, the user still learns where it is.
    OWUrlOpener::open(QUrl::fromLocalFile(m_dataFolder), this, [folder] {
        OWAlerts::current().runAlert({tr("Your inventory is kept in %1.").arg(folder),
                                      tr("No file manager could open the folder. Back it up "
                                         "with File ▸ Back Up Inventory… rather than by copying "
                                         "it while Belvane runs."),
                                      {tr("OK")},
                                      false,
                                      true});
    });
}

QString OWHelpCommands::copyQuickStartGuide()
{
    QFile guide(quickStartResource());
    if (!guide.exists())
        return {};
    QString path = quickStartGuidePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return {};
    // The copy is kept between runs; a guide with other content (another version, or a copy
    // that was damaged) replaces it.
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = guide.readAll();
    QFile existing(path);
    // A missing file has size 0, so it fails the first test against a guide with content. The
    // bytes are read only when the sizes agree.
    if (existing.size() == content.size() && existing.open(QIODevice::ReadOnly) &&
        existing.readAll() == content)
        return path;
    // Windows does not let a file be replaced while it is open, so the old copy is closed before
    // the new one is written.
    existing.close();
    OWDurableFile copy(path);
    // The tests run in order: a short write counts as a failure and the commit is then not
    // reached.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(content) != content.size() || !copy.commit())
        return {};
    return path;
}
