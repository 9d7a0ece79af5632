/*
 * Turns a list of report entries into rows for the report table: how many there are, how high each
 * one is, and a filled view for it. Loading a list stores it and makes the table ask again; after
 * that the table calls back with row indexes into that list. Photos take two paths. On screen they
 * are scaled copies from a cache bounded by bytes, and in print they are made at the printer's
 * pixel size, which is known only between the start and end calls of a print job.
 */
#include "report/OWReportViewDelegate.h"

#include "model/Item.h"
#include "model/OWLog.h"
#include "model/Room.h"
#include "report/OWPrintableReportView.h"
#include "report/OWReportCellView.h"
#include "report/OWReportImageView.h"
#include "report/OWReportPhotoPrefetch.h"

#include <QLabel>

#include <cmath>

namespace {

constexpr int kScreenPhotoPixels = 144; // twice the photo's side: sharp on a high-density screen

void setText(QLabel *field, const QString &text)
{
    field->setText(text);
}

} // namespace

OWReportViewDelegate::OWReportViewDelegate(QObject *parent) : QObject(parent)
{
    // The limit counts bytes, as photoForItem gives each photo's byte size as its cost. A full 144
    // by 144 photo at 4 bytes a pixel costs 82,944, so about 303 of them fit before older ones are
    // dropped.
    m_screenPhotos.setMaxCost(24 * 1024 * 1024);
}

OWReportViewDelegate::~OWReportViewDelegate() = default;

OWPrintableReportView *OWReportViewDelegate::reportTable() const
{
    return m_reportTable;
}

// The table only stores the pointer here and does not reload, so rows appear with its next
// reloadData. A null table just leaves later loads with nothing to refresh.
void OWReportViewDelegate::setReportTable(OWPrintableReportView *table)
{
    m_reportTable = table;
    if (table)
        table->setDataSource(this);
}

void OWReportViewDelegate::loadReportWithDataSource(const QList<OWReportEntry> &dataSource)
{
    OWDebugLog(QStringLiteral("Starting"));
    // The new list must be in place before reloadData, which calls back for the row count and
    // heights at once. The cached photos are keyed by item pointer and go with the old entries, as
    // do the recorded border rows, which are indexes into the old list.
    m_dataSource = dataSource;
    m_screenPhotos.clear();
    if (m_reportTable) {
        m_reportTable->clearBorderRows();
        m_reportTable->reloadData();
    }
}

qsizetype OWReportViewDelegate::numberOfRowsInTableView(OWPrintableReportView *)
{
    return m_dataSource.size();
}

qreal OWReportViewDelegate::heightOfEntry(const OWReportEntry &entry)
{
    switch (entry.kind) {
    case OWReportEntry::Header:
        return 44;
    case OWReportEntry::ItemRow:
        return 88;
    case OWReportEntry::Subtotal:
        return 64;
    case OWReportEntry::Totals:
        return 80;
    }
    return 44;
}

qreal OWReportViewDelegate::heightOfRow(OWPrintableReportView *, qsizetype row)
{
    return row >= 0 && row < m_dataSource.size() ? heightOfEntry(m_dataSource[row]) : 0;
}

