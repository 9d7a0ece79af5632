#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>

class OWAppDelegate;
class OWScanIntoRoomDialog;
class QAction;
class QMenu;
class Room;

// Labels and scanning in the main window: "Print Labels…", the codes a scanner types into the
// search field or into the window, "Scan with Camera…", "Scan Picture…" and "Scan Items into
// This Room…".
class OWLabelsCoordinator : public QObject
{
    Q_OBJECT

public:
    explicit OWLabelsCoordinator(OWAppDelegate &delegate);
    ~OWLabelsCoordinator() override;

    // Where a code came from: typed into the search field, typed into the window while no
    // text field had the focus, or read from a camera or a picture.
    enum Source
    {
        Typed,
        Window,
        Scanned
    };
    // Opens what the code names and answers true, or says why it can't; answers false when
    // the text is better searched for as it is (a search field's words, say).
    bool openScannedCode(const QString &text, Source source);

    void addCommands(QMenu *fileMenu);
    void printLabels();
    void scanWithCamera();
    void scanPicture();
    void scanItemsIntoThisRoom();
    // The dialog of a run of "Scan Items into This Room…", while it is open.
    OWScanIntoRoomDialog *scanIntoRoomDialog() const { return m_scanIntoRoom; }

    // Tests answer the picture panel with this; empty: the platform's panel.
    using PictureChooser = std::function<QString(QWidget *parent)>;
    static void setPictureChooser(PictureChooser chooser);

protected:
    // A scanner is a keyboard: the codes typed while no text field has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Room *selectedRoom() const;
    void updateCommands();
    // Moves the item `text` names into `room`; the text says what happened.
    QString moveScannedItem(const QString &text, Room *room, bool *moved);
    void tell(const QString &message, const QString &detail = {});

    OWAppDelegate &m_delegate;
    QAction *m_scanIntoRoomAction = nullptr;
    OWScanIntoRoomDialog *m_scanIntoRoom = nullptr; // while a run is open
    QString m_typed;
    QElapsedTimer m_sinceLastKey;
};
