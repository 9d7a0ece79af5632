/*
 * Shows the sidebar's tree with group rows as headings and counts as pills. The model's flags and
 * roles steer both classes: the view skips rows that are not selectable, and the delegate picks
 * its drawing by IsGroupRole and BadgeRole. A press and its release work as a pair, the first
 * noting a row that was already selected and the second reporting the click.
 */
#include "browse/OWSourceListView.h"

#include <QMouseEvent>

#include "browse/OWSourceListModel.h"
#include "widgets/OWColors.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>

OWSourceListView::OWSourceListView(QWidget *parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("sourceList"));
    setAccessibleName(tr("Rooms and collections"));
    setHeaderHidden(true);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(true);
    setIndentation(12);
    // Group and child rows have different minimum heights in sizeHint, and uniform heights would
    // give them all the first row's.
    setUniformRowHeights(false);
    setDragDropMode(QAbstractItemView::DropOnly);
    setDropIndicatorShown(true);
    setAcceptDrops(true);
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new OWSourceListDelegate(this));
    setAutoFillBackground(true);
    QPalette tinted = palette();
    // Item views paint Base behind their rows, so this colour is the one to change; 104 means 4
    // percent brighter than the window.
    tinted.setColor(QPalette::Base, tinted.color(QPalette::Window).lighter(104));
    setPalette(tinted);
}

QModelIndex OWSourceListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Step over group rows, which can never be selected. Only the current index walks: the
    // selection stays as it is, so nothing is reported for the rows stepped over.
    const QModelIndex start = currentIndex();
    // The base class steps from the current index, so that index has to be moved onto a group row
    // before asking again. Down from a group's last child first answers the next group, then that
    // group's first child if it is expanded.
    QModelIndex next = QTreeView::moveCursor(cursorAction, modifiers);
    for (int guard = 0; guard < 1000 && next.isValid(); ++guard) {
        if (next.flags() & Qt::ItemIsSelectable)
            break;
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
        const QModelIndex further = QTreeView::moveCursor(cursorAction, modifiers);
        // The same answer twice means the end of the tree: Up from the very first child reaches
        // its group, gets no further, and the method returns the starting row.
        next = further == next ? QModelIndex() : further;
    }
    selectionModel()->setCurrentIndex(start, QItemSelectionModel::NoUpdate);
    return next.isValid() && (next.flags() & Qt::ItemIsSelectable) ? next : start;
}

QItemSelectionModel::SelectionFlags OWSourceListView::selectionCommand(const QModelIndex &index,
                                                                       const QEvent *event) const
{
    // The usual command clears the selection before selecting, and since a group row can't be
    // selected, a click there would leave nothing selected.
    if (index.isValid() && !(index.flags() & Qt::ItemIsSelectable))
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, event);
}

void OWSourceListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    if (index.data(OWSourceListModel::IsGroupRole).toBool()) {
        painter->save();
        QFont font = option.font;
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 0.85);
        painter->setFont(font);
        painter->setPen(OWColors::faintText(option.palette, QPalette::Base, QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 0, 0, -2), Qt::AlignLeft | Qt::AlignBottom,
                          index.data().toString());
        painter->restore();
        return;
    }
    QStyleOptionViewItem opt(option);
    const QVariant badge = index.data(OWSourceListModel::BadgeRole);
    QRect badgeRect;
    QString badgeText;
    if (badge.isValid()) {
        badgeText = QString::number(badge.toLongLong());
        // Text 20 pixels wide gives a pill of 32. With the row's right edge at 199 the pill starts
        // at 199 - 32 - 6 = 161 and the title has to end at 157.
        const int width = option.fontMetrics.horizontalAdvance(badgeText) + 12;
        badgeRect = QRect(option.rect.right() - width - 6, option.rect.top() + 3, width,
                          option.rect.height() - 6);
        // Only the copy is narrowed, so that the base class lays out the title clear of the pill.
        opt.rect.setRight(badgeRect.left() - 4);
    }
    QStyledItemDelegate::paint(painter, opt, index);
    if (badge.isValid()) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const bool selected = option.state & QStyle::State_Selected;
        QPainterPath pill;
        pill.addRoundedRect(badgeRect, badgeRect.height() / 2.0, badgeRect.height() / 2.0);
        // On a selected row the pill swaps the highlight colours, so that it stands out from the
        // highlight behind it.
        const QColor pillColor = selected ? option.palette.color(QPalette::HighlightedText)
                                          : option.palette.color(QPalette::Mid);
        painter->fillPath(pill, pillColor);
        painter->setPen(OWColors::readableOn(
            pillColor, selected ? option.palette.color(QPalette::Highlight)
                                : option.palette.color(QPalette::HighlightedText)));
        painter->drawText(badgeRect, Qt::AlignCenter, badgeText);
        painter->restore();
    }
}

QSize OWSourceListDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const bool group = index.data(OWSourceListModel::IsGroupRole).toBool();
    // These are minimums: a larger font or icon can still make the row taller.
    size.setHeight(std::max(size.height(), group ? 26 : 22));
    return size;
}

void OWSourceListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // This has to be read before the base handler runs, because that selects the pressed row and a
    // first click would then look like a repeated one. The persistent index turns invalid if the
    // model is reset before the release.
    m_pressedSelectedRow =
        index.isValid() && selectionModel() && selectionModel()->isSelected(index)
            ? QPersistentModelIndex(index)
            : QPersistentModelIndex();
    QTreeView::mousePressEvent(event);
}

void OWSourceListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Letting go over another row, or over empty space, reports nothing.
    if (m_pressedSelectedRow.isValid() && index == m_pressedSelectedRow &&
        event->button() == Qt::LeftButton)
        emit selectedRowClicked(index);
    m_pressedSelectedRow = QPersistentModelIndex();
}
