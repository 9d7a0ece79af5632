#pragma once

#include <QStyledItemDelegate>

// Draws one cell of the photo grid: the item's photo (or its type's icon while it has none,
// or while the thumbnail is still being made) above its name, on the selection colour when
// the cell is selected.
class OWPhotoGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int cellWidth = 156;
    static constexpr int cellHeight = 176;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
