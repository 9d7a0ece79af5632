/*
 * Shows one file in a floating tool window. The constructor takes a guess from kindForFile, calls
 * the matching make function, and falls back to makeOtherView when that returns null. A make
 * function sets m_kind only once it has succeeded, so the field records what is shown rather than
 * what was guessed. The window is then sized and placed, and starts watching key presses across
 * the application. Keys aimed at a child arrive through eventFilter and keys aimed at the window
 * through keyPressEvent; both ask closesFor whether to close.
 */
#include "edit/OWPreviewWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Files up to this size whose bytes are valid UTF-8 are shown as text whatever their name.
constexpr qint64 smallTextFileLimit = qint64(256) * 1024;
// At most this much of a text file is shown.
constexpr qint64 textPreviewLimit = qint64(4) * 1024 * 1024;

bool decodesAsUtf8(const QByteArray &bytes)
{
    // A zero byte is valid UTF-8 but marks binary data, so it has to be ruled out separately. An
    // empty array passes both tests.
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() does its work only when its result is turned into a QString, so this otherwise
    // unused variable is what makes hasError() meaningful.
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text)
    return !decoder.hasError();
}

// Draws an image as large as fits, never larger than it is, centred on a plain background.
class ImageView : public QWidget
{
public:
    explicit ImageView(QImage image, QWidget *parent = nullptr)
        : QWidget(parent), m_image(std::move(image))
    {
        setObjectName(QStringLiteral("previewImage"));
        setMinimumSize(120, 90);
    }
    // In device-independent pixels: an 800 by 600 image with a pixel ratio of 2 asks for 400 by
    // 300. The window's constructor takes its opening size from this.
    QSize sizeHint() const override { return m_image.size() / m_image.devicePixelRatio(); }
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        QSizeF size = m_image.deviceIndependentSize();
        // Only shrinks. In a 400 by 400 widget a 1000 by 500 image is drawn at 400 by 200, while a
        // 100 by 100 image keeps its size.
        if (size.width() > width() || size.height() > height())
            size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(QRectF(rect()).center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }

private:
    QImage m_image;
};

} // namespace

OWPreviewWindow::OWPreviewWindow(const QString &path, const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_path(path) // a floating panel: opening it keeps popups open
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(title);
    // Closing only hides the window; the object lives on until its parent or other owner deletes
    // it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *view = nullptr;
    switch (kindForFile(path)) {
    case Kind::Image:
        view = makeImageView();
        break;
    case Kind::Pdf:
        view = makePdfView();
        break;
    case Kind::Text:
        view = makeTextView();
        break;
    case Kind::Other:
        break;
    }
    // Null means either that the guess was Other or that the file could not be loaded as its
    // guessed kind. An empty note makes the fallback show type and size instead.
    if (!view)
        view = makeOtherView(QFileInfo(path).isFile() ? QString()
                                                      : tr("The file could not be found."));
    layout->addWidget(view);

    // Fit the window to what it shows, within most of the screen.
    QSize size = m_kind == Kind::Other ? QSize(460, 300) : QSize(720, 600);
    // Only an image view carries this name, so other kinds keep the fixed sizes above. A 100 by 50
    // image still opens at 240 by 180.
    if (auto *image = findChild<QWidget *>(QStringLiteral("previewImage")))
        size = image->sizeHint().expandedTo(QSize(240, 180));
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // On a screen with 1920 by 1080 available, the limit is 1536 by 864. A larger image is then
    // scaled down when painted.
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size() * 0.8);
    resize(size);
    // Centred over the window it belongs to, or on the screen.
    const QRect over = parent ? parent->window()->frameGeometry()
                              : (screen ? screen->availableGeometry() : QRect());
    // With neither a parent nor a screen the rectangle is invalid, and the position is left to the
    // window system.
    if (over.isValid()) {
        QRect frame(QPoint(), size);
        frame.moveCenter(over.center());
        move(frame.topLeft());
    }

    // Keys go to whichever child has the focus; watch them all from the application.
    qApp->installEventFilter(this);
}

OWPreviewWindow::~OWPreviewWindow() = default;

// The order of the tests decides: PDF, then image, then text by type, then small files by content.
// Folders and missing paths are Other.
OWPreviewWindow::Kind OWPreviewWindow::kindForFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return Kind::Other;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
    if (mime.inherits(QStringLiteral("application/pdf")))
        return Kind::Pdf;
    // Needs a reader that recognises the content as well as an image type. Otherwise the file goes
    // on to the text tests, where an XML-based picture can still count as text.
    if (mime.name().startsWith(QLatin1String("image/")) && QImageReader(path).canRead())
        return Kind::Image;
    if (mime.name().startsWith(QLatin1String("text/")) ||
        mime.inherits(QStringLiteral("text/plain")))
        return Kind::Text;
    // The size is checked first because the whole file is read into memory for the test.
    if (info.size() <= smallTextFileLimit) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && decodesAsUtf8(file.readAll()))
            return Kind::Text;
    }
    return Kind::Other;
}

