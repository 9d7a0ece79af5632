#pragma once

#include "widgets/OWFileDialogs.h"

#include <QList>

#include <functional>

// Answers the file dialogs from a script and remembers what was asked. Without an answer, a
// dialog is cancelled and a warning says that none was expected.
class ScriptedFileDialogs : public OWFileDialogs
{
public:
    ScriptedFileDialogs() { OWFileDialogs::setCurrent(this); }
    ~ScriptedFileDialogs() override { OWFileDialogs::setCurrent(nullptr); }
    ScriptedFileDialogs(const ScriptedFileDialogs &) = delete;
    ScriptedFileDialogs &operator=(const ScriptedFileDialogs &) = delete;

    OWFileAnswer choose(QWidget *parent, const OWFileRequest &request) override
    {
        requests.append(request);
        parents.append(parent);
        if (answer)
            return answer(request);
        qWarning("unexpected file dialog “%s”", qPrintable(request.title));
        return {};
    }
    // Answers every dialog with that path (an empty one cancels).
    void answerWith(const QString &path)
    {
        answer = [path](const OWFileRequest &request) {
            return OWFileAnswer{path, request.filters.value(0)};
        };
    }

    std::function<OWFileAnswer(const OWFileRequest &)> answer;
    QList<OWFileRequest> requests;
    QList<QWidget *> parents;
};
