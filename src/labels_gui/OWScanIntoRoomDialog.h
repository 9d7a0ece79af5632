#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Scan Items into This Room…": each code a scanner types (or the camera reads) names an item
// to move into the room; the list shows what moved. What a code does is the owner's to decide
// (codeEntered); the dialog shows the answers.
class OWScanIntoRoomDialog : public QDialog
{
    Q_OBJECT

public:
    OWScanIntoRoomDialog(const QString &roomName, QWidget *parent);

    QLineEdit *codeField() const { return m_code; }
    QPushButton *cameraButton() const { return m_camera; }
    void addMoved(const QString &line);
    int movedCount() const;
    void setStatus(const QString &text);

signals:
    void codeEntered(const QString &text);

private:
    QLineEdit *m_code = nullptr;
    QListWidget *m_moved = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_camera = nullptr;
};
