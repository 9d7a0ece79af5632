#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QStringList>

class QCamera;
class QComboBox;
class QLabel;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;
class QVideoWidget;

// "Scan with Camera…": shows a camera's picture and reads the codes held up to it, one frame
// at a time on a worker thread so that the window stays responsive. With several cameras, a
// menu chooses. A code read is announced once until another code has been seen.
class OWCameraScanDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OWCameraScanDialog(QWidget *parent);
    ~OWCameraScanDialog() override;

    bool hasCamera() const;
    // Reads `frame` as the camera's next picture would be (tests give frames this way).
    void takeFrame(const QImage &frame);
    // Shows what became of the last code, under the picture.
    void setStatus(const QString &text);

signals:
    void codeScanned(const QString &text);

private:
    void chooseCamera(int index);
    void frameArrived(const QVideoFrame &frame);
    void decoded();

    QComboBox *m_cameras = nullptr;
    QVideoWidget *m_view = nullptr;
    QLabel *m_status = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QCamera *m_camera = nullptr;
    QFutureWatcher<QStringList> m_watcher;
    QString m_lastCode;
    int m_framesWithoutCode = 0;
};
