/*
 * Shows a picture and lets the user replace it from the clipboard, a drop or the delegate's menu.
 * Paste and drop both turn MIME data into an image with imageFromMimeData() and end in
 * takeUserImage(), which stores it and emits imageChanged(); setImage() alone stays silent.
 * Clicks, context-menu requests and the keyboard get their menu through menuForEvent(). Keys are
 * offered to the delegate first, once as a shortcut override and again as a press. Painting draws
 * from two caches, the scaled pixmap and the badge, which are rebuilt when the size or pixel ratio
 * they were made for no longer fits.
 */
#include "edit/CBEditableImageView.h"

#include "edit/CBEditableImageViewDelegate.h"
#include "model/OWImageLibrary.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace {

// The room between the frame and the picture, which the focus ring uses.
constexpr int Padding = 4;

// Judges by the suffix alone, without opening the file, which keeps it cheap enough for repeated
// drag moves: "photo.JPG" is looked up as "jpg". A misnamed file can pass here and still fail to
// decode later.
bool isReadableImageFile(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    const QByteArray suffix = QFileInfo(url.toLocalFile()).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

// The MIME types of image data that Qt can decode ("image/png", …) found in `mimeData`.
QString imageMimeType(const QMimeData *mimeData)
{
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString &format : mimeData->formats()) {
        if (format.startsWith(QLatin1String("image/")) && readable.contains(format.toLatin1()))
            return format;
    }
    return {};
}

QImage readImageFile(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true); // honour the camera's orientation tag
    return reader.read();
}

} // namespace

CBEditableImageView::CBEditableImageView(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAccessibleName(tr("Photo"));
    setAccessibleDescription(
        tr("Click or press Space for the photo commands; drop or paste a photo."));
}

CBEditableImageView::~CBEditableImageView() = default;

void CBEditableImageView::setImage(const QImage &image)
{
    m_image = image;
    // scaledPicture() compares size and pixel ratio but not content, so without this a new picture
    // of the same dimensions would be painted as the old one.
    m_scaled = QPixmap();
    update();
}

QRect CBEditableImageView::badgeRect() const
{
    const QImage &picture = badge();
    if (picture.isNull())
        return {};
    // Converts device pixels back to widget units: a 32-pixel badge at ratio 2 counts as 16, and
    // in a well 160 wide its left edge is 160 - 16 - 5 = 139.
    const QSize size = picture.deviceIndependentSize().toSize();
    return QRect(
        QPoint(width() - size.width() - BadgeMargin, height() - size.height() - BadgeMargin), size);
}

QMenu *CBEditableImageView::menuForEvent(QMouseEvent *event)
{
    if (!isEnabled() || !m_delegate)
        return nullptr;
    return m_delegate->imageViewMenuForEvent(this, event);
}

bool CBEditableImageView::showMenuFromKeyboard()
{
    const QPoint centre = rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(centre), QPointF(mapToGlobal(centre)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMenu *menu = menuForEvent(&press);
    if (!menu)
        return false;
    // popup() returns at once, so no code here can delete the menu after it closes, as popUpMenu()
    // does after its blocking exec().
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(centre));
    return true;
}

char16_t CBEditableImageView::keyCharacter(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Enter:
        return 3;
    case Qt::Key_Return:
        return 13;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return 127;
    default:
        break;
    }
    // Control turns letters into control characters; ask about the key itself instead.
    const int key = event->key();
    if ((event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && key > 0x20 &&
        key < 0x7f) {
        // Qt numbers letter keys by their capitals, so Control+D arrives as 'D' and must be
        // lowered to 'd' unless Shift is held.
        const QChar character(key);
        return (event->modifiers() & Qt::ShiftModifier) ? character.unicode()
                                                        : character.toLower().unicode();
    }
    // A key that types nothing, such as Shift alone, gives 0, and delegateWantsKey() then does not
    // ask the delegate. Of longer text the first UTF-16 unit counts.
    const QString text = event->text();
    return text.isEmpty() ? char16_t(0) : text.at(0).unicode();
}

// Decodes nothing, since it is asked again on each drag move. True means worth trying:
// imageFromMimeData() may still answer a null image.
bool CBEditableImageView::canReadImage(const QMimeData *mimeData)
{
    if (!mimeData)
        return false;
    if (mimeData->hasImage() || !imageMimeType(mimeData).isEmpty())
        return true;
    const QList<QUrl> urls = mimeData->urls();
    return std::any_of(urls.begin(), urls.end(), isReadableImageFile);
}

