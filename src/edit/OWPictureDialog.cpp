/*
 * Shows a picture that can be chosen from a file or taken with a camera, turned in quarter turns
 * and cropped. The dialog keeps the picture as it came (m_source), the turned one (m_turned) and
 * the crop in pixels of the turned one; the crop is cut out when a result is asked for. Crops
 * drawn by the user come from the view through cropEdited, while crops set by the dialog go to the
 * view through setCrop(), which does not call back, so the two cannot chase each other. State
 * changes end in refresh(), which derives the buttons and the size text. The camera objects are
 * made at the first startCamera() and reused, and stopCamera() leads back to the preview.
 */
#include "edit/OWPictureDialog.h"

#include "widgets/OWAlerts.h"
#include "widgets/OWFileDialogs.h"

#include <QApplication>
#include <QCamera>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QImageReader>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <QtMath>

#include <algorithm>

namespace OWPictureDialogDetail {

// The picture with its crop. The user drags across the picture to draw a new crop, drags the
// crop to move it, and clicks outside it to remove it.
class CropView : public QWidget
{
public:
    explicit CropView(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("picturePreview"));
        setMinimumSize(360, 280);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMouseTracking(true); // for the cursor
        // The class has no Q_OBJECT, so its texts use the translation context of the dialog.
        setAccessibleName(OWPictureDialog::tr("Picture"));
    }

