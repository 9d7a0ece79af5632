#pragma once

#include <QObject>
#include <QString>

class QMenu;

// The Help menu's commands. Each opens one target with the desktop's default application and
// does nothing else: a web page whose address is a build setting, or the Quick Start guide that
// is built into the application (so it opens without a network connection). A target that
// cannot be opened is the desktop's concern; the commands report nothing.
class OWHelpCommands : public QObject
{
    Q_OBJECT

public:
    explicit OWHelpCommands(QObject *parent = nullptr);

    // Appends the commands to helpMenu, which owns the new entries.
    void addToMenu(QMenu *helpMenu);

    // The resource that holds the guide, and the file it is copied to before it is opened.
    static QString quickStartResource();
    static QString quickStartGuidePath();

public slots:
    void signUpForMailingList(QObject *sender = nullptr);
    void getHelp(QObject *sender = nullptr);
    void quickStartGuide(QObject *sender = nullptr);
    void contactSupport(QObject *sender = nullptr);
    void whereIsStuff(QObject *sender = nullptr);

private:
    // Brings the copy of the guide up to date; the copy's path, or nothing when it cannot be made.
    static QString copyQuickStartGuide();
};
