#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Every file and folder dialog the application shows goes through here, so that tests can
// answer them without a person, as they answer alerts through OWAlerts.
struct OWFileRequest
{
    enum Mode
    {
        Open,      // an existing file
        OpenFiles, // one or more existing files
        Save,      // a file to write; `suggestedPath` is the name proposed
        Folder     // an existing folder
    };
    Mode mode = Open;
    QString title = {};
    QString suggestedPath = {}; // the folder to start in, or the file proposed for Save
    QStringList filters = {};   // name filters; the first is selected first
    QString acceptLabel = {};   // the accept button's text; empty: the platform's
    QString objectName = {};    // the dialog's object name
};

struct OWFileAnswer
{
    QString path; // empty when the user cancelled; the first file chosen for OpenFiles
    QString filter = {};
    QStringList paths = {}; // every file chosen for OpenFiles; empty means `path` alone
};

class OWFileDialogs
{
public:
    virtual ~OWFileDialogs() = default;
    // Asks the user; an empty path when the user cancels.
    virtual OWFileAnswer choose(QWidget *parent, const OWFileRequest &request) = 0;

    static OWFileDialogs &current();
    // Replaces the dialogs in use (tests); null restores the platform's.
    static void setCurrent(OWFileDialogs *dialogs);
    // current().choose(parent, request)
    static OWFileAnswer ask(QWidget *parent, const OWFileRequest &request);
};

// QFileDialog, in the platform's style.
class OWPlatformFileDialogs : public OWFileDialogs
{
public:
    OWFileAnswer choose(QWidget *parent, const OWFileRequest &request) override;
};