// One identifier means one shared view, so the result belongs to the table and holds this row only
// until the next call. The caller has to draw it before asking for another row.
QWidget *OWReportViewDelegate::viewForTableColumn(OWPrintableReportView *tableView, const QString &,
                                                  qsizetype row)
{
    if (!tableView || row < 0 || row >= m_dataSource.size())
        return nullptr;
    OWReportCellView *view = tableView->makeViewWithIdentifier(kCellIdentifier, this);
    const OWReportEntry &entry = m_dataSource[row];
    setText(view->itemNumberField(), entry.number < 0 ? QString() : tr("%1.").arg(entry.number));
    // These start empty and are all written to the view below, whatever the kind. Otherwise a
    // header drawn after an item would still show that item's name, value and photo.
    QString roomName, name, value, purchased, location;
    QImage photo;
    switch (entry.kind) {
    case OWReportEntry::Header:
        roomName = entry.name();
        break;
    case OWReportEntry::ItemRow:
        // A row without an item keeps its height and is drawn with these fields empty.
        if (Item *item = entry.item()) {
            name = item->name();
            value = tr("Value: %1").arg(item->displayValue());
            purchased = tr("Purchased: %1").arg(item->displayDate());
            location = tr("Location: %1").arg(item->inRoom() ? item->inRoom()->name() : QString());
            photo = photoForItem(item, tableView->isPrinting());
        }
        break;
    // Subtotals and totals have no fields of their own: the counts go into the purchase date and
    // location fields.
    case OWReportEntry::Subtotal:
        name = tr("Total for %1").arg(entry.name());
        value = tr("Value: %1").arg(entry.value);
        purchased = tr("Items: %1").arg(entry.items);
        break;
    case OWReportEntry::Totals:
        name = tr("Totals for %1").arg(entry.name());
        value = tr("Total Value: %1").arg(entry.value);
        purchased = tr("Rooms: %1").arg(entry.rooms);
        location = tr("Items: %1").arg(entry.items);
        break;
    }
    setText(view->roomNameField(), roomName);
    setText(view->itemNameField(), name);
    setText(view->itemValueField(), value);
    setText(view->itemPurchaseDateField(), purchased);
    setText(view->itemLocationField(), location);
    view->imageViewField()->setImage(photo);
    return view;
}

void OWReportViewDelegate::tableViewWillStartPrinting(OWPrintableReportView *,
                                                      qreal devicePixelsPerUnit)
{
    // Rounded up so that the photo never has fewer pixels than it covers: a side of 72 units at
    // 4.17 pixels each is 300.24, which gives 301.
    const int side = int(std::ceil(OWReportCellView::kPhotoSide * devicePixelsPerUnit));
    m_printPhotoPixels = QSize(side, side);
    m_printPhotos = std::make_unique<OWReportPhotoPrefetch>(m_printPhotoPixels);
}

void OWReportViewDelegate::tableViewWillPrintRows(OWPrintableReportView *, qsizetype first,
                                                  qsizetype last)
{
    if (!m_printPhotos)
        return;
    // The last row is included, and both ends are held to the list: rows -1 to 4 of a three-row
    // report request rows 0 to 2.
    for (qsizetype row = std::max<qsizetype>(0, first); row <= last && row < m_dataSource.size();
         ++row) {
        if (Item *item = m_dataSource[row].item())
            m_printPhotos->request(item);
    }
}

void OWReportViewDelegate::tableViewDidEndPrinting(OWPrintableReportView *)
{
    m_printPhotos.reset();
    m_printPhotoPixels = QSize();
}

QImage OWReportViewDelegate::photoForItem(Item *item, bool forPrint)
{
    if (!item->hasImage())
        return {};
    if (forPrint) {
        // The stored photo, fitted into the pixels it covers on the page.
        QImage photo = m_printPhotos ? m_printPhotos->take(item) : QImage();
        // A photo the prefetch does not deliver is decoded here, while the row is drawn. Without a
        // print size, as outside a print job, the item's image is used unscaled.
        if (photo.isNull())
            photo = m_printPhotoPixels.isEmpty()
                        ? item->image()
                        : OWReportPhotoPrefetch::decode(item->imageData(), m_printPhotoPixels);
        return photo;
    }
    if (QImage *cached = m_screenPhotos.object(item))
        return *cached;
    QImage photo = item->image();
    // Only larger photos are scaled, with their proportions kept: 600 by 400 becomes 144 by 96,
    // while 100 by 80 stays as it is.
    if (photo.width() > kScreenPhotoPixels || photo.height() > kScreenPhotoPixels)
        photo = photo.scaled(kScreenPhotoPixels, kScreenPhotoPixels, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    // The cache owns the copy and may delete it at once if it costs too much, so the local image
    // is returned and not the cached one. An empty image has no bytes and is counted as 1.
    m_screenPhotos.insert(item, new QImage(photo),
                          int(std::max<qsizetype>(1, photo.sizeInBytes())));
    return photo;
}