QString OWPreviewWindow::kindDescription(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return tr("Folder");
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
    QString comment = mime.isDefault() ? QString() : mime.comment();
    if (comment.isEmpty())
        return tr("File");
    comment[0] = comment[0].toUpper();
    return comment;
}

QWidget *OWPreviewWindow::makeImageView()
{
    QImageReader reader(m_path);
    // Applies the orientation stored in the file, and must be set before read().
    reader.setAutoTransform(true);
    QImage image = reader.read();
    // canRead() does not decode the whole picture, so damaged data can still fail here.
    if (image.isNull())
        return nullptr;
    m_kind = Kind::Image;
    return new ImageView(std::move(image), this);
}

QWidget *OWPreviewWindow::makePdfView()
{
    // The window owns the document; the view only refers to it.
    m_document = new QPdfDocument(this);
    if (m_document->load(m_path) != QPdfDocument::Error::None || m_document->pageCount() < 1)
        return nullptr;
    m_kind = Kind::Pdf;
    auto *view = new QPdfView(this);
    view->setObjectName(QStringLiteral("previewPdf"));
    view->setDocument(m_document);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    return view;
}

QWidget *OWPreviewWindow::makeTextView()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.read(textPreviewLimit);
    m_kind = Kind::Text;
    auto *text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("previewText"));
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->document()->setDocumentMargin(10);
    text->setPlainText(QString::fromUtf8(bytes));
    // Bytes are left over only when the file exceeds the limit; one of exactly that size gets no
    // note. Adding the text to the box's layout also makes it the box's child.
    if (!file.atEnd()) {
        auto *box = new QWidget(this);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(text);
        auto *note = new QLabel(tr("Only the beginning of this file is shown."), box);
        note->setContentsMargins(8, 4, 8, 4);
        layout->addWidget(note);
        return box;
    }
    return text;
}

QWidget *OWPreviewWindow::makeOtherView(const QString &note)
{
    m_kind = Kind::Other;
    const QFileInfo info(m_path);
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch();

    auto *icon = new QLabel(box);
    icon->setPixmap(QFileIconProvider().icon(info).pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);

    auto *name = new QLabel(info.fileName(), box);
    name->setObjectName(QStringLiteral("previewFileName"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    name->setFont(bold);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    layout->addWidget(name);

    auto *details = new QLabel(box);
    details->setObjectName(QStringLiteral("previewFileDetails"));
    details->setAlignment(Qt::AlignCenter);
    details->setWordWrap(true);
    if (note.isEmpty()) {
        details->setText(
            tr("%1 — %2").arg(kindDescription(m_path), QLocale().formattedDataSize(info.size())));
    } else {
        details->setText(note);
    }
    layout->addWidget(details);

    auto *open = new QPushButton(tr("Open with Default Application"), box);
    open->setObjectName(QStringLiteral("openWithDefaultApplicationButton"));
    open->setEnabled(info.exists());
    open->setFocusPolicy(Qt::NoFocus); // keys close the window; the button is for the mouse
    connect(open, &QPushButton::clicked, this, &OWPreviewWindow::openWithDefaultApplication);
    layout->addWidget(open, 0, Qt::AlignCenter);
    layout->addStretch();
    return box;
}

void OWPreviewWindow::openWithDefaultApplication()
{
    // The function can be replaced or emptied by the owner, and its result is not used.
    if (openUrl)
        openUrl(QUrl::fromLocalFile(m_path));
}

bool OWPreviewWindow::closesOnKey(const QKeyEvent *event)
{
    // A held key repeating from before the window opened, or a modifier on its own, is not a
    // key press meant for the preview.
    if (event->isAutoRepeat())
        return false;
    // With Shift+A, the Shift press is ignored and the press of A that follows closes the window.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_unknown:
        return false;
    default:
        return true;
    }
}

// Sees events for every object in the application, so it checks for a widget before casting and
// then that the widget belongs to this window. The window's own presses are left to keyPressEvent.
// Returning true keeps the closing key from also acting on the child, such as scrolling the text.
bool OWPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this &&
        closesFor(static_cast<QKeyEvent *>(event))) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool OWPreviewWindow::closesFor(const QKeyEvent *event) const
{
    if (closesOnAnyKey)
        return closesOnKey(event);
    // The reading mode: besides Escape, the platform's standard close shortcut works, and other
    // keys stay free for scrolling and paging.
    return event->key() == Qt::Key_Escape || event->matches(QKeySequence::Close);
}

void OWPreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (closesFor(event)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
