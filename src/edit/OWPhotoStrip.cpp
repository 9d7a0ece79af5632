/*
 * Keeps a list of photo entries, draws it as a row of thumbnails and turns user edits into undo
 * steps. An editing method copies m_entries, alters the copy and hands it to change(), which
 * pushes a step; the push itself runs redo(), and that calls show(), where m_entries is replaced
 * and the rows are rebuilt. The list widget does not edit anything by itself: it translates keys,
 * drags and drops into signals that the strip answers. Position carries meaning, since index 0 is
 * the main photo, and row numbers equal indexes in m_entries.
 */
#include "edit/OWPhotoStrip.h"

#include "edit/OWPictureDialog.h"
#include "model/ItemImageToDataTransformer.h"
#include "model/Photo.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWFileDialogs.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QUndoCommand>
#include <QVBoxLayout>

namespace {

// Side of the square thumbnail; the grid cells and the height of the list are derived from it.
constexpr int kThumbnail = 72;

// A stored photo supplies its own image, while a newly added one has no photo object yet and is
// decoded from its prepared display data. A null image leaves the square transparent, so the row
// still has its full size.
QIcon thumbnailFor(const OWPhotoStrip::Entry &entry, bool isMain)
{
    const QImage image =
        entry.photo
            ? entry.photo->image()
            : ItemImageToDataTransformer().reverseTransformedValue(entry.prepared.displayData);
    QPixmap canvas(kThumbnail, kThumbnail);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    if (!image.isNull()) {
        // The picture is fitted whole and centred on the square: 200 × 100 becomes 72 × 36 and is
        // drawn at (0, 18).
        const QImage scaled =
            image.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage((kThumbnail - scaled.width()) / 2, (kThumbnail - scaled.height()) / 2,
                          scaled);
    }
    if (isMain) {
        // The main photo carries a star in its corner.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The half-transparent dark disc keeps the yellow star visible on a pale picture.
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawEllipse(QRectF(2, 2, 20, 20));
        painter.setPen(QColor(255, 214, 0));
        QFont font = painter.font();
        font.setPixelSize(14);
        painter.setFont(font);
        painter.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("★"));
    }
    return QIcon(canvas);
}

bool isShortcut(QKeyEvent *event, QKeySequence::StandardKey key)
{
    return event->matches(key);
}

} // namespace

// One change of the strip: the photos before and after it.
class OWPhotoStripStep : public QUndoCommand
{
public:
    // Holds complete lists instead of a difference, so one class serves adding, removing, moving
    // and captions without an inverse for each. QList shares its data between copies, which keeps
    // this cheap. The strip is held by a plain pointer and has to outlive the step; it owns the
    // stack that the steps live in.
    OWPhotoStripStep(OWPhotoStrip *strip, const QString &name, QList<OWPhotoStrip::Entry> before,
                     int selectBefore, QList<OWPhotoStrip::Entry> after, int selectAfter)
        : QUndoCommand(name), m_strip(strip), m_before(std::move(before)),
          m_after(std::move(after)), m_selectBefore(selectBefore), m_selectAfter(selectAfter)
    {
    }
    void undo() override { m_strip->show(m_before, m_selectBefore); }
    // Also carries out the change the first time, because QUndoStack::push() calls redo() at once.
    void redo() override { m_strip->show(m_after, m_selectAfter); }

private:
    OWPhotoStrip *m_strip;
    QList<OWPhotoStrip::Entry> m_before;
    QList<OWPhotoStrip::Entry> m_after;
    int m_selectBefore;
    int m_selectAfter;
};

OWPhotoStripList::OWPhotoStripList(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    // Has to come before the drag settings below, because a static movement switches dragging and
    // dropping off.
    setMovement(QListView::Static);
    setIconSize({kThumbnail, kThumbnail});
    setGridSize({kThumbnail + 28, kThumbnail + 30});
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One grid row (72 + 30 = 102) and 18 pixels more, plus the frame at top and bottom.
    setFixedHeight(kThumbnail + 30 + 2 * frameWidth() + 18);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A static list (set above) takes no drops of its own accord: this one takes photos.
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

bool OWPhotoStripList::event(QEvent *event)
{
    // The strip's own undo and redo come before the window's while the strip has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isShortcut(key, QKeySequence::Undo) || isShortcut(key, QKeySequence::Redo) ||
            key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            // Accepting the override makes Qt deliver the key as an ordinary key press instead of
            // triggering a shortcut, so keyPressEvent() has to handle the same keys that are
            // claimed here.
            event->accept();
            return true;
        }
    }
    return QListWidget::event(event);
}

