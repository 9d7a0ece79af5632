/*
 * Sends each file request to the replacement chooser if one is set, and otherwise to a QFileDialog
 * set up from the request, returning the chosen path and filter.
 */
#include "portability_gui/OWPortabilityFiles.h"

#include <QFileDialog>

namespace {

OWPortabilityFiles::Chooser &chooser()
{
    // Built on first use and empty at first, so setChooser works at any time and real dialogs are
    // the default.
    static OWPortabilityFiles::Chooser current;
    return current;
}

} // namespace

void OWPortabilityFiles::setChooser(Chooser replacement)
{
    chooser() = std::move(replacement);
}

OWFileAnswer OWPortabilityFiles::choose(QWidget *parent, const OWFileRequest &request)
{
    if (chooser())
        return chooser()(parent, request);
    QFileDialog dialog(parent, request.title, request.suggestedPath);
    dialog.setObjectName(QStringLiteral("portabilityFileDialog"));
    dialog.setNameFilters(request.filters);
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.first());
    if (request.mode == OWFileRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Saving must accept a name that does not exist yet; opening insists on an existing file.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(request.suggestedPath);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().first(), dialog.selectedNameFilter()};
}