    // Called with the new crop (null for none) while the user drags.
    std::function<void(const QRect &)> cropEdited;

    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        // paintEvent() compares just the size of the scaled copy, so a new picture of the same
        // size would otherwise be painted as the old one.
        m_scaled = QPixmap();
        update();
    }

    // For crops that come from the dialog; it does not call cropEdited, unlike edit().
    void setCrop(const QRect &crop)
    {
        m_crop = crop;
        update();
    }

    // Where the picture is drawn: fitted into the view, inside a margin, centred.
    QRectF pictureRect() const
    {
        if (m_picture.isNull())
            return {};
        const QRectF area = QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
        // The smaller ratio wins, so the whole picture fits. In a view of 424 × 324 the area is
        // 400 × 300; a picture of 1600 × 800 gets the scale 0.25 and is drawn 400 × 200 at (12,
        // 62). Small pictures are enlarged the same way.
        const qreal scale =
            std::min(area.width() / m_picture.width(), area.height() / m_picture.height());
        const QSizeF size(m_picture.width() * scale, m_picture.height() * scale);
        return QRectF(
            QPointF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2),
            size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2b, 0x2b, 0x2e));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

        if (m_picture.isNull()) {
            painter.setPen(QColor(0xb0, 0xb0, 0xb4));
            painter.drawText(rect().adjusted(Margin, Margin, -Margin, -Margin),
                             Qt::AlignCenter | Qt::TextWordWrap,
                             OWPictureDialog::tr("No picture yet.\nChoose a file to start."));
            return;
        }

        const QRectF target = pictureRect();
        const qreal ratio = devicePixelRatioF();
        // The cached copy is made in device pixels to stay sharp on dense screens: at a ratio of
        // 2, a target of 400 × 200 needs 800 × 400. A very thin picture could round to zero, hence
        // the minimum of one pixel.
        const QSize pixels = (target.size() * ratio).toSize().expandedTo(QSize(1, 1));
        if (m_scaled.size() != pixels) {
            m_scaled = QPixmap::fromImage(
                m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        painter.drawPixmap(target, m_scaled, QRectF(m_scaled.rect()));

        if (m_crop.isNull())
            return;
        const QRectF crop = toView(m_crop);
        QPainterPath outside;
        outside.addRect(target);
        outside.addRect(crop);
        // The crop lies inside both rectangles, and with the odd-even rule an area covered twice
        // is not filled; so just the part around the crop is darkened.
        outside.setFillRule(Qt::OddEvenFill);
        painter.fillPath(outside, QColor(0, 0, 0, 150));

        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        // A wide dark line under a thin white one keeps the frame visible on light and dark
        // pictures alike.
        painter.setPen(QPen(QColor(0, 0, 0, 120), 3));
        painter.drawRect(crop);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(crop);
        // Thirds, as a guide for framing.
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
        for (int i = 1; i < 3; ++i) {
            const qreal x = crop.left() + crop.width() * i / 3;
            const qreal y = crop.top() + crop.height() * i / 3;
            painter.drawLine(QPointF(x, crop.top()), QPointF(x, crop.bottom()));
            painter.drawLine(QPointF(crop.left(), y), QPointF(crop.right(), y));
        }
        // Corner marks.
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
        // Marks are at most half a side long, so those of a small crop do not run into each other:
        // a crop drawn 10 wide gets arms of 5.
        const qreal arm = std::min({12.0, crop.width() / 2, crop.height() / 2});
        const QPointF corners[] = {crop.topLeft(), crop.topRight(), crop.bottomLeft(),
                                   crop.bottomRight()};
        for (const QPointF &corner : corners) {
            // The arms point inwards, to the right and down from the left and top edges and the
            // other way from the opposite ones.
            const qreal dx = corner.x() == crop.left() ? arm : -arm;
            const qreal dy = corner.y() == crop.top() ? arm : -arm;
            painter.drawLine(corner, corner + QPointF(dx, 0));
            painter.drawLine(corner, corner + QPointF(0, dy));
        }
    }

    // A press inside the crop starts moving it, and one elsewhere on the picture starts a new
    // crop. The present crop stays until the pointer has really been dragged, since the press may
    // turn out to be a click.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || m_picture.isNull() ||
            !pictureRect().contains(event->position())) {
            QWidget::mousePressEvent(event);
            return;
        }
        m_pressPosition = event->position();
        m_anchor = toPicture(event->position());
        if (!m_crop.isNull() && toView(m_crop).contains(event->position())) {
            m_drag = Drag::Move;
            m_moveStart = m_crop;
        } else {
            m_drag = Drag::New;
        }
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_drag == Drag::None) {
            updateCursor(event->position());
            return;
        }
        const QPointF here = toPicture(event->position());
        if (m_drag == Drag::Move) {
            // The offset is applied to the crop as it was at the press, not to its last position.
            // Rounding therefore does not add up, and a crop held at an edge follows the pointer
            // again when it comes back.
            QRect moved = m_moveStart.translated((here - m_anchor).toPoint());
            // Keeps the full size inside the picture: a crop 40 wide in a picture 100 wide can
            // have its left side from 0 to 60.
            moved.moveLeft(std::clamp(moved.left(), 0, m_picture.width() - moved.width()));
            moved.moveTop(std::clamp(moved.top(), 0, m_picture.height() - moved.height()));
            edit(moved);
        } else if (dragged(event->position())) {
            const QRectF span = QRectF(m_anchor, here).normalized();
            // Pixels that are touched in part belong to the crop. QRect includes its last pixel,
            // hence the -1: from 10.3 to 20.6 gives columns 10 to 20, which is 11 pixels.
            const QRect crop(QPoint(qFloor(span.left()), qFloor(span.top())),
                             QPoint(qCeil(span.right()) - 1, qCeil(span.bottom()) - 1));
            edit(crop.intersected(m_picture.rect()));
        }
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_drag == Drag::None || event->button() != Qt::LeftButton) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        // A finished move needs no work here, because mouseMoveEvent() has already reported each
        // new position.
        if (m_drag == Drag::New && !dragged(event->position()))
            edit(QRect()); // a click outside the crop removes it
        m_drag = Drag::None;
        updateCursor(event->position());
        event->accept();
    }

    // The crop needs no adjusting, since it is stored in picture pixels and mapped to the view
    // when it is painted.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_scaled = QPixmap();
    }

