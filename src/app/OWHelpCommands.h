#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class OWPreviewWindow;
class QMenu;
class QWidget;

// The Help menu's commands. Each opens one target with the desktop's default application: a web
// page whose address is a build setting, or the Quick Start guide that is built into the
// application (so it opens without a network connection). Where no application opens it, the
// guide opens in the application's own preview window, and a web page's address is shown in
// an alert that lets the user copy it.
class OWHelpCommands : public QObject
{
    Q_OBJECT

public:
    explicit OWHelpCommands(QObject *parent = nullptr);

    // Appends the commands to helpMenu, which owns the new entries.
    void addToMenu(QMenu *helpMenu);
    // The folder that "Where Is My Data?" opens in the file manager; without one it opens the
    // web page that explains where the data is kept.
    void setDataFolder(const QString &folder) { m_dataFolder = folder; }
    // The window over which the guide's preview opens.
    void setWindow(QWidget *window) { m_window = window; }
    // The guide's own preview window while it is open; null otherwise.
    OWPreviewWindow *guideWindow() const;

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
    void showGuideInPreview(const QString &path);

    QPointer<QWidget> m_window;
    QString m_dataFolder;
    QPointer<OWPreviewWindow> m_guideWindow;

    // Brings the copy of the guide up to date; the copy's path, or nothing when it cannot be made.
    static QString copyQuickStartGuide();
};
