#pragma once

#include "model/OWItemPhotos.h"

#include <QImage>
#include <QList>
#include <QListWidget>
#include <QUndoStack>
#include <QWidget>

class QLineEdit;
class QMimeData;
class QPushButton;

// The list of the strip's photos: dragging a photo moves it, dropping files or pictures from
// elsewhere adds them, and the keys of undo and redo act on the strip's own steps.
class OWPhotoStripList : public QListWidget
{
    Q_OBJECT

public:
    explicit OWPhotoStripList(QWidget *parent);

signals:
    void movedPhoto(int from, int to);
    void droppedData(const QMimeData *data);
    void undoRequested();
    void redoRequested();
    void removeRequested();
    void moveRequested(int by);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// The item editor's photos: a strip of every photo of the item, the first the main one, with
// commands to add photo files (several at once, or dropped), take a picture, remove one,
// move one by dragging or with Ctrl+Left and Ctrl+Right, make one the main photo and edit its
// caption. Each change is one step of the strip's own undo stack, which Ctrl+Z and
// Ctrl+Shift+Z reach while the strip has the focus; the item gets the photos when the editor
// saves. New photos' originals are kept as soon as they are added, so that nothing chosen is
// lost; a cancelled edit leaves them to "Remove Unused Attachment Files…".
class OWPhotoStrip : public QWidget
{
    Q_OBJECT

public:
    using Entry = OWItemPhotos::Entry;

    explicit OWPhotoStrip(QWidget *parent);

    const QList<Entry> &entries() const { return m_entries; }
    // Starts over with these photos: the undo steps of the strip are dropped.
    void setEntries(const QList<Entry> &entries);
    // The display image of the main photo; null when there is none.
    QImage mainImage() const;
    // A text that changes whenever the photos, their order or their captions change.
    QString signature() const;

    int currentIndex() const;
    void setCurrentIndex(int index);

    OWPhotoStripList *list() const { return m_list; }
    QLineEdit *captionField() const { return m_caption; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *cameraButton() const { return m_camera; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *mainButton() const { return m_main; }
    QUndoStack *undoStack() { return &m_undo; }

    // Each of these is one undo step. Files that hold no readable picture are named in one
    // alert; answers how many photos were added.
    int addFiles(const QStringList &paths);
    bool addImage(const QImage &image);
    void removeAt(int index);
    void moveTo(int from, int to);
    void makeMain(int index);
    void setCaptionAt(int index, const QString &caption);
    // The main photo becomes `image` (a picture edited, dropped or pasted on the photo well);
    // a null image removes the main photo.
    void replaceMain(const QImage &image);

    // "Add Photos…": asks for picture files.
    void chooseFiles();
    // "Take Picture…": the picture dialog, with a camera where there is one.
    void takePicture();

signals:
    // The photos, their order or a caption changed (by the user, undo or redo).
    void entriesChanged();

private:
    friend class OWPhotoStripStep;
    void change(const QString &actionName, const QList<Entry> &after, int selectAfter);
    void show(const QList<Entry> &entries, int select);
    void updateControls();
    void dropped(const QMimeData *mime);
    bool prepareAndKeep(OWPhotoFiles::Prepared &prepared, QString *error);

    QList<Entry> m_entries;
    QUndoStack m_undo;
    OWPhotoStripList *m_list;
    QLineEdit *m_caption;
    QPushButton *m_add;
    QPushButton *m_camera;
    QPushButton *m_remove;
    QPushButton *m_main;
};