private:
    // None while the pointer merely hovers, New while a crop is being drawn, Move while the
    // existing one is being shifted.
    enum class Drag
    {
        None,
        New,
        Move
    };
    static constexpr int Margin = 12;

    bool dragged(const QPointF &position) const
    {
        // Measured from the press to the given position, in view pixels, so the threshold feels
        // the same at any zoom. A drag that ends close to where it began therefore counts as a
        // click.
        return (position - m_pressPosition).manhattanLength() >= QApplication::startDragDistance();
    }

    // The way for crops made with the mouse: repaints and tells the dialog, but just when the crop
    // really differs, since mouse moves often yield the same pixels.
    void edit(const QRect &crop)
    {
        // A sliver narrower than a pixel is no crop.
        const QRect kept = crop.width() < 1 || crop.height() < 1 ? QRect() : crop;
        if (kept == m_crop)
            return;
        m_crop = kept;
        update();
        if (cropEdited)
            cropEdited(m_crop);
    }

    void updateCursor(const QPointF &position)
    {
        // The crop is tested first because it lies within the picture, where the second test would
        // match too.
        if (!m_crop.isNull() && toView(m_crop).contains(position))
            setCursor(Qt::SizeAllCursor);
        else if (pictureRect().contains(position))
            setCursor(Qt::CrossCursor);
        else
            unsetCursor();
    }

    // View pixels for one picture pixel, the same in both directions because the proportions are
    // kept. Needs a picture, as it divides by the width; callers check for a picture or a crop
    // first.
    qreal scale() const { return pictureRect().width() / m_picture.width(); }

    // A view position as a point of the picture, clamped to the picture.
    QPointF toPicture(const QPointF &position) const
    {
        const QRectF target = pictureRect();
        const QPointF point = (position - target.topLeft()) / scale();
        // The limits are edges, not pixel indexes: in a picture 100 wide, x may reach 100, which
        // mouseMoveEvent() turns into last column 99.
        return {std::clamp(point.x(), 0.0, qreal(m_picture.width())),
                std::clamp(point.y(), 0.0, qreal(m_picture.height()))};
    }

    QRectF toView(const QRect &pictureArea) const
    {
        const QRectF target = pictureRect();
        const qreal s = scale();
        // Uses width and height instead of right() and bottom(), which name the last pixel and
        // would make the frame one picture pixel too small.
        return {target.left() + pictureArea.x() * s, target.top() + pictureArea.y() * s,
                pictureArea.width() * s, pictureArea.height() * s};
    }

    QImage m_picture;
    // Copy of the picture at its painted size in device pixels; a null pixmap makes the next paint
    // build it anew.
    QPixmap m_scaled;
    // In picture pixels; null when the whole picture is kept.
    QRect m_crop;
    Drag m_drag = Drag::None;
    QPointF m_pressPosition;
    QPointF m_anchor; // in picture coordinates
    // The crop at the time of the press, from which a move is worked out.
    QRect m_moveStart;
};

} // namespace OWPictureDialogDetail

using OWPictureDialogDetail::CropView;

namespace {

QPushButton *makeButton(const QString &text, const QString &objectName, const QString &iconName,
                        QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false); // Return stays with OK
    const QIcon icon = QIcon::fromTheme(iconName);
    // Themes may lack the icon, and the button then shows just its text.
    if (!icon.isNull())
        button->setIcon(icon);
    return button;
}

// `rect` of a picture `size` big, after a quarter turn clockwise (or anticlockwise).
QRect turnedRect(const QRect &rect, const QSize &size, bool clockwise)
{
    // Row y becomes column height - 1 - y, so the old bottom edge gives the new left one. In a
    // picture of 100 × 60, the area at (10, 5) sized 20 × 10 has its bottom row at 14 and moves to
    // (45, 10), sized 10 × 20.
    if (clockwise)
        return {size.height() - rect.bottom() - 1, rect.left(), rect.height(), rect.width()};
    // Here column x becomes row width - 1 - x, so the old right edge gives the new top one. The
    // same area has its last column at 29 and moves to (5, 70), sized 10 × 20.
    return {rect.top(), size.width() - rect.right() - 1, rect.height(), rect.width()};
}

// Built from the formats the installed Qt image plugins can read, so the choice of files matches
// what QImageReader can open here. The two filters are joined with “;;”, as Qt file dialogs
// expect.
QString pictureFileFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return OWPictureDialog::tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' '))) +
           QStringLiteral(";;") + OWPictureDialog::tr("All Files (*)");
}

} // namespace