// Turns keys into requests and returns before the base class sees them; the strip decides whether
// there is anything to undo, remove or move.
void OWPhotoStripList::keyPressEvent(QKeyEvent *event)
{
    if (isShortcut(event, QKeySequence::Undo)) {
        emit undoRequested();
        return;
    }
    if (isShortcut(event, QKeySequence::Redo)) {
        emit redoRequested();
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        emit removeRequested();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            emit moveRequested(event->key() == Qt::Key_Left ? -1 : 1);
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}

// A drag that began in this list is left to the base class. One from elsewhere is taken if it
// carries URLs or an image; whether the URLs are local files is sorted out after the drop, in
// OWPhotoStrip::dropped().
void OWPhotoStripList::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this) {
        QListWidget::dragEnterEvent(event);
        return;
    }
    if (event->mimeData()->hasUrls() || event->mimeData()->hasImage())
        event->acceptProposedAction();
    else
        event->ignore();
}

void OWPhotoStripList::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == this) {
        // The base class runs first for its own tracking of the drag, and its verdict is then
        // overridden, so the photo can be dropped on any spot of the list.
        QListWidget::dragMoveEvent(event);
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    if (event->mimeData()->hasUrls() || event->mimeData()->hasImage())
        event->acceptProposedAction();
    else
        event->ignore();
}

void OWPhotoStripList::dropEvent(QDropEvent *event)
{
    if (event->source() == this) {
        const int from = currentRow();
        // A drop on empty space counts as a drop on the last row: with five photos, row 1 dropped
        // past the end gives movedPhoto(1, 4).
        QListWidgetItem *target = itemAt(event->position().toPoint());
        int to = target ? row(target) : count() - 1;
        // The base class must not move the rows itself: the strip redraws them.
        event->setDropAction(Qt::IgnoreAction);
        // The source of the drag gets IgnoreAction as the result, so it does not delete the
        // dragged row afterwards.
        event->accept();
        if (from >= 0 && to >= 0 && from != to)
            emit movedPhoto(from, to);
        return;
    }
    event->acceptProposedAction();
    // The data belongs to the drag, so a receiver has to read it while the signal is being
    // delivered and must not keep the pointer.
    emit droppedData(event->mimeData());
}

