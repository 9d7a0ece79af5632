/*
 * Asks the user for files or folders through one replaceable object. ask passes the request to
 * whatever current returns: the replacement if one is set, otherwise the platform dialogs. choose
 * builds a dialog for the request, waits for it and packs the result into an answer.
 */
#include "widgets/OWFileDialogs.h"

#include <QFileDialog>

namespace {

// Returns a reference to the pointer, so setCurrent can assign through it; null means the platform
// dialogs.
OWFileDialogs *&replacement()
{
    static OWFileDialogs *dialogs = nullptr;
    return dialogs;
}

} // namespace

OWFileDialogs &OWFileDialogs::current()
{
    static OWPlatformFileDialogs platform;
    return replacement() ? *replacement() : platform;
}

void OWFileDialogs::setCurrent(OWFileDialogs *dialogs)
{
    // Only the pointer is kept, so the object must stay alive until another one or null is set.
    replacement() = dialogs;
}

OWFileAnswer OWFileDialogs::ask(QWidget *parent, const OWFileRequest &request)
{
    return current().choose(parent, request);
}

OWFileAnswer OWPlatformFileDialogs::choose(QWidget *parent, const OWFileRequest &request)
{
    // The third argument is the starting directory. When saving, the suggested path goes to
    // selectFile instead, which can also fill in the file name.
    QFileDialog dialog(parent, request.title,
                       request.mode == OWFileRequest::Save ? QString() : request.suggestedPath);
    if (!request.objectName.isEmpty())
        dialog.setObjectName(request.objectName);
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        dialog.selectNameFilter(request.filters.first());
    }
    switch (request.mode) {
    case OWFileRequest::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(request.suggestedPath);
        break;
    case OWFileRequest::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case OWFileRequest::OpenFiles:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case OWFileRequest::Folder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!request.acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.acceptLabel);
    // Cancelling and an empty selection give the same default answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().first(), dialog.selectedNameFilter(), dialog.selectedFiles()};
}