// Tries a ready-made image, then encoded bytes, then files, and goes on whenever one yields a null
// image, so a broken source does not hide a good one after it. Among several files the first that
// decodes is taken, not the first with an image suffix.
QImage CBEditableImageView::imageFromMimeData(const QMimeData *mimeData)
{
    if (!mimeData)
        return {};
    if (mimeData->hasImage()) {
        const QVariant data = mimeData->imageData();
        QImage image = data.metaType() == QMetaType::fromType<QPixmap>()
                           ? data.value<QPixmap>().toImage()
                           : data.value<QImage>();
        if (!image.isNull())
            return image;
    }
    const QString type = imageMimeType(mimeData);
    if (!type.isEmpty()) {
        QImage image = QImage::fromData(mimeData->data(type));
        if (!image.isNull())
            return image;
    }
    for (const QUrl &url : mimeData->urls()) {
        if (!isReadableImageFile(url))
            continue;
        QImage image = readImageFile(url.toLocalFile());
        if (!image.isNull())
            return image;
    }
    return {};
}

QSize CBEditableImageView::sizeHint() const
{
    return {160, 160};
}

QSize CBEditableImageView::minimumSizeHint() const
{
    return {48, 48};
}

bool CBEditableImageView::paste()
{
    if (!isEnabled())
        return false;
    const QImage image = imageFromMimeData(QGuiApplication::clipboard()->mimeData());
    // False makes keyPressEvent() pass the key on to QFrame, and the picture in the well stays.
    if (image.isNull())
        return false;
    takeUserImage(image);
    return true;
}

bool CBEditableImageView::event(QEvent *event)
{
    // Keys the well handles win over the window's shortcuts on the same keys (a "Delete"
    // command on the delete key, an Edit ▸ Paste on Ctrl+V) while the well has the focus.
    if (event->type() == QEvent::ShortcutOverride && isEnabled()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (delegateWantsKey(key) || (key->matches(QKeySequence::Paste) &&
                                      canReadImage(QGuiApplication::clipboard()->mimeData()))) {
            // Accepting the override makes Qt deliver the key to this widget as an ordinary press.
            // keyPressEvent() then tests for the same keys, so the two conditions must stay in
            // step.
            key->accept();
            return true;
        }
    }
    return QFrame::event(event);
}

void CBEditableImageView::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event); // the sunken frame
    QPainter painter(this);
    // The order is the stacking: picture, focus ring, then the hover layer, which therefore
    // darkens the ring too.
    paintPicture(painter);
    if (hasFocus()) {
        QPen ring(palette().color(QPalette::Highlight), 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path, so moving the path in by 1 keeps the whole
        // stroke inside the contents and clear of the picture, which starts at 4.
        painter.drawRoundedRect(QRectF(contentsRect()).adjusted(1, 1, -1, -1), 2, 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    paintHoverEffect(painter);
}

void CBEditableImageView::paintPicture(QPainter &painter)
{
    const QRect area = contentsRect().adjusted(Padding, Padding, -Padding, -Padding);
    if (area.isEmpty())
        return;
    if (m_image.isNull()) {
        QColor faint = palette().color(QPalette::PlaceholderText);
        if (!isEnabled())
            faint.setAlphaF(faint.alphaF() * 0.5F);
        painter.setPen(faint);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                         tr("Click to choose a photo, or drop one here"));
        return;
    }
    const QPixmap &picture = scaledPicture(area.size());
    const QSize size = picture.deviceIndependentSize().toSize();
    const QPoint topLeft(area.x() + (area.width() - size.width()) / 2,
                         area.y() + (area.height() - size.height()) / 2);
    if (!isEnabled())
        painter.setOpacity(0.6);
    painter.drawPixmap(topLeft, picture);
    // The same painter goes on to draw the ring and the hover layer, so the opacity must be put
    // back.
    painter.setOpacity(1.0);
}

void CBEditableImageView::paintHoverEffect(QPainter &painter)
{
    if (!m_hovering || !isEnabled())
        return;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, HoverDarkening));
    const QImage &picture = badge();
    if (!picture.isNull())
        painter.drawImage(badgeRect().topLeft(), picture);
}