OWPhotoStrip::OWPhotoStrip(QWidget *parent)
    : QWidget(parent), m_list(new OWPhotoStripList(this)), m_caption(new QLineEdit(this)),
      m_add(new QPushButton(tr("Add P&hotos…"), this)),
      m_camera(new QPushButton(tr("Ta&ke Picture…"), this)),
      m_remove(new QPushButton(tr("Re&move Photo"), this)),
      m_main(new QPushButton(tr("Mak&e Main Photo"), this))
{
    setObjectName(QStringLiteral("photoStrip"));
    m_list->setObjectName(QStringLiteral("photoStripList"));
    m_list->setAccessibleName(tr("Photos"));
    m_list->setToolTip(tr("Drag a photo to move it; drop picture files here to add them. "
                          "Ctrl+Left and Ctrl+Right move the chosen photo, Delete removes it."));
    m_caption->setObjectName(QStringLiteral("photoCaption"));
    m_caption->setPlaceholderText(tr("Serial label, receipt, damage…"));
    m_caption->setMaxLength(200);
    m_add->setObjectName(QStringLiteral("addPhotosButton"));
    m_camera->setObjectName(QStringLiteral("takePictureButton"));
    m_remove->setObjectName(QStringLiteral("removePhotoButton"));
    m_main->setObjectName(QStringLiteral("makeMainPhotoButton"));

    // The photos with their commands beside them, so that the strip fits a narrow window in
    // any language; the caption of the chosen photo below.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    auto *buttons = new QGridLayout;
    buttons->setSpacing(4);
    buttons->addWidget(m_add, 0, 0);
    buttons->addWidget(m_camera, 1, 0);
    buttons->addWidget(m_remove, 0, 1);
    buttons->addWidget(m_main, 1, 1);
    buttons->setRowStretch(2, 1);
    row->addLayout(buttons);
    layout->addLayout(row);
    auto *captionRow = new QHBoxLayout;
    auto *captionLabel = new QLabel(tr("C&aption:"), this);
    captionLabel->setBuddy(m_caption);
    captionRow->addWidget(captionLabel);
    captionRow->addWidget(m_caption, 1);
    layout->addLayout(captionRow);

    connect(m_add, &QPushButton::clicked, this, &OWPhotoStrip::chooseFiles);
    connect(m_camera, &QPushButton::clicked, this, &OWPhotoStrip::takePicture);
    connect(m_remove, &QPushButton::clicked, this, [this] { removeAt(currentIndex()); });
    connect(m_main, &QPushButton::clicked, this, [this] { makeMain(currentIndex()); });
    // editingFinished comes on Return and also when the field loses the focus; setCaptionAt()
    // ignores an unchanged caption, so just passing through the field adds no undo step.
    connect(m_caption, &QLineEdit::editingFinished, this,
            [this] { setCaptionAt(currentIndex(), m_caption->text().trimmed()); });
    // Reports selections made outside show(), which blocks the list's signals and updates the
    // controls itself.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { updateControls(); });
    connect(m_list, &OWPhotoStripList::movedPhoto, this, &OWPhotoStrip::moveTo);
    connect(m_list, &OWPhotoStripList::droppedData, this, &OWPhotoStrip::dropped);
    connect(m_list, &OWPhotoStripList::undoRequested, &m_undo, &QUndoStack::undo);
    connect(m_list, &OWPhotoStripList::redoRequested, &m_undo, &QUndoStack::redo);
    connect(m_list, &OWPhotoStripList::removeRequested, this, [this] { removeAt(currentIndex()); });
    connect(m_list, &OWPhotoStripList::moveRequested, this, [this](int by) {
        const int from = currentIndex();
        // The target may lie outside the list, as with Ctrl+Left on the first photo (-1); moveTo()
        // clamps it and then finds nothing to do.
        if (from >= 0)
            moveTo(from, from + by);
    });
    updateControls();
}

void OWPhotoStrip::setEntries(const QList<Entry> &entries)
{
    // The old steps hold the lists of the previous photos, and undoing one would bring those back
    // into the new set.
    m_undo.clear();
    show(entries, entries.isEmpty() ? -1 : 0);
}

QImage OWPhotoStrip::mainImage() const
{
    if (m_entries.isEmpty())
        return {};
    const Entry &main = m_entries.first();
    return main.photo
               ? main.photo->image()
               : ItemImageToDataTransformer().reverseTransformedValue(main.prepared.displayData);
}

// One line for each photo, in order: the object id of a stored photo or the prepared name of a new
// one, then a tab and the caption. A stored photo with id 7 and the caption Receipt gives “#7”, a
// tab and “Receipt”. Comparing two signatures shows whether anything was edited without comparing
// pictures.
QString OWPhotoStrip::signature() const
{
    QStringList parts;
    for (const Entry &entry : m_entries)
        parts << (entry.photo ? QStringLiteral("#%1").arg(entry.photo->objectId())
                              : entry.prepared.name) +
                     QLatin1Char('\t') + entry.caption;
    return parts.join(QLatin1Char('\n'));
}

// Is -1 when no photo is chosen, so callers pass it on to methods that check the range.
int OWPhotoStrip::currentIndex() const
{
    return m_list->currentRow();
}

void OWPhotoStrip::setCurrentIndex(int index)
{
    m_list->setCurrentRow(index);
}

