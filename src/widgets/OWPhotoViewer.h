#pragma once

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPointer>

class Photo;
class QLabel;
class QPushButton;
class QScrollArea;

// A window that shows an item's photos at full resolution, one at a time, from their
// originals (with their orientation applied): zoom in and out (Ctrl++ and Ctrl+-, the wheel
// with Ctrl), fit to the window (Ctrl+0) or actual size (Ctrl+1), the previous and next photo
// (the buttons, the Left and Right keys, Page Up and Page Down), the caption and "2 of 5"
// beneath. Escape closes it.
class OWPhotoViewer : public QDialog
{
    Q_OBJECT

public:
    OWPhotoViewer(const QList<Photo *> &photos, int index, QWidget *parent);

    int currentIndex() const { return m_index; }
    void showPhoto(int index);
    void showPrevious() { showPhoto(m_index - 1); }
    void showNext() { showPhoto(m_index + 1); }
    // 1 is actual size; fitting picks the factor that shows the whole photo.
    double zoom() const { return m_zoom; }
    bool isFitting() const { return m_fit; }
    void setZoom(double zoom);
    void zoomIn() { setZoom(currentFactor() * 1.25); }
    void zoomOut() { setZoom(currentFactor() / 1.25); }
    void fitToWindow();
    // The full-resolution picture shown now.
    QImage currentImage() const { return m_image; }
    QLabel *captionLabel() const { return m_caption; }

    // Opens a viewer on `photos` at `index` (window-modal, not awaited); the viewer deletes
    // itself when closed.
    static OWPhotoViewer *open(const QList<Photo *> &photos, int index, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    double currentFactor() const;
    void render();

    QList<Photo *> m_photos;
    int m_index = -1;
    QImage m_image;
    double m_zoom = 1;
    bool m_fit = true;
    QScrollArea *m_scroll;
    QLabel *m_picture;
    QLabel *m_caption;
    QLabel *m_position;
    QPushButton *m_previous;
    QPushButton *m_next;
};