OWPictureDialog::OWPictureDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pictureDialog"));
    setWindowTitle(tr("Edit Picture"));

    m_stack = new QStackedWidget(this);
    m_preview = new CropView(m_stack);
    // The view already shows this crop, so the dialog just stores it and does not pass it back.
    m_preview->cropEdited = [this](const QRect &crop) {
        m_crop = crop;
        refresh();
    };
    // Has to be added first: the preview is page 0, and refresh() and stopCamera() take any other
    // page for the camera.
    m_stack->addWidget(m_preview);

    m_rotateLeftButton = makeButton(tr("Rotate &Left"), QStringLiteral("rotateLeftButton"),
                                    QStringLiteral("object-rotate-left"), this);
    m_rotateRightButton = makeButton(tr("Rotate &Right"), QStringLiteral("rotateRightButton"),
                                     QStringLiteral("object-rotate-right"), this);
    m_resetButton =
        makeButton(tr("R&eset"), QStringLiteral("resetButton"), QStringLiteral("edit-undo"), this);
    m_resetButton->setToolTip(tr("Undo the crop and the rotation"));
    m_chooseFileButton = makeButton(tr("Choose &File…"), QStringLiteral("chooseFileButton"),
                                    QStringLiteral("document-open"), this);
    connect(m_rotateLeftButton, &QPushButton::clicked, this, &OWPictureDialog::rotateLeft);
    connect(m_rotateRightButton, &QPushButton::clicked, this, &OWPictureDialog::rotateRight);
    connect(m_resetButton, &QPushButton::clicked, this, &OWPictureDialog::reset);
    connect(m_chooseFileButton, &QPushButton::clicked, this, &OWPictureDialog::chooseFile);

    auto *tools = new QHBoxLayout;
    tools->addWidget(m_rotateLeftButton);
    tools->addWidget(m_rotateRightButton);
    tools->addWidget(m_resetButton);
    tools->addStretch(1);
    tools->addWidget(m_chooseFileButton);

    // The camera is offered only when there is one; its page is made here, the camera itself
    // only when the user asks for it.
    if (!QMediaDevices::videoInputs().isEmpty()) {
        m_takePictureButton = makeButton(tr("Take &Picture"), QStringLiteral("takePictureButton"),
                                         QStringLiteral("camera-photo"), this);
        connect(m_takePictureButton, &QPushButton::clicked, this, &OWPictureDialog::startCamera);
        tools->addWidget(m_takePictureButton);

        auto *cameraPage = new QWidget(m_stack);
        m_videoWidget = new QVideoWidget(cameraPage); // shown as the camera sees it, unmirrored
        m_videoWidget->setMinimumSize(360, 240);
        m_captureButton =
            makeButton(tr("&Capture"), QStringLiteral("captureButton"), QString(), cameraPage);
        QPushButton *backButton =
            makeButton(tr("&Back"), QStringLiteral("cameraBackButton"), QString(), cameraPage);
        connect(m_captureButton, &QPushButton::clicked, this, &OWPictureDialog::capture);
        connect(backButton, &QPushButton::clicked, this, &OWPictureDialog::stopCamera);
        auto *cameraButtons = new QHBoxLayout;
        cameraButtons->addStretch(1);
        cameraButtons->addWidget(backButton);
        cameraButtons->addWidget(m_captureButton);
        auto *cameraLayout = new QVBoxLayout(cameraPage);
        cameraLayout->setContentsMargins(0, 0, 0, 0);
        cameraLayout->addWidget(m_videoWidget, 1);
        cameraLayout->addLayout(cameraButtons);
        // Becomes page 1, the index that startCamera() switches to.
        m_stack->addWidget(cameraPage);
    }

    m_hintLabel = new QLabel(tr("Drag across the picture to crop it; click outside the crop "
                                "to remove it."),
                             this);
    m_hintLabel->setWordWrap(true);
    m_sizeLabel = new QLabel(this);
    m_sizeLabel->setObjectName(QStringLiteral("pictureSizeLabel"));
    m_sizeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *label : {m_hintLabel, m_sizeLabel}) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 0.9);
        label->setFont(font);
        label->setForegroundRole(QPalette::PlaceholderText);
    }
    // The row keeps its height when the hint hides, so the dialog does not jump.
    m_sizeLabel->setMinimumHeight(m_sizeLabel->fontMetrics().height());
    auto *notes = new QHBoxLayout;
    notes->addWidget(m_hintLabel, 1);
    notes->addWidget(m_sizeLabel);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_okButton = buttons->button(QDialogButtonBox::Ok);
    m_okButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_stack, 1);
    layout->addLayout(tools);
    layout->addLayout(notes);
    layout->addSpacing(4);
    layout->addWidget(buttons);

    resize(520, 500);
    // Needs the widgets above to exist, since it uses most of them without checking; it sets the
    // buttons for a dialog that has no picture yet.
    refresh();
}

// done() stops the camera when the dialog is closed; this covers a dialog destroyed without being
// closed.
OWPictureDialog::~OWPictureDialog()
{
    if (m_camera)
        m_camera->stop();
}

void OWPictureDialog::setInputImage(const QImage &image)
{
    m_input = image;
    setSourcePicture(image);
}

// The result at full resolution, with turns and crop applied; null when there is no picture.
QImage OWPictureDialog::currentImage() const
{
    return m_crop.isNull() ? m_turned : m_turned.copy(m_crop);
}

