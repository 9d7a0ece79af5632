#pragma once

#include <QDialog>
#include <QImage>

#include <functional>

class QCamera;
class QImageCapture;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QStackedWidget;
class QVideoWidget;

namespace OWPictureDialogDetail {
class CropView;
}

// Where the user picks or edits a photo: the current picture with a crop the user drags on it,
// quarter turns left and right, a picture file of the user's choice and, when the computer has
// a camera, a snapshot from it. The result is fitted into 512 × 512 pixels.
//
// Run it with exec() (Accepted means the user chose the picture) or open() as a window-modal
// sheet and read outputImage() on accepted().
class OWPictureDialog : public QDialog
{
    Q_OBJECT

public:
    // The folder the file dialog opens in: the Pictures folder, or home when there is none.
    static QString pictureFolder();
    // The largest width and height of outputImage().
    static constexpr int OutputMaxSize = 512;

    explicit OWPictureDialog(QWidget *parent = nullptr);
    ~OWPictureDialog() override;

    // The picture to start from; any crop and rotation are dropped. A null image leaves the
    // dialog empty until the user chooses a file or takes a picture.
    void setInputImage(const QImage &image);
    QImage inputImage() const { return m_input; }

    // The picture with the crop and rotation applied, at full size.
    QImage currentImage() const;
    // currentImage() fitted into OutputMaxSize × OutputMaxSize, aspect kept; a smaller picture
    // is kept at its size. Null when there is no picture.
    QImage outputImage() const;

    // Quarter turns clockwise applied to the picture, 0 to 3.
    int quarterTurns() const { return m_quarterTurns; }
    // The crop, in the coordinates of the turned picture; a null rectangle means "no crop".
    QRect cropRect() const { return m_crop; }
    // Crops to `rect` (turned picture's coordinates), clipped to the picture; a null or empty
    // rectangle removes the crop.
    void setCropRect(const QRect &rect);

    // Where the preview draws the turned picture, in the preview's own coordinates.
    QRectF previewPictureRect() const;

    // Whether a camera was found when the dialog was made (and so "Take Picture" is offered).
    bool hasCamera() const { return m_takePictureButton != nullptr; }

    // `image` scaled down, aspect kept, to fit within maxSize × maxSize.
    static QImage fittedImage(const QImage &image, int maxSize = OutputMaxSize);

    // Runs the dialog on `input`, application-modal. Answers the output image when the user
    // pressed OK (and sets *accepted to true), otherwise a null image (*accepted false).
    static QImage takePicture(QWidget *parent, const QImage &input, bool *accepted = nullptr);

public slots:
    // Asks for a picture file and, when it can be read, starts over from it.
    void chooseFile();
    void rotateLeft();
    void rotateRight();
    // Drops the crop and rotation: back to the picture as it was given, chosen or taken.
    void reset();

protected:
    void done(int result) override;

private:
    void startCamera();
    void capture();
    void stopCamera();
    void pictureCaptured(const QImage &image);
    void cameraFailed(const QString &message);
    // Starts over from `picture` (given, chosen or taken).
    void setSourcePicture(const QImage &picture);
    void turn(int quarterTurns);
    void refresh();

    QImage m_input;
    QImage m_source; // the picture the edits apply to
    QImage m_turned; // m_source after the quarter turns
    int m_quarterTurns = 0;
    QRect m_crop;

    QStackedWidget *m_stack = nullptr;
    OWPictureDialogDetail::CropView *m_preview = nullptr;
    QLabel *m_hintLabel = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QPushButton *m_rotateLeftButton = nullptr;
    QPushButton *m_rotateRightButton = nullptr;
    QPushButton *m_resetButton = nullptr;
    QPushButton *m_chooseFileButton = nullptr;
    QPushButton *m_takePictureButton = nullptr; // only with a camera
    QPushButton *m_okButton = nullptr;

    // The camera, while its page is showing.
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QImageCapture *m_imageCapture = nullptr;
    QVideoWidget *m_videoWidget = nullptr;
    QPushButton *m_captureButton = nullptr;
};
