/*
 * Shows one photo of a list at a time in a scrolling dialog and manages its zoom. showPhoto loads
 * the image and turns fitting on, setZoom and fitToWindow choose between a fixed and a fitted
 * factor, and all three end in render, which asks currentFactor for the factor and puts the scaled
 * picture into m_picture. While m_fit is set, the factor depends on the viewport's size, so
 * eventFilter renders again when that changes. The Photo objects are borrowed and have to stay
 * alive while the viewer can show them.
 */
#include "widgets/OWPhotoViewer.h"

#include "model/Item.h"
#include "model/OWPhotoFiles.h"
#include "model/Photo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {
// Both setZoom and currentFactor clamp to these limits, which are multiples of actual size: 2 % to
// 800 %.
constexpr double kMinimumZoom = 0.02;
constexpr double kMaximumZoom = 8;
} // namespace

OWPhotoViewer::OWPhotoViewer(const QList<Photo *> &photos, int index, QWidget *parent)
    : QDialog(parent), m_photos(photos), m_scroll(new QScrollArea(this)),
      m_picture(new QLabel(m_scroll)), m_caption(new QLabel(this)), m_position(new QLabel(this)),
      m_previous(new QPushButton(tr("◀ &Previous"), this)),
      m_next(new QPushButton(tr("&Next ▶"), this))
{
    setObjectName(QStringLiteral("photoViewer"));
    m_scroll->setObjectName(QStringLiteral("photoViewerScroll"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_picture);
    // A scroll area with the focus would use the arrow and page keys for scrolling, and
    // keyPressEvent could not turn them into a change of photo.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The viewport receives the wheel events and has the size that fitting needs, so the filter
    // sits there and not on the scroll area itself.
    m_scroll->viewport()->installEventFilter(this);
    m_picture->setObjectName(QStringLiteral("photoViewerPicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_caption->setObjectName(QStringLiteral("photoViewerCaption"));
    m_caption->setWordWrap(true);
    m_caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_position->setObjectName(QStringLiteral("photoViewerPosition"));
    m_previous->setObjectName(QStringLiteral("previousPhotoButton"));
    m_next->setObjectName(QStringLiteral("nextPhotoButton"));
    auto *zoomOutButton = new QPushButton(tr("Zoom &Out"), this);
    auto *zoomInButton = new QPushButton(tr("Zoom &In"), this);
    auto *actual = new QPushButton(tr("&Actual Size"), this);
    auto *fit = new QPushButton(tr("&Fit"), this);
    auto *close = new QPushButton(tr("Close"), this);
    zoomInButton->setObjectName(QStringLiteral("zoomInButton"));
    zoomOutButton->setObjectName(QStringLiteral("zoomOutButton"));
    actual->setObjectName(QStringLiteral("actualSizeButton"));
    fit->setObjectName(QStringLiteral("fitButton"));
    // Push buttons in a dialog are auto-default, so without this the Enter key could click one of
    // them.
    for (QPushButton *button :
         {m_previous, m_next, zoomOutButton, zoomInButton, actual, fit, close})
        button->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    auto *info = new QHBoxLayout;
    info->addWidget(m_caption, 1);
    info->addWidget(m_position);
    layout->addLayout(info);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addStretch();
    buttons->addWidget(zoomOutButton);
    buttons->addWidget(zoomInButton);
    buttons->addWidget(actual);
    buttons->addWidget(fit);
    buttons->addSpacing(12);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(m_previous, &QPushButton::clicked, this, &OWPhotoViewer::showPrevious);
    connect(m_next, &QPushButton::clicked, this, &OWPhotoViewer::showNext);
    connect(zoomInButton, &QPushButton::clicked, this, &OWPhotoViewer::zoomIn);
    connect(zoomOutButton, &QPushButton::clicked, this, &OWPhotoViewer::zoomOut);
    connect(actual, &QPushButton::clicked, this, [this] { setZoom(1); });
    connect(fit, &QPushButton::clicked, this, &OWPhotoViewer::fitToWindow);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Takes any callable as the slot. Each QShortcut is a child of the dialog and is deleted with
    // it.
    const auto shortcut = [this](const QKeySequence &keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::ZoomIn, [this] { zoomIn(); });
    // On many keyboards plus is Shift and the equals key, so this lets Ctrl with that key zoom in
    // without Shift.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomIn(); });
    shortcut(QKeySequence::ZoomOut, [this] { zoomOut(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { fitToWindow(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { setZoom(1); });

    if (const QScreen *screen = parent ? parent->screen() : QApplication::primaryScreen())
        resize(screen->availableSize() * 0.8);
    // Comes last because it fills the labels, buttons and picture made above. An index outside the
    // list leaves the picture empty and m_index at -1.
    showPhoto(index);
}

OWPhotoViewer *OWPhotoViewer::open(const QList<Photo *> &photos, int index, QWidget *parent)
{
    auto *viewer = new OWPhotoViewer(photos, index, parent);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowModality(Qt::WindowModal);
    viewer->show();
    return viewer;
}

// An index outside the list changes nothing. The keys depend on this, since they call showPrevious
// and showNext without looking at whether the buttons are enabled: Left on the first photo asks
// for -1 and is ignored.
void OWPhotoViewer::showPhoto(int index)
{
    if (m_photos.isEmpty() || index < 0 || index >= m_photos.size())
        return;
    m_index = index;
    const Photo *photo = m_photos[index];
    m_image = OWPhotoFiles::fullImage(photo);
    const Item *item = photo->forItem();
    const QString name = item ? item->name() : QString();
    setWindowTitle(name.isEmpty() ? tr("Photo") : tr("Photo of %1").arg(name));
    m_caption->setText(photo->caption());
    m_position->setText(tr("%1 of %2").arg(index + 1).arg(m_photos.size()));
    m_previous->setEnabled(index > 0);
    m_next->setEnabled(index + 1 < m_photos.size());
    // Each photo starts fitted, whatever zoom the one before it had.
    m_fit = true;
    render();
}

double OWPhotoViewer::currentFactor() const
{
    // A null image has no width or height to divide by, so the stored zoom is the answer then, as
    // it is when not fitting.
    if (!m_fit || m_image.isNull())
        return m_zoom;
    // The 4 pixels taken off each way leave the fitted picture a little smaller than the viewport,
    // so that it normally needs no scroll bars. In a viewport of 1004 by 604, a photo of 4000 by
    // 3000 gets the smaller of 0.25 and 0.2, so 0.2.
    const QSize room = m_scroll->viewport()->size() - QSize(4, 4);
    const double factor =
        std::min(double(room.width()) / m_image.width(), double(room.height()) / m_image.height());
    // Fitting never enlarges a small photo.
    return std::clamp(std::min(factor, 1.0), kMinimumZoom, kMaximumZoom);
}

void OWPhotoViewer::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, kMinimumZoom, kMaximumZoom);
    // A chosen zoom ends fitting, so later resizes of the window leave it alone.
    m_fit = false;
    render();
}

void OWPhotoViewer::fitToWindow()
{
    m_fit = true;
    render();
}

void OWPhotoViewer::render()
{
    if (m_image.isNull()) {
        m_picture->setPixmap({});
        m_picture->setText(tr("This photo cannot be shown."));
        // The label keeps the size of the last picture otherwise, which may be too small for the
        // message.
        m_picture->adjustSize();
        return;
    }
    const double factor = currentFactor();
    // Stored so that zoom() reports the factor on screen while fitting too. Zooming in from a
    // fitted 0.2 gives 0.25.
    m_zoom = factor;
    // At least one pixel must remain each way, or scaling would give a null image: a strip of 2000
    // by 10 at 0.02 rounds to 40 by 0 and becomes 40 by 1.
    const QSize size = (QSizeF(m_image.size()) * factor).toSize().expandedTo({1, 1});
    // Scaling starts from the full image each time, so repeated zooming does not add up losses. At
    // factor 1 the pixels are used as they are.
    m_picture->setPixmap(QPixmap::fromImage(
        factor == 1 ? m_image
                    : m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // The scroll area does not resize its widget by default, so the label needs the picture's size
    // for the scroll bars to cover all of it.
    m_picture->resize(size);
}

void OWPhotoViewer::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        showPrevious();
        return;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        showNext();
        return;
    case Qt::Key_Home:
        showPhoto(0);
        return;
    case Qt::Key_End:
        showPhoto(int(m_photos.size()) - 1);
        return;
    default:
        // The remaining keys go to QDialog, which closes the window on Escape.
        QDialog::keyPressEvent(event);
    }
}

bool OWPhotoViewer::eventFilter(QObject *watched, QEvent *event)
{
    // Fitting follows the room the picture has, which the layout gives only once it is shown.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fit)
        render();
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0)
                zoomIn();
            else if (wheel->angleDelta().y() < 0)
                zoomOut();
            // Consuming the event keeps the picture from scrolling while it zooms. Only the
            // direction counts: each event is one step of 1.25, however far the wheel turned.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