QImage OWPictureDialog::outputImage() const
{
    return fittedImage(currentImage());
}

void OWPictureDialog::setCropRect(const QRect &rect)
{
    // A rectangle reaching beyond the picture is cut to it: (80, 40) sized 50 × 50 in a picture of
    // 100 × 60 becomes 20 × 20. An empty result or the whole picture is stored as no crop, so that
    // Reset does not offer to undo nothing.
    const QRect clipped = rect.normalized().intersected(m_turned.rect());
    m_crop = clipped.isEmpty() || clipped == m_turned.rect() ? QRect() : clipped;
    m_preview->setCrop(m_crop);
    refresh();
}

QRectF OWPictureDialog::previewPictureRect() const
{
    return m_preview->pictureRect();
}

// Shrinks but does not enlarge. With a limit of 1000, a picture of 4000 × 2000 becomes 1000 × 500
// and one of 800 × 600 is returned as it is.
QImage OWPictureDialog::fittedImage(const QImage &image, int maxSize)
{
    if (image.width() <= maxSize && image.height() <= maxSize)
        return image;
    return image.scaled(maxSize, maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Runs the dialog modally and returns the fitted result. OK can be pressed without a picture,
// which also gives a null image, so a caller has to look at `accepted` to tell that from a
// cancelled dialog.
QImage OWPictureDialog::takePicture(QWidget *parent, const QImage &input, bool *accepted)
{
    OWPictureDialog dialog(parent);
    dialog.setInputImage(input);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (accepted)
        *accepted = ok;
    return ok ? dialog.outputImage() : QImage();
}

void OWPictureDialog::chooseFile()
{
    const QString path =
        OWFileDialogs::ask(this, {.mode = OWFileRequest::Open,
                                  .title = tr("Choose a Picture"),
                                  .suggestedPath = pictureFolder(),
                                  .filters = {pictureFileFilter()},
                                  .objectName = QStringLiteral("pictureFileDialog")})
            .path;
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    reader.setAutoTransform(true); // honour the camera's orientation tag
    const QImage picture = reader.read();
    // A file that cannot be read leaves the present picture with its turns and crop untouched.
    if (picture.isNull()) {
        OWAlertRequest request;
        request.message =
            tr("The file “%1” could not be opened as a picture.").arg(QFileInfo(path).fileName());
        request.informativeText = reader.errorString();
        request.buttons = {tr("OK")};
        request.critical = true;
        OWAlerts::current().runAlert(request);
        return;
    }
    setSourcePicture(picture);
}

QString OWPictureDialog::pictureFolder()
{
    // A folder that does not exist would be typed into the file name box instead; then the
    // dialog starts at home.
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

void OWPictureDialog::rotateLeft()
{
    turn(-1);
}

void OWPictureDialog::rotateRight()
{
    turn(1);
}

void OWPictureDialog::reset()
{
    // m_source is the picture loaded last, so after a file or a camera picture this returns to
    // that one, not to the image first given to the dialog.
    setSourcePicture(m_source);
}

// Just the sign of quarterTurns counts; a call makes one quarter turn.
void OWPictureDialog::turn(int quarterTurns)
{
    if (m_turned.isNull())
        return;
    const bool clockwise = quarterTurns > 0;
    // Has to happen before m_turned is replaced, because turnedRect() needs the size from before
    // the turn.
    if (!m_crop.isNull())
        m_crop = turnedRect(m_crop, m_turned.size(), clockwise);
    // Quarter turns merely rearrange pixels, so turning the turned picture again and again loses
    // no quality.
    m_turned = m_turned.transformed(QTransform().rotate(clockwise ? 90 : -90));
    // Counts clockwise from 0 to 3. A turn to the left adds 3 instead of taking away 1, which
    // keeps the count from going negative: 0 becomes 3. Four turns the same way give 0 again, and
    // the picture counts as unturned.
    m_quarterTurns = (m_quarterTurns + (clockwise ? 1 : 3)) % 4;
    m_preview->setPicture(m_turned);
    m_preview->setCrop(m_crop);
    refresh();
}

// The way in for any new picture, and for Reset: turns and crop are cleared, as they belong to the
// former picture. A null image is allowed and empties the preview.
void OWPictureDialog::setSourcePicture(const QImage &picture)
{
    m_source = picture;
    m_turned = picture;
    m_quarterTurns = 0;
    m_crop = QRect();
    m_preview->setPicture(m_turned);
    m_preview->setCrop(m_crop);
    refresh();
}

// Works everything out from the present state, so it can be called at any time and in any order
// with other changes.
void OWPictureDialog::refresh()
{
    const bool cameraShowing = m_stack->currentIndex() != 0;
    const bool hasPicture = !m_turned.isNull();
    const bool edited = m_quarterTurns != 0 || !m_crop.isNull();
    m_rotateLeftButton->setEnabled(hasPicture && !cameraShowing);
    m_rotateRightButton->setEnabled(hasPicture && !cameraShowing);
    m_resetButton->setEnabled(edited && !cameraShowing);
    m_chooseFileButton->setEnabled(!cameraShowing);
    if (m_takePictureButton)
        m_takePictureButton->setEnabled(!cameraShowing);
    // While the camera shows, the dialog cannot be accepted, since the picture behind that page is
    // not the one in view.
    m_okButton->setEnabled(!cameraShowing);
    m_hintLabel->setVisible(hasPicture && !cameraShowing);

    if (!hasPicture) {
        m_sizeLabel->clear();
        return;
    }
    // Shows the size after cropping and fitting, which is what outputImage() delivers, and not the
    // size of the loaded picture.
    const QSize kept = fittedImage(currentImage()).size();
    m_sizeLabel->setText(tr("%1 × %2 pixels").arg(kept.width()).arg(kept.height()));
}

void OWPictureDialog::startCamera()
{
    // Made once and reused at later starts; making the connections again would handle a captured
    // picture twice.
    if (!m_camera) {
        m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
        m_session = new QMediaCaptureSession(this);
        m_imageCapture = new QImageCapture(this);
        m_session->setCamera(m_camera);
        m_session->setImageCapture(m_imageCapture);
        m_session->setVideoOutput(m_videoWidget);
        connect(m_imageCapture, &QImageCapture::imageCaptured, this,
                [this](int, const QImage &image) { pictureCaptured(image); });
        connect(
            m_imageCapture, &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString &message) { cameraFailed(message); });
        connect(m_imageCapture, &QImageCapture::readyForCaptureChanged, m_captureButton,
                &QPushButton::setEnabled);
        connect(m_camera, &QCamera::errorOccurred, this,
                [this](QCamera::Error error, const QString &message) {
                    if (error != QCamera::NoError)
                        cameraFailed(message);
                });
    }
    m_stack->setCurrentIndex(1);
    // The signal connected above tells of changes only, so the state at this moment has to be read
    // directly.
    m_captureButton->setEnabled(m_imageCapture->isReadyForCapture());
    m_captureButton->setDefault(true);
    m_captureButton->setFocus();
    refresh();
    // Comes last, so that an error raised while starting finds the camera page in view and
    // cameraFailed() can lead back from it.
    m_camera->start();
}

// Returns before there is a picture: it arrives through imageCaptured, or a failure through
// errorOccurred.
void OWPictureDialog::capture()
{
    if (m_imageCapture && m_imageCapture->isReadyForCapture())
        m_imageCapture->capture();
}

// May be called when no camera is running, as done() does. With the preview already in view it
// returns early, so that the focus and the default button stay as they are.
void OWPictureDialog::stopCamera()
{
    if (m_camera)
        m_camera->stop();
    if (m_stack->currentIndex() == 0)
        return;
    m_stack->setCurrentIndex(0);
    // startCamera() gave the default to the capture button, so Return has to be handed back to OK.
    m_okButton->setDefault(true);
    refresh();
    if (m_takePictureButton)
        m_takePictureButton->setFocus();
}

void OWPictureDialog::pictureCaptured(const QImage &image)
{
    // The preview comes back first, also for a null image, which leaves the former picture in
    // place.
    stopCamera();
    if (!image.isNull())
        setSourcePicture(image);
}

void OWPictureDialog::cameraFailed(const QString &message)
{
    // Leaves the camera page before the alert, so the user returns to a usable preview when it is
    // dismissed.
    stopCamera();
    OWAlertRequest request;
    request.message = tr("The camera could not take a picture.");
    request.informativeText = message;
    request.buttons = {tr("OK")};
    request.critical = true;
    OWAlerts::current().runAlert(request);
}

// Accepting, cancelling and closing the window all come through here, so the camera is switched
// off even if the dialog object lives on.
void OWPictureDialog::done(int result)
{
    stopCamera();
    QDialog::done(result);
}