// The common way into the undo stack: call it while m_entries still holds the old state, which is
// recorded as the state before. The stack takes ownership of the step, and by the time push()
// returns the strip already shows `after`.
void OWPhotoStrip::change(const QString &actionName, const QList<Entry> &after, int selectAfter)
{
    m_undo.push(
        new OWPhotoStripStep(this, actionName, m_entries, currentIndex(), after, selectAfter));
}

// Replaces the state and rebuilds all rows; called by undo(), redo() and setEntries(). It records
// no step, so new edits have to go through change().
void OWPhotoStrip::show(const QList<Entry> &entries, int select)
{
    m_entries = entries;
    // Clearing and refilling would otherwise report row changes while rows and entries do not
    // match yet.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (int i = 0; i < m_entries.size(); ++i) {
        const QString caption = m_entries[i].caption;
        // Places are counted from 1 for the user, so index 1 is “Photo 2”.
        const QString place = i == 0 ? tr("Main photo") : tr("Photo %1").arg(i + 1);
        // The caption under the picture; the main photo says that it is.
        auto *row = new QListWidgetItem(thumbnailFor(m_entries[i], i == 0),
                                        caption.isEmpty() ? place : caption, m_list);
        row->setToolTip(caption.isEmpty() ? place : place + QStringLiteral(": ") + caption);
        row->setData(Qt::AccessibleTextRole, row->toolTip());
    }
    // The lower bound of -1 keeps the range valid for an empty list, where both bounds are -1;
    // with three photos a wish for row 5 becomes row 2.
    m_list->setCurrentRow(std::clamp(select, -1, int(m_entries.size()) - 1));
    updateControls();
    // Sent last, so that listeners find entries, rows and controls in agreement.
    emit entriesChanged();
}

void OWPhotoStrip::updateControls()
{
    const int index = currentIndex();
    const bool chosen = index >= 0 && index < m_entries.size();
    m_remove->setEnabled(chosen);
    // The first photo is already the main one, so the command needs a later row.
    m_main->setEnabled(chosen && index > 0);
    m_caption->setEnabled(chosen);
    const QString caption = chosen ? m_entries[index].caption : QString();
    // Setting the same text again would move the cursor and drop the field's own undo history.
    if (m_caption->text() != caption)
        m_caption->setText(caption);
}

// Nothing is kept for a picture that could not be prepared. On failure the reason is in `error`,
// which must not be null.
bool OWPhotoStrip::prepareAndKeep(OWPhotoFiles::Prepared &prepared, QString *error)
{
    if (!prepared.isValid()) {
        *error = prepared.error;
        return false;
    }
    return OWPhotoFiles::keepOriginal(prepared, error);
}

// A refused file does not stop the others. With five files of which two are refused, three are
// added as a single undo step, the last of them is chosen, and one alert then names the two.
int OWPhotoStrip::addFiles(const QStringList &paths)
{
    QList<Entry> after = m_entries;
    QStringList refused;
    for (const QString &path : paths) {
        Entry entry;
        entry.prepared = OWPhotoFiles::prepareFile(path);
        QString why;
        if (!prepareAndKeep(entry.prepared, &why)) {
            refused << tr("“%1”: %2").arg(QFileInfo(path).fileName(), why);
            continue;
        }
        entry.prepared.original.clear(); // kept on disk; the strip needs only its name
        after.append(entry);
    }
    const int added = int(after.size() - m_entries.size());
    if (added > 0)
        change(added == 1 ? tr("Add Photo") : tr("Add Photos"), after, int(after.size()) - 1);
    if (!refused.isEmpty())
        OWAlerts::current().runAlert(
            {tr("%n file(s) could not be added as photos.", nullptr, int(refused.size())),
             refused.join(QLatin1Char('\n')),
             {tr("OK")},
             false,
             false});
    return added;
}

bool OWPhotoStrip::addImage(const QImage &image)
{
    Entry entry;
    entry.prepared = OWPhotoFiles::prepareImage(image);
    QString why;
    if (!prepareAndKeep(entry.prepared, &why)) {
        OWAlerts::current().runAlert(
            {tr("The picture could not be added as a photo."), why, {tr("OK")}, false, false});
        return false;
    }
    // Undo steps hold copies of the entries, so the bytes of the original would stay in memory as
    // long as the steps do.
    entry.prepared.original.clear();
    QList<Entry> after = m_entries;
    after.append(entry);
    change(tr("Add Photo"), after, int(after.size()) - 1);
    return true;
}

