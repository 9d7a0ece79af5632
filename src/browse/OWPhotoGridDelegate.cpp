/*
 * Paints fixed-size grid cells from the model's data: the selection background first, then the
 * picture, then the name below it. The name and the fallback icon come from sibling columns of the
 * same row, whichever column the index passed in has.
 */
#include "browse/OWPhotoGridDelegate.h"

#include "browse/OWItemListModel.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

void OWPhotoGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect cell = option.rect.adjusted(4, 4, -4, -4);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        QPainterPath background;
        background.addRoundedRect(cell, 8, 8);
        painter->fillPath(background, option.palette.color(QPalette::Highlight));
    }
    // The picture area is a square whose side follows the cell's width: a 156 by 176 option rect
    // leaves a 148 by 168 cell and a 128 by 128 picture.
    const QRect picture(cell.left() + 10, cell.top() + 8, cell.width() - 20, cell.width() - 20);
    const QImage thumbnail = index.data(OWItemListModel::ThumbnailRole).value<QImage>();
    if (!thumbnail.isNull()) {
        // Proportions are kept, so a 400 by 200 thumbnail is drawn 128 by 64. Smaller ones are
        // enlarged to fit.
        const QSize size = thumbnail.size().scaled(picture.size(), Qt::KeepAspectRatio);
        const QRect target(picture.center().x() - size.width() / 2,
                           picture.center().y() - size.height() / 2, size.width(), size.height());
        painter->drawImage(target, thumbnail);
    } else {
        const QModelIndex iconIndex = index.siblingAtColumn(OWItemListModel::ImageColumn);
        const QIcon icon = iconIndex.data(Qt::DecorationRole).value<QIcon>();
        const int side = picture.width() / 2;
        icon.paint(painter, QRect(picture.center().x() - side / 2, picture.center().y() - side / 2,
                                  side, side));
    }
    const QRect text(cell.left() + 4, picture.bottom() + 6, cell.width() - 8,
                     cell.bottom() - picture.bottom() - 6);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QString name = index.siblingAtColumn(OWItemListModel::NameColumn).data().toString();
    // elidedText measures a single line, so twice the box's width leaves room for about two
    // wrapped lines.
    painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                      option.fontMetrics.elidedText(name, Qt::ElideRight, text.width() * 2));
    painter->restore();
}

QSize OWPhotoGridDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(cellWidth, cellHeight);
}
