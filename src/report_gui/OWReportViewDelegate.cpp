/*
 * Holds the rows of the report and answers the table's questions about them: how many, how high,
 * and the filled view of each. Loading replaces the rows and then makes the table ask again.
 * Photos take one of two paths: on screen a small copy comes from a cache, and during a print job
 * the photo comes from m_printPhotos, which the table's start, rows and end calls keep in step
 * with the job.
 */
#include "report_gui/OWReportViewDelegate.h"

#include "model/Item.h"
#include "model/OWLog.h"
#include "report/OWReportRowLayout.h"
#include "report_gui/OWPrintableReportView.h"
#include "report_gui/OWReportCellView.h"
#include "report_gui/OWReportImageView.h"

#include <QLabel>

namespace {

constexpr int kScreenPhotoPixels = 144; // twice the photo's side: sharp on a high-density screen

} // namespace

OWReportViewDelegate::OWReportViewDelegate(QObject *parent) : QObject(parent)
{
    // The cost of a photo is its size in bytes, so this is 24 MiB. A 144 by 144 photo at 4 bytes a
    // pixel takes 82,944 bytes, which leaves room for about 300.
    m_screenPhotos.setMaxCost(qsizetype(24) * 1024 * 1024);
}

OWReportViewDelegate::~OWReportViewDelegate() = default;

OWPrintableReportView *OWReportViewDelegate::reportTable() const
{
    return m_reportTable;
}

void OWReportViewDelegate::setReportTable(OWPrintableReportView *table)
{
    m_reportTable = table;
    if (table)
        table->setDataSource(this);
}

void OWReportViewDelegate::loadReportWithDataSource(const QList<OWReportEntry> &dataSource)
{
    OWDebugLog(QStringLiteral("Starting"));
    m_dataSource = dataSource;
    // The cache is keyed by item address, so a photo kept from the earlier report could turn up
    // for another item made at the same address, or hide a changed photo.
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
    return OWReportRowLayout::heightOfEntry(entry);
}

qreal OWReportViewDelegate::heightOfRow(OWPrintableReportView *tableView, qsizetype row)
{
    if (row < 0 || row >= m_dataSource.size())
        return 0;
    const OWReportEntry &entry = m_dataSource[row];
    if (!tableView)
        return heightOfEntry(entry);
    // With a table the height depends on the width its rows are laid out at, so an answer holds
    // only until that width changes.
    return OWReportRowLayout::heightForWidth(OWReportRowLayout::textsOfEntry(entry),
                                             tableView->layoutWidth(), heightOfEntry(entry));
}

QWidget *OWReportViewDelegate::viewForTableColumn(OWPrintableReportView *tableView, const QString &,
                                                  qsizetype row)
{
    if (!tableView || row < 0 || row >= m_dataSource.size())
        return nullptr;
    OWReportCellView *view = tableView->makeViewWithIdentifier(kCellIdentifier, this);
    const OWReportEntry &entry = m_dataSource[row];
    const OWReportRowLayout::Texts texts = OWReportRowLayout::textsOfEntry(entry);
    // The view may have shown another row before, so every field is set, also those this row
    // leaves empty; otherwise the old text would stay.
    view->itemNumberField()->setText(texts[OWReportRowLayout::Number]);
    view->roomNameField()->setText(texts[OWReportRowLayout::RoomName]);
    view->itemNameField()->setText(texts[OWReportRowLayout::Name]);
    view->itemValueField()->setText(texts[OWReportRowLayout::Value]);
    view->itemPurchaseDateField()->setText(texts[OWReportRowLayout::PurchaseDate]);
    view->itemLocationField()->setText(texts[OWReportRowLayout::Location]);
    view->itemClaimField()->setText(texts[OWReportRowLayout::Claim]);
    view->itemDetailsField()->setText(texts[OWReportRowLayout::Details]);
    view->itemNotesField()->setText(texts[OWReportRowLayout::Notes]);
    // Rows of other kinds get a null image, which clears the photo of a reused view.
    Item *item = entry.kind == OWReportEntry::ItemRow ? entry.item() : nullptr;
    view->imageViewField()->setImage(item ? photoForItem(item, tableView->isPrinting()) : QImage());
    return view;
}

void OWReportViewDelegate::tableViewWillStartPrinting(OWPrintableReportView *,
                                                      qreal devicePixelsPerUnit)
{
    m_printPhotos.begin(devicePixelsPerUnit);
}

void OWReportViewDelegate::tableViewWillPrintRows(OWPrintableReportView *, qsizetype first,
                                                  qsizetype last)
{
    m_printPhotos.willPrintRows(m_dataSource, first, last);
}

void OWReportViewDelegate::tableViewDidEndPrinting(OWPrintableReportView *)
{
    m_printPhotos.end();
}

QImage OWReportViewDelegate::photoForItem(Item *item, bool forPrint)
{
    if (!item->hasImage())
        return {};
    if (forPrint)
        return m_printPhotos.photoFor(item);
    // The cache keeps ownership of the object and may delete it on a later insert, so a copy is
    // returned; QImage shares the pixels, which makes it cheap.
    if (QImage *cached = m_screenPhotos.object(item))
        return *cached;
    QImage photo = item->image();
    // Photos are only ever made smaller: 4000 by 3000 becomes 144 by 108, while 100 by 80 stays as
    // it is.
    if (photo.width() > kScreenPhotoPixels || photo.height() > kScreenPhotoPixels)
        photo = photo.scaled(kScreenPhotoPixels, kScreenPhotoPixels, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    // The cache gets a QImage of its own, because insert deletes an object that costs more than
    // the whole cache allows. The local `photo` stays valid either way.
    m_screenPhotos.insert(item, new QImage(photo),
                          int(std::max<qsizetype>(1, photo.sizeInBytes())));
    return photo;
}
