#include "app/OWHelpCommands.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {
void openWebPage(const char *address)
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(address)));
}
} // namespace

OWHelpCommands::OWHelpCommands(QObject *parent) : QObject(parent) {}

void OWHelpCommands::addToMenu(QMenu *helpMenu)
{
    if (!helpMenu)
        return;
    const auto add = [this, helpMenu](const QString &title, const char *objectName,
                                      void (OWHelpCommands::*command)(QObject *)) {
        QAction *action = helpMenu->addAction(title);
        action->setObjectName(QString::fromLatin1(objectName));
        connect(action, &QAction::triggered, this,
                [this, action, command] { (this->*command)(action); });
        return action;
    };
    QAction *help = add(tr("Belvane Help"), "getHelpAction", &OWHelpCommands::getHelp);
    help->setShortcut(QKeySequence::HelpContents);
    add(tr("Quick Start Guide"), "quickStartGuideAction", &OWHelpCommands::quickStartGuide);
    add(tr("Contact Support"), "contactSupportAction", &OWHelpCommands::contactSupport);
    add(tr("Where Is My Data?"), "whereIsStuffAction", &OWHelpCommands::whereIsStuff);
    helpMenu->addSeparator();
    add(tr("Sign Up for the Mailing List"), "signUpForMailingListAction",
        &OWHelpCommands::signUpForMailingList);
}

QString OWHelpCommands::quickStartResource()
{
    return QStringLiteral(":/QuickStart.pdf");
}

QString OWHelpCommands::quickStartGuidePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("QuickStart.pdf"));
}

void OWHelpCommands::signUpForMailingList(QObject *)
{
    openWebPage(BELVANE_MAILING_LIST_URL);
}

void OWHelpCommands::getHelp(QObject *)
{
    openWebPage(BELVANE_HELP_URL);
}

void OWHelpCommands::quickStartGuide(QObject *)
{
    // A PDF viewer cannot read the application's resources, so it gets a copy on disk.
    const QString copy = copyQuickStartGuide();
    if (!copy.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(copy));
}

void OWHelpCommands::contactSupport(QObject *)
{
    openWebPage(BELVANE_CONTACT_URL);
}

void OWHelpCommands::whereIsStuff(QObject *)
{
    openWebPage(BELVANE_WHERE_IS_STUFF_URL);
}

QString OWHelpCommands::copyQuickStartGuide()
{
    QFile guide(quickStartResource());
    if (!guide.exists())
        return {};
    const QString path = quickStartGuidePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return {};
    // The copy is kept between runs; a guide of another size (another version) replaces it.
    const QFileInfo existing(path);
    if (existing.isFile() && existing.size() == guide.size())
        return path;
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    QSaveFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(guide.readAll()) != guide.size() ||
        !copy.commit())
        return {};
    return path;
}
