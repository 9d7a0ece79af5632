#include "widgets/OWAlerts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
    auto *box = new QMessageBox(request.critical ? QMessageBox::Warning : QMessageBox::Information,
                                QApplication::applicationDisplayName(), request.message,
                                QMessageBox::NoButton, window);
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
    if (request.asSheet && window) {
        box->setWindowModality(Qt::WindowModal);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return -1;
    }
    box->exec();
    const int chosen = int(buttons.indexOf(qobject_cast<QPushButton *>(box->clickedButton())));
    delete box;
    return chosen;
}

bool OWMessageBoxAlerts::presentError(const StoreError &error)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                    error.description, QMessageBox::Ok, QApplication::activeWindow());
    box.setInformativeText(error.failureReason);
    box.exec();
    return false; // no recovery options are offered
}