const QPixmap &CBEditableImageView::scaledPicture(const QSize &size)
{
    const qreal ratio = devicePixelRatioF();
    const QSize fitted = m_image.size().scaled(size, Qt::KeepAspectRatio);
    // An 800 × 600 image in a 152 × 152 area fits as 152 × 114 and, at ratio 2, is scaled to 304 ×
    // 228 device pixels. The lower bound of 1 keeps a very thin image from rounding to nothing.
    const QSize pixels = (QSizeF(fitted) * ratio).toSize().expandedTo(QSize(1, 1));
    if (m_scaled.isNull() || m_scaled.size() != pixels ||
        !qFuzzyCompare(m_scaled.devicePixelRatio(), ratio)) {
        // `pixels` already has the right proportions. Keeping the aspect again could round to
        // another size, and the check above would then rescale at each paint.
        m_scaled = QPixmap::fromImage(
            m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
    }
    return m_scaled;
}

const QImage &CBEditableImageView::badge() const
{
    const qreal ratio = devicePixelRatioF();
    // The stored ratio starts at 0 and matches no screen, so the first call loads the artwork, and
    // a screen with another ratio loads it again. At ratio 1.5 it asks for 16 × 1.5 = 24 pixels.
    if (!qFuzzyCompare(m_badgeRatio, ratio)) {
        m_badge = OWImageLibrary::image(QStringLiteral("imageview_dropdown.png"),
                                        qRound(BadgeSize * ratio));
        m_badge.setDevicePixelRatio(ratio);
        m_badgeRatio = ratio;
    }
    return m_badge;
}

void CBEditableImageView::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    update(); // the picture is re-fitted and the badge moves with the corner
}

void CBEditableImageView::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
}

void CBEditableImageView::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    // Set without looking at isEnabled(), which paintHoverEffect() checks, so a well enabled under
    // the pointer shows the effect at the repaint from changeEvent().
    m_hovering = true;
    update();
}

void CBEditableImageView::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    m_hovering = false;
    update();
}

void CBEditableImageView::mousePressEvent(QMouseEvent *event)
{
    // A plain click does what a right click does: it opens the menu where the user clicked.
    // Right clicks arrive as context-menu events.
    if (event->button() == Qt::LeftButton && popUpMenu(event, event->globalPosition().toPoint())) {
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void CBEditableImageView::contextMenuEvent(QContextMenuEvent *event)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(event->pos()), QPointF(event->globalPos()),
                      Qt::RightButton, Qt::RightButton, event->modifiers());
    if (popUpMenu(&press, event->globalPos())) {
        event->accept();
        return;
    }
    QFrame::contextMenuEvent(event);
}

bool CBEditableImageView::popUpMenu(QMouseEvent *event, const QPoint &globalPos)
{
    // exec() runs its own event loop, in which the menu may be destroyed; QPointer turns null
    // then, and the delete below does nothing.
    QPointer<QMenu> menu = menuForEvent(event);
    if (!menu)
        return false;
    menu->exec(globalPos);
    delete menu.data(); // ours, unless something that owned it has deleted it already
    return true;
}

bool CBEditableImageView::delegateWantsKey(const QKeyEvent *event) const
{
    if (!isEnabled() || !m_delegate)
        return false;
    // One key stroke can bring the question twice, as an override and as a press, so the
    // delegate's answer should have no side effects.
    const char16_t character = keyCharacter(event);
    return character != 0 && m_delegate->sendAndSwallowKeyDownEventsForKey(character);
}

void CBEditableImageView::keyPressEvent(QKeyEvent *event)
{
    // The delegate comes before paste, and keyCharacter() drops Control: a delegate that claims
    // 'v' also takes Ctrl+V.
    if (delegateWantsKey(event)) {
        m_delegate->imageViewRecievedKeyDownEvent(this, event);
        event->accept();
        return;
    }
    if (isEnabled() && event->matches(QKeySequence::Paste) && paste()) {
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void CBEditableImageView::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
}

void CBEditableImageView::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}

void CBEditableImageView::dragEnterEvent(QDragEnterEvent *event)
{
    answerDrag(event);
}

void CBEditableImageView::dragMoveEvent(QDragMoveEvent *event)
{
    answerDrag(event);
}

void CBEditableImageView::answerDrag(QDragMoveEvent *event)
{
    if (!isEnabled() || !canReadImage(event->mimeData())) {
        event->ignore();
        return;
    }
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction); // the dragged file or picture stays where it was
        event->accept();
    } else {
        // A source that does not offer copying, for example one that allows moves alone, is taken
        // with the action it proposes.
        event->acceptProposedAction();
    }
}

void CBEditableImageView::dropEvent(QDropEvent *event)
{
    // The picture is decoded here for the first time, so a drop that answerDrag() accepted can
    // still be refused.
    const QImage image = isEnabled() ? imageFromMimeData(event->mimeData()) : QImage();
    if (image.isNull()) {
        event->ignore();
        return;
    }
    if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    event->accept();
    takeUserImage(image);
}

void CBEditableImageView::takeUserImage(const QImage &image)
{
    // Stored before the signal, so a listener that calls image() already gets the new picture.
    setImage(image);
    emit imageChanged(m_image);
}
