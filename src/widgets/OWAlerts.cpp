#include "widgets/OWAlerts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {
OWAlerts *installed = nullptr;
}

OWAlerts &OWAlerts::current()
{
    static OWMessageBoxAlerts messageBoxes;
    return installed ? *installed : messageBoxes;
}

void OWAlerts::setCurrent(OWAlerts *alerts)
{
    installed = alerts;
}

int OWMessageBoxAlerts::runAlert(const OWAlertRequest &request)
{
    QWidget *window = QApplication::activeWindow();
    const bool sheet = request.asSheet && window;
    // A sheet is not awaited: the window owns it and it goes when it closes. A modal alert
    // lives for the length of this call.
    std::unique_ptr<QMessageBox> modal;
    QMessageBox *box = nullptr;
    const QMessageBox::Icon icon =
        request.critical ? QMessageBox::Warning : QMessageBox::Information;
    if (sheet) {
        box = new QMessageBox(icon, QApplication::applicationDisplayName(), request.message,
                              QMessageBox::NoButton, window);
        box->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        modal = std::make_unique<QMessageBox>(icon, QApplication::applicationDisplayName(),
                                              request.message, QMessageBox::NoButton, window);
        box = modal.get();
    }
    box->setInformativeText(request.informativeText);
    // What an alert says (an address, a file name, an error) can be selected and copied.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QList<QPushButton *> buttons;
    for (const QString &title : request.buttons)
        buttons.append(box->addButton(title, buttons.isEmpty() ? QMessageBox::AcceptRole
                                                               : QMessageBox::RejectRole));
    if (!buttons.isEmpty()) {
        box->setDefaultButton(buttons.first());
        box->setEscapeButton(buttons.last());
    }
    if (sheet) {
        box->setWindowModality(Qt::WindowModal);
        box->open();
        return -1;
    }
    box->exec();
    return int(buttons.indexOf(qobject_cast<QPushButton *>(box->clickedButton())));
}

bool OWMessageBoxAlerts::presentError(const StoreError &error)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                    error.description, QMessageBox::Ok, QApplication::activeWindow());
    box.setInformativeText(error.failureReason);
    box.exec();
    return false; // no recovery options are offered
}