void OWPhotoStrip::removeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    QList<Entry> after = m_entries;
    after.removeAt(index);
    // The photo that moves up into the gap becomes the chosen one. Removing index 2 of three
    // chooses index 1, and removing the sole photo gives -1, no choice.
    change(tr("Remove Photo"), after, std::min(index, int(after.size()) - 1));
}

void OWPhotoStrip::moveTo(int from, int to)
{
    if (from < 0 || from >= m_entries.size())
        return;
    to = std::clamp(to, 0, int(m_entries.size()) - 1);
    if (from == to)
        return;
    QList<Entry> after = m_entries;
    // `to` is the final position, counted after the photo was taken out: moving 0 to 2 in A B C D
    // gives B C A D.
    after.move(from, to);
    change(tr("Move Photo"), after, to);
}

void OWPhotoStrip::makeMain(int index)
{
    if (index <= 0 || index >= m_entries.size())
        return;
    QList<Entry> after = m_entries;
    // Being the main photo is just being first, so the others keep their order: index 2 of A B C
    // gives C A B.
    after.move(index, 0);
    change(tr("Choose Main Photo"), after, 0);
}

void OWPhotoStrip::setCaptionAt(int index, const QString &caption)
{
    if (index < 0 || index >= m_entries.size() || m_entries[index].caption == caption)
        return;
    QList<Entry> after = m_entries;
    after[index].caption = caption;
    change(tr("Edit Caption"), after, index);
}

void OWPhotoStrip::replaceMain(const QImage &image)
{
    if (image.isNull()) {
        // Does nothing when the strip is empty, because removeAt() checks the range.
        removeAt(0);
        return;
    }
    Entry entry;
    entry.prepared = OWPhotoFiles::prepareImage(image);
    QString why;
    if (!prepareAndKeep(entry.prepared, &why)) {
        OWAlerts::current().runAlert(
            {tr("The picture could not be added as a photo."), why, {tr("OK")}, false, false});
        return;
    }
    entry.prepared.original.clear();
    QList<Entry> after = m_entries;
    if (after.isEmpty()) {
        after.append(entry);
    } else {
        // The caption stays with the place. The entry itself is a new one without a photo object,
        // and undo brings the former entry back.
        entry.caption = after.first().caption;
        after[0] = entry;
    }
    change(tr("Change Photo"), after, 0);
}

void OWPhotoStrip::chooseFiles()
{
    OWFileRequest request;
    request.mode = OWFileRequest::OpenFiles;
    request.title = tr("Add Photos");
    request.suggestedPath = OWPictureDialog::pictureFolder();
    request.filters = {tr("Pictures (*.jpg *.jpeg *.png *.webp *.heic *.heif *.gif *.bmp "
                          "*.JPG *.JPEG *.PNG *.WEBP *.HEIC *.HEIF)"),
                       tr("All files (*)")};
    request.acceptLabel = tr("Add");
    request.objectName = QStringLiteral("addPhotosDialog");
    const OWFileAnswer answer = OWFileDialogs::ask(window(), request);
    // The answer may carry a list or a single path; both are empty when nothing was chosen.
    const QStringList paths =
        answer.paths.isEmpty() ? (answer.path.isEmpty() ? QStringList() : QStringList{answer.path})
                               : answer.paths;
    if (!paths.isEmpty())
        addFiles(paths);
}

void OWPhotoStrip::takePicture()
{
    OWPictureDialog dialog(window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The picture at the size it was taken or chosen, with the crop and turns applied.
    addImage(dialog.currentImage());
}

// Local files come before image data. A picture dragged with just a web address has no local file,
// so its image data is used if there is any.
void OWPhotoStrip::dropped(const QMimeData *mime)
{
    QStringList files;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    if (!files.isEmpty()) {
        addFiles(files);
        return;
    }
    if (mime->hasImage())
        addImage(qvariant_cast<QImage>(mime->imageData()));
}
