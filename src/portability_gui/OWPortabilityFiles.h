#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The file dialogs of the backup, restore and CSV commands, behind one seam that tests answer.
struct OWFileRequest
{
    enum Mode
    {
        Open,
        Save
    };
    Mode mode = Open;
    QString title;
    QString suggestedPath;
    QStringList filters; // the first is selected first
};

struct OWFileAnswer
{
    QString path; // empty when the user cancelled
    QString filter;
};

namespace OWPortabilityFiles {

using Chooser = std::function<OWFileAnswer(QWidget *parent, const OWFileRequest &request)>;
// Replaces the dialogs (tests); an empty chooser restores them.
void setChooser(Chooser chooser);
OWFileAnswer choose(QWidget *parent, const OWFileRequest &request);

} // namespace OWPortabilityFiles
