/*
 * Shows a code field, a status line and a list of moved items for one room. Return in the field
 * sends the trimmed text out as codeEntered; the owner acts on it and reports back through
 * addMoved() and setStatus(). The dialog itself neither looks up nor moves an item.
 */
#include "labels_gui/OWScanIntoRoomDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

OWScanIntoRoomDialog::OWScanIntoRoomDialog(const QString &roomName, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("scanIntoRoomDialog"));
    setWindowTitle(tr("Scan Items into %1").arg(roomName));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Scan the label of each item to move it into %1. Undo puts "
                                "every item back where it was.")
                                 .arg(roomName),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *form = new QFormLayout;
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("scanIntoRoomCode"));
    m_code->setPlaceholderText(tr("Label code"));
    form->addRow(tr("&Code:"), m_code);
    layout->addLayout(form);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("scanIntoRoomStatus"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    auto *movedTitle = new QLabel(tr("Moved:"), this);
    layout->addWidget(movedTitle);
    m_moved = new QListWidget(this);
    m_moved->setObjectName(QStringLiteral("scanIntoRoomMoved"));
    m_moved->setMinimumSize(360, 200);
    movedTitle->setBuddy(m_moved);
    layout->addWidget(m_moved, 1);
    auto *buttons = new QDialogButtonBox(this);
    m_camera = buttons->addButton(tr("Scan with &Camera…"), QDialogButtonBox::ActionRole);
    m_camera->setObjectName(QStringLiteral("scanIntoRoomCamera"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return typed in the
    // code field could then press this one.
    m_camera->setAutoDefault(false);
    QPushButton *done = buttons->addButton(tr("Done"), QDialogButtonBox::AcceptRole);
    done->setObjectName(QStringLiteral("scanIntoRoomDone"));
    done->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The field is cleared before the signal goes out, so it is ready for the next code whatever
    // the owner does in response. "  4711 " is sent as "4711"; a blank entry is cleared and not
    // sent.
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        const QString text = m_code->text().trimmed();
        m_code->clear();
        if (!text.isEmpty())
            emit codeEntered(text);
    });
    // A scanner types like a keyboard, so its first code must land in the field without a click.
    m_code->setFocus();
}

void OWScanIntoRoomDialog::addMoved(const QString &line)
{
    m_moved->addItem(line);
    m_moved->scrollToBottom();
}

// Counts the lines added, so an item reported twice counts twice.
int OWScanIntoRoomDialog::movedCount() const
{
    return m_moved->count();
}

void OWScanIntoRoomDialog::setStatus(const QString &text)
{
    m_status->setText(text);
}
