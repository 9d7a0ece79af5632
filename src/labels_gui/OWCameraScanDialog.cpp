/*
 * Shows a camera's picture and reports the codes seen in it. Frames reach frameArrived() from the
 * video sink and are read by OWCodeReader on a pool thread; the future watcher then calls
 * decoded(), which emits codeScanned() for a new code. The watcher allows one reading at a time,
 * and m_lastCode with m_framesWithoutCode keeps a label that stays in view from being reported
 * again and again.
 */
#include "labels_gui/OWCameraScanDialog.h"

#include "labels/OWCodeReader.h"

#include <QCamera>
#include <QCameraDevice>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QtConcurrent>

OWCameraScanDialog::OWCameraScanDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cameraScanDialog"));
    setWindowTitle(tr("Scan with Camera"));
    auto *layout = new QVBoxLayout(this);
    m_cameras = new QComboBox(this);
    m_cameras->setObjectName(QStringLiteral("cameraChoice"));
    m_cameras->setAccessibleName(tr("Camera"));
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    for (const QCameraDevice &device : devices)
        m_cameras->addItem(device.description(), QVariant::fromValue(device));
    m_cameras->setVisible(devices.size() > 1);
    layout->addWidget(m_cameras);
    m_view = new QVideoWidget(this);
    m_view->setMinimumSize(480, 360);
    layout->addWidget(m_view, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("cameraScanStatus"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Done"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    m_session = new QMediaCaptureSession(this);
    m_session->setVideoOutput(m_view);
    connect(m_view->videoSink(), &QVideoSink::videoFrameChanged, this,
            &OWCameraScanDialog::frameArrived);
    connect(&m_watcher, &QFutureWatcher<QStringList>::finished, this, &OWCameraScanDialog::decoded);
    // Connected after the list is filled, so adding the first entry doesn't start a camera;
    // chooseCamera(0) below does that once.
    connect(m_cameras, &QComboBox::currentIndexChanged, this, &OWCameraScanDialog::chooseCamera);
    if (devices.isEmpty())
        setStatus(tr("No camera was found. Connect one, or use Scan Picture… with a photo of "
                     "the label."));
    else
        chooseCamera(0);
}

OWCameraScanDialog::~OWCameraScanDialog()
{
    // Stopped first so that no new frames come in, then the reading still under way is waited for.
    if (m_camera)
        m_camera->stop();
    m_watcher.waitForFinished();
}

bool OWCameraScanDialog::hasCamera() const
{
    return m_cameras->count() > 0;
}

void OWCameraScanDialog::chooseCamera(int index)
{
    if (m_camera) {
        m_camera->stop();
        m_camera->deleteLater();
        m_camera = nullptr;
    }
    // An index without an entry gives a null device, and the dialog is then left without a camera.
    const QCameraDevice device = m_cameras->itemData(index).value<QCameraDevice>();
    if (device.isNull())
        return;
    m_camera = new QCamera(device, this);
    connect(m_camera, &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString &message) {
                setStatus(tr("The camera can’t be used: %1").arg(message));
            });
    m_session->setCamera(m_camera);
    m_camera->start();
    setStatus(tr("Hold a label or a product’s barcode in front of the camera."));
}

void OWCameraScanDialog::frameArrived(const QVideoFrame &frame)
{
    // One frame at a time: the frames that come while one is read are let go.
    if (m_watcher.isRunning() || !frame.isValid())
        return;
    takeFrame(frame.toImage());
}

void OWCameraScanDialog::takeFrame(const QImage &frame)
{
    if (m_watcher.isRunning())
        return;
    // The task holds its own QImage and doesn't touch the dialog.
    m_watcher.setFuture(QtConcurrent::run([frame] { return OWCodeReader::read(frame); }));
}

void OWCameraScanDialog::decoded()
{
    const QStringList codes = m_watcher.result();
    // Counted in pictures read, not in camera frames: ten in a row without a code change nothing,
    // the eleventh forgets the last one.
    if (codes.isEmpty()) {
        // A while without any code in view: the same label may be shown again.
        if (++m_framesWithoutCode > 10)
            m_lastCode.clear();
        return;
    }
    m_framesWithoutCode = 0;
    // The same code stays in view for many frames: it counts once.
    if (codes.first() == m_lastCode)
        return;
    // Only the first code of a picture counts, and it replaces the last one at once: A, B, A is
    // reported three times.
    m_lastCode = codes.first();
    emit codeScanned(m_lastCode);
}

void OWCameraScanDialog::setStatus(const QString &text)
{
    m_status->setText(text);
}
